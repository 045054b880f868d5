/*
 * Shows the action log in a centred column of limited width, or a note in its place while the log
 * is empty. The list's contents come from the model, which follows the logger by itself; refresh()
 * only decides what is visible, and runs on each change of the log or the sign-in. A style change
 * renews the sizes that depend on the text scale.
 */
#include "ui/screens/audit_log/action_log_screen.h"

#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "ui/screens/audit_log/action_log_model.h"
#include "ui/theme/theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/spacing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 1000;

}  // namespace

ActionLogScreen::ActionLogScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_model(new ActionLogModel(ctx->actionLog, this)),
      m_view(new QListView),
      m_empty(new EmptyState),
      m_clear(addActionButton(QStringLiteral("cleaning_services"))) {
  m_clear->setObjectName(QStringLiteral("clearLogButton"));
  connect(m_clear, &QToolButton::clicked, this, [this] { context()->actionLog->clear(); });

  m_view->setModel(m_model);
  m_view->setItemDelegate(new ActionLogDelegate(m_view));
  // The view then measures one row and uses its height for all, instead of asking for each of
  // thousands.
  m_view->setUniformItemSizes(true);
  m_view->setSelectionMode(QAbstractItemView::NoSelection);
  m_view->setFocusPolicy(Qt::NoFocus);
  m_view->setMouseTracking(true);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_view->setObjectName(QStringLiteral("actionLogView"));
  m_view->setStyleSheet(
      QStringLiteral("#actionLogView { background: %1; border-radius: 12px; padding: 6px 0; }")
          .arg(theme::kSurface.name()));

  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(spacing::kColumnScreenPadding);
  centre->addStretch();
  // Null until here; changeEvent() tests it, since a style change may come before the column
  // exists.
  m_column = new QWidget;
  auto* column = new QVBoxLayout(m_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_view, 1);
  column->addWidget(m_empty, 1);
  // The stretch of 100 against 0 at the sides lets the column grow first: at scale 1, of 1400 it
  // takes 1000 and leaves 200 on each side, while of 800 it takes everything.
  centre->addWidget(m_column, 100);
  centre->addStretch();
  bodyLayout()->addLayout(centre, 1);

  m_column->setMaximumWidth(theme::px(kColumnWidth));
  connect(ctx->actionLog, &ActionLogger::changed, this, &ActionLogScreen::refresh);
  // Signing in or out changes who may see the clear button.
  connect(ctx->auth, &AuthService::changed, this, &ActionLogScreen::refresh);
  retranslate();
}

void ActionLogScreen::refresh() {
  const bool empty = context()->actionLog->entries().isEmpty();
  // Exactly one of the list and the note is shown, and it fills the column.
  m_view->setHidden(empty);
  m_empty->setHidden(!empty);
  m_clear->setVisible(context()->auth->isProgrammer());
}

void ActionLogScreen::retranslate() {
  setTitle(tr("User Action Log"));
  m_clear->setToolTip(tr("Clear log"));
  m_empty->setText(tr("No entries yet."));
  refresh();
}

void ActionLogScreen::changeEvent(QEvent* event) {
  // Rows are as tall as the text scale makes them.
  if (event->type() == QEvent::StyleChange && m_column) {
    m_column->setMaximumWidth(theme::px(kColumnWidth));
    // Makes the view measure the rows again; otherwise it would keep the height of the old scale.
    m_view->doItemsLayout();
  }
  ScaffoldShell::changeEvent(event);
}

}  // namespace velmora
