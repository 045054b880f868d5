#include "ui/screens/logic/logic_screen.h"

#include "core/auth/auth_service.h"
#include "core/logic/logic_pages.h"
#include "core/store/settings_service.h"
#include "ui/frame/navigator.h"
#include "ui/screens/logic/logic_detail_screen.h"
#include "ui/screens/logic/logic_page_dialog.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/tap_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

LogicScreen::LogicScreen(AppContext* ctx, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_empty(new EmptyState),
      m_cardsLayout(new QVBoxLayout) {
  m_add->setObjectName(QStringLiteral("addLogicButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openPageDialog(std::nullopt); });

  auto* column = new QVBoxLayout;
  column->setContentsMargins(16, 12, 16, 8);
  column->setSpacing(10);
  m_filter = new PersistentFilterField(ctx->filters, QStringLiteral("logic.search"),
                                       [this](const QString& text) { setFilterText(text); });
  column->addWidget(m_filter);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(8);
  inner->addWidget(m_empty, 1);
  m_cardsLayout->setSpacing(8);
  inner->addLayout(m_cardsLayout);
  inner->addStretch();
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  bodyLayout()->addLayout(column, 1);

  m_filterText = m_filter->text();
  connect(ctx->settings, &SettingsService::changed, this, &LogicScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &LogicScreen::refresh);
  retranslate();
}

bool LogicScreen::mayEdit() const {
  return context()->auth->isProgrammer();
}

QList<TapRow*> LogicScreen::cards() const {
  QList<TapRow*> rows;
  for (const Card& card : m_cards) rows.append(card.row);
  return rows;
}

QList<int> LogicScreen::shownPositions() const {
  QList<int> positions;
  for (const Card& card : m_cards) positions.append(card.position);
  return positions;
}

void LogicScreen::retranslate() {
  setTitle(tr("Logic"));
  m_add->setToolTip(tr("Add logic"));
  m_empty->setText(tr("No entries yet."));
  refresh();
}

void LogicScreen::setFilterText(const QString& text) {
  m_filterText = text;
  refresh();
}

void LogicScreen::refresh() {
  const bool editable = mayEdit();
  m_add->setVisible(editable);
  // The card may hold the button whose click led here: delete it once its event is over.
  for (const Card& card : m_cards) {
    m_cardsLayout->removeWidget(card.row);
    card.row->hide();
    card.row->deleteLater();
  }
  m_cards.clear();
  const QList<LogicPage> pages = context()->settings->logicPages();
  m_empty->setVisible(pages.isEmpty());
  for (int i = 0; i < pages.size(); ++i) {
    if (!logic::pageMatches(pages[i], m_filterText)) continue;
    Card card = makeCard(i, pages[i], editable);
    m_cardsLayout->addWidget(card.row);
    m_cards.append(card);
  }
}

LogicScreen::Card LogicScreen::makeCard(int position, const LogicPage& page, bool editable) {
  auto* row = new TapRow;
  row->setProperty("card", true);
  row->setObjectName(QStringLiteral("logicCard"));
  connect(row, &TapRow::clicked, this, [this, position] { openPage(position); });
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 10, 12);
  line->setSpacing(16);
  line->addWidget(makeStyleBadge(page.style), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new ElidedLabel(page.name.isEmpty() ? tr("(unnamed)") : page.name);
  title->setObjectName(QStringLiteral("logicName"));
  theme::setTextSize(title, 16);
  theme::setBold(title);
  texts->addWidget(title);
  QString details =
      QStringLiteral("%1 · %2  ·  %3")
          .arg(logicStyleCode(page.style), logicStyleLabel(page.style), LogicTexts::pageSize(page, false));
  if (!page.note.isEmpty()) details += QLatin1Char('\n') + page.note;
  auto* subtitle = new QLabel(details);
  subtitle->setObjectName(QStringLiteral("logicDetails"));
  theme::setTextSize(subtitle, 13);
  theme::setTone(subtitle, QStringLiteral("dim"));
  texts->addWidget(subtitle);
  line->addLayout(texts, 1);

  if (editable) {
    QToolButton* properties = makeIconButton(QStringLiteral("settings"), theme::kPrimary, "propertiesButton");
    properties->setToolTip(tr("Properties"));
    connect(properties, &QToolButton::clicked, this, [this, position] { openPageDialog(position); });
    line->addWidget(properties);
    QToolButton* copy = makeIconButton(QStringLiteral("content_copy"), theme::kPrimary, "copyButton");
    copy->setToolTip(tr("Copy", "action"));
    connect(copy, &QToolButton::clicked, this, [this, position] { copyPage(position); });
    line->addWidget(copy);
    QToolButton* remove = makeIconButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton");
    connect(remove, &QToolButton::clicked, this, [this, position] { deletePage(position); });
    line->addWidget(remove);
  }
  return {row, position};
}

std::optional<LogicPage> LogicScreen::pageAt(int position) const {
  const QList<LogicPage> pages = context()->settings->logicPages();
  if (position < 0 || position >= pages.size()) return std::nullopt;
  return pages[position];
}

LogicPageDialog* LogicScreen::openPageDialog(std::optional<int> position) {
  if (!mayEdit()) return nullptr;
  const std::optional<LogicPage> page = position ? pageAt(*position) : std::nullopt;
  if (position && !page) return nullptr;
  auto* dialog = new LogicPageDialog(page, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const QString id = page ? page->id : QString();
  connect(dialog, &QDialog::accepted, this, [this, dialog, id] {
    std::optional<LogicPage> edited;
    if (!id.isEmpty()) {
      // Saved over the page as it is now, found by its id.
      edited = context()->settings->logicPages().find(id);
      if (!edited) return;
    }
    storePage(logic::pageFromFields(edited, dialog->fields(), tr("Logic")));
  });
  dialog->open();
  return dialog;
}

void LogicScreen::copyPage(int position) {
  if (const auto page = pageAt(position)) storePage(logic::copyOfPage(*page, tr("Copy", "name of a copy")));
}

void LogicScreen::deletePage(int position) {
  context()->settings->logicPages().removeAt(position);
}

void LogicScreen::openPage(int position) {
  navigateTo(new LogicDetailScreen(context(), position));
}

void LogicScreen::storePage(const LogicPage& page) {
  ProjectList<LogicPage>& pages = context()->settings->logicPages();
  if (!pages.update(page)) pages.add(page);
}

void LogicScreen::navigateTo(ScaffoldShell* screen) {
  context()->navigator->push(screen);
}

}  // namespace velmora
