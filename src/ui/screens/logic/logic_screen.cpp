/*
 * Shows the project's logic pages as cards and carries out what their buttons ask for. The list in
 * the settings service is the only store: nothing is cached here, and each action looks its page
 * up again by position. New, edited and copied pages all end in storePage, which updates or
 * appends. Opening a page pushes a detail screen on the navigator.
 */
#include "ui/screens/logic/logic_screen.h"

#include "core/logic/logic_pages.h"
#include "core/store/settings_service.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/screens/logic/logic_detail_screen.h"
#include "ui/screens/logic/logic_page_dialog.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/theme/theme.h"
#include "ui/widgets/list_card.h"

#include <QLabel>
#include <QToolButton>

namespace velmora {

LogicScreen::LogicScreen(AppContext* ctx, QWidget* parent)
    : CardListScreen(ctx, ctx->settings->logicPages(), QStringLiteral("logic.search"), parent) {
  addButton()->setObjectName(QStringLiteral("addLogicButton"));
  connect(addButton(), &QToolButton::clicked, this, [this] { openPageDialog(std::nullopt); });
  // A virtual call made in the base constructor would not reach this class's override, so the
  // texts are set here.
  retranslate();
}

void LogicScreen::retranslate() {
  setTitle(tr("Logic"));
  addButton()->setToolTip(tr("Add logic"));
  CardListScreen::retranslate();
}

int LogicScreen::recordCount() const {
  return int(context()->settings->logicPages().size());
}

bool LogicScreen::matches(int position, const QString& filter) const {
  return logic::pageMatches(context()->settings->logicPages()[position], filter);
}

// The callbacks keep the position, not the page, so a click acts on whatever page holds that
// position at that moment. Without edit rights the card can only be opened.
ListCard* LogicScreen::makeCard(int position, bool editable) {
  const LogicPage& page = context()->settings->logicPages()[position];
  QString details =
      QStringLiteral("%1 · %2  ·  %3")
          .arg(logicStyleCode(page.style), logicStyleLabel(page.style), LogicTexts::pageSize(page, false));
  if (!page.note.isEmpty()) details += QLatin1Char('\n') + page.note;
  auto* card = new ListCard(makeStyleBadge(page.style), page.name, details);
  card->setObjectName(QStringLiteral("logicCard"));
  connect(card, &TapRow::clicked, this, [this, position] { openPage(position); });
  if (editable) {
    card->addButton(QStringLiteral("settings"), theme::kPrimary, "propertiesButton", tr("Properties"),
                    [this, position] { openPageDialog(position); });
    card->addButton(QStringLiteral("content_copy"), theme::kPrimary, "copyButton", tr("Copy", "action"),
                    [this, position] { copyPage(position); });
    card->addButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton", {},
                    [this, position] { deletePage(position); });
  }
  return card;
}

// Returns a copy, so the result stays valid when the list changes later. A position outside the
// list gives no page instead of an invalid access.
std::optional<LogicPage> LogicScreen::pageAt(int position) const {
  const QList<LogicPage> pages = context()->settings->logicPages();
  if (position < 0 || position >= pages.size()) return std::nullopt;
  return pages[position];
}

// Returns null when editing is not allowed or the position holds no page. The dialog deletes
// itself on closing, so the returned pointer must not be kept beyond that.
LogicPageDialog* LogicScreen::openPageDialog(std::optional<int> position) {
  if (!mayEdit()) return nullptr;
  const std::optional<LogicPage> page = position ? pageAt(*position) : std::nullopt;
  if (position && !page) return nullptr;
  auto* dialog = new LogicPageDialog(page, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The id is kept instead of the position because the list may change while the dialog is open.
  // An empty id marks a new page.
  const QString id = page ? page->id : QString();
  connect(dialog, &QDialog::accepted, this, [this, dialog, id] {
    std::optional<LogicPage> edited;
    if (!id.isEmpty()) {
      // Saved over the page as it is now, found by its id.
      edited = context()->settings->logicPages().find(id);
      // The page was removed while its dialog was open; storing it now would append it again.
      if (!edited) return;
    }
    storePage(logic::pageFromFields(edited, dialog->fields(), tr("Logic")));
  });
  // open() returns at once, so the result is handled in the accepted handler above.
  dialog->open();
  return dialog;
}

void LogicScreen::copyPage(int position) {
  if (const auto page = pageAt(position)) storePage(logic::copyOfPage(*page, tr("Copy", "name of a copy")));
}

void LogicScreen::deletePage(int position) {
  deleteWithUndo(context()->navigator, context()->settings->logicPages(), position);
}

void LogicScreen::openPage(int position) {
  navigateTo(new LogicDetailScreen(context(), position));
}

void LogicScreen::storePage(const LogicPage& page) {
  ProjectList<LogicPage>& pages = context()->settings->logicPages();
  // update() reports whether it replaced a page; if it did not, the page is appended.
  if (!pages.update(page)) pages.add(page);
}

void LogicScreen::navigateTo(ScaffoldShell* screen) {
  context()->navigator->push(screen);
}

}  // namespace velmora
