#include "ui/screens/hmi/hmi_screen_list.h"

#include "core/auth/auth_service.h"
#include "core/model/ids.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/hmi/hmi_editor_screen.h"
#include "ui/screens/hmi/hmi_name_dialog.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"
#include "ui/widgets/tap_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QColor kDashboardColour = theme::kCyanAccent;

QToolButton* cardButton(const QString& icon, const QColor& colour, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(Icons::icon(icon, colour));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

HmiScreenList::HmiScreenList(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_empty(new EmptyState),
      m_cardsLayout(new QVBoxLayout) {
  m_add->setObjectName(QStringLiteral("addHmiButton"));
  connect(m_add, &QToolButton::clicked, this, &HmiScreenList::openCreate);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(10);
  m_filter = new PersistentFilterField(ctx->filters, QStringLiteral("hmi.search"),
                                       [this](const QString& text) { setFilterText(text); });
  column->addWidget(m_filter);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(spacing::kGap);
  inner->addWidget(m_empty, 1);
  m_cardsLayout->setSpacing(spacing::kGap);
  inner->addLayout(m_cardsLayout);
  inner->addStretch();
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  bodyLayout()->addLayout(column, 1);

  m_filterText = m_filter->text();
  connect(ctx->settings, &SettingsService::changed, this, &HmiScreenList::refresh);
  connect(ctx->auth, &AuthService::changed, this, &HmiScreenList::refresh);
  retranslate();
}

bool HmiScreenList::mayEdit() const {
  return context()->auth->isProgrammer();
}

QList<TapRow*> HmiScreenList::cards() const {
  QList<TapRow*> rows;
  for (const Card& card : m_cards) rows.append(card.row);
  return rows;
}

QList<int> HmiScreenList::shownPositions() const {
  QList<int> positions;
  for (const Card& card : m_cards) positions.append(card.position);
  return positions;
}

void HmiScreenList::retranslate() {
  setTitle(QStringLiteral("HMI"));
  m_add->setToolTip(tr("Add HMI screen"));
  m_empty->setText(tr("No entries yet."));
  refresh();
}

void HmiScreenList::setFilterText(const QString& text) {
  m_filterText = text;
  refresh();
}

void HmiScreenList::refresh() {
  const bool editable = mayEdit();
  m_add->setVisible(editable);
  // The card may hold the button whose click led here: delete it once its event is over.
  for (const Card& card : m_cards) {
    m_cardsLayout->removeWidget(card.row);
    card.row->hide();
    card.row->deleteLater();
  }
  m_cards.clear();
  const QList<HmiScreen> screens = context()->settings->hmiScreens();
  m_empty->setVisible(screens.isEmpty());
  const QString needle = m_filterText.toLower();
  for (int i = 0; i < screens.size(); ++i) {
    if (!needle.isEmpty() && !screens[i].name.toLower().contains(needle)) continue;
    Card card = makeCard(i, screens[i].name, int(screens[i].widgets.size()), editable);
    m_cardsLayout->addWidget(card.row);
    m_cards.append(card);
  }
}

HmiScreenList::Card HmiScreenList::makeCard(int position, const QString& name, int elements, bool editable) {
  auto* row = new TapRow;
  row->setProperty("card", true);
  row->setObjectName(QStringLiteral("hmiCard"));
  connect(row, &TapRow::clicked, this, [this, position] { openScreen(position); });
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 10, 12);
  line->setSpacing(spacing::kIconGap);
  line->addWidget(new IconLabel(QStringLiteral("dashboard"), kDashboardColour, 36), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::kLineGap);
  auto* title = new ElidedLabel(name.isEmpty() ? tr("(unnamed)") : name);
  title->setObjectName(QStringLiteral("hmiName"));
  theme::setTextSize(title, 16);
  theme::setBold(title);
  texts->addWidget(title);
  auto* subtitle = new QLabel(tr("%1 elements").arg(elements));
  subtitle->setObjectName(QStringLiteral("hmiCount"));
  theme::setTextSize(subtitle, 13);
  theme::setTone(subtitle, QStringLiteral("dim"));
  texts->addWidget(subtitle);
  line->addLayout(texts, 1);

  if (editable) {
    QToolButton* copy = cardButton(QStringLiteral("content_copy"), theme::kPrimary, "copyButton");
    copy->setToolTip(tr("Copy", "action"));
    connect(copy, &QToolButton::clicked, this, [this, position] { copyScreen(position); });
    line->addWidget(copy);
    QToolButton* remove = cardButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton");
    connect(remove, &QToolButton::clicked, this, [this, position] { deleteScreen(position); });
    line->addWidget(remove);
  } else {
    line->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::kTextDim, 24), 0, Qt::AlignVCenter);
  }
  return {row, position};
}

HmiNameDialog* HmiScreenList::openCreate() {
  if (!mayEdit()) return nullptr;
  auto* dialog = new HmiNameDialog(tr("New HMI screen"), tr("Name"), QString(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { create(dialog->name()); });
  dialog->open();
  return dialog;
}

void HmiScreenList::create(const QString& name) {
  const QString trimmed = name.trimmed();
  context()->settings->hmiScreens().add(
      {newId(QStringLiteral("hmi_")), trimmed.isEmpty() ? tr("HMI screen") : trimmed, {}});
}

void HmiScreenList::copyScreen(int position) {
  const QList<HmiScreen> screens = context()->settings->hmiScreens();
  if (position < 0 || position >= screens.size()) return;
  const HmiScreen& source = screens[position];
  context()->settings->hmiScreens().add(source.copyWithNewId(
      copiedId(source.id), QStringLiteral("%1 (%2)").arg(source.name, tr("Copy", "name of a copy"))));
}

void HmiScreenList::deleteScreen(int position) {
  context()->settings->hmiScreens().removeAt(position);
}

void HmiScreenList::openScreen(int position) {
  context()->navigator->push(new HmiEditorScreen(context(), position));
}

}  // namespace velmora
