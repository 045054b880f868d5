/*
 * Presents the stored HMI screens as cards and carries out create, copy, delete and open on them.
 * Each method reads the list from the settings afresh and names a screen by its position there.
 * The card handlers keep the position they were made with, so cards are valid only while the order
 * of the list stands.
 */
#include "ui/screens/hmi/hmi_screen_list.h"

#include "core/model/ids.h"
#include "core/store/settings_service.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/screens/hmi/hmi_editor_screen.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/list_card.h"
#include "ui/widgets/name_dialog.h"

#include <QToolButton>

namespace velmora {

HmiScreenList::HmiScreenList(AppContext* ctx, QWidget* parent)
    : CardListScreen(ctx, ctx->settings->hmiScreens(), QStringLiteral("hmi.search"), parent) {
  addButton()->setObjectName(QStringLiteral("addHmiButton"));
  connect(addButton(), &QToolButton::clicked, this, &HmiScreenList::openCreate);
  // Inside a constructor the virtual call runs this class's version, which is the one needed here.
  retranslate();
}

void HmiScreenList::retranslate() {
  setTitle(QStringLiteral("HMI"));
  addButton()->setToolTip(tr("Add HMI screen"));
  CardListScreen::retranslate();
}

int HmiScreenList::recordCount() const {
  return int(context()->settings->hmiScreens().size());
}

// Ignores case by lowering both sides: "pump" finds "Main Pump 2". The position must be valid, as
// it is not checked.
bool HmiScreenList::matches(int position, const QString& filter) const {
  return filter.isEmpty() ||
         context()->settings->hmiScreens()[position].name.toLower().contains(filter.toLower());
}

ListCard* HmiScreenList::makeCard(int position, bool editable) {
  const HmiScreen& screen = context()->settings->hmiScreens()[position];
  auto* card = new ListCard(new IconLabel(QStringLiteral("dashboard"), theme::kCyanAccent, 36), screen.name,
                            tr("%n element(s)", nullptr, int(screen.widgets.size())));
  card->setObjectName(QStringLiteral("hmiCard"));
  connect(card, &TapRow::clicked, this, [this, position] { openScreen(position); });
  if (editable) {
    card->addButton(QStringLiteral("content_copy"), theme::kPrimary, "copyButton", tr("Copy", "action"),
                    [this, position] { copyScreen(position); });
    card->addButton(QStringLiteral("delete"), theme::kRedAccent, "deleteButton", {},
                    [this, position] { deleteScreen(position); });
  } else {
    card->addChevron();
  }
  return card;
}

// Returns null without edit rights. The dialog opens without blocking and deletes itself on
// closing, so the returned pointer must not be kept beyond that.
NameDialog* HmiScreenList::openCreate() {
  if (!mayEdit()) return nullptr;
  auto* dialog = new NameDialog(tr("New HMI screen"), tr("Name"), QString(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] { create(dialog->name()); });
  dialog->open();
  return dialog;
}

// A blank name gets the default one, and the new screen starts without elements.
void HmiScreenList::create(const QString& name) {
  const QString trimmed = name.trimmed();
  context()->settings->hmiScreens().add(
      {newId(QStringLiteral("hmi_")), trimmed.isEmpty() ? tr("HMI screen") : trimmed, {}});
}

void HmiScreenList::copyScreen(int position) {
  // A copy of the list, so that source stays valid while add changes the stored one.
  const QList<HmiScreen> screens = context()->settings->hmiScreens();
  if (position < 0 || position >= screens.size()) return;
  const HmiScreen& source = screens[position];
  context()->settings->hmiScreens().add(source.copyWithNewId(
      copiedId(source.id), QStringLiteral("%1 (%2)").arg(source.name, tr("Copy", "name of a copy"))));
}

void HmiScreenList::deleteScreen(int position) {
  deleteWithUndo(context()->navigator, context()->settings->hmiScreens(), position);
}

void HmiScreenList::openScreen(int position) {
  context()->navigator->push(new HmiEditorScreen(context(), position));
}

}  // namespace velmora
