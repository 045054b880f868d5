/*
 * Keeps one card per stored record and turns the cards' signals into writes, edits and deletions.
 * Edits and deletions go to the project's list, whose changed signal calls refresh, so the cards
 * follow the list and are not updated by the handlers themselves. A switch does not touch the
 * list: it converts the record's on or off number to the write type and sends it to the
 * controller. All three act for a programmer only.
 */
#include "ui/screens/hvac/hvac_screen.h"

#include "core/audit/audit_entries.h"
#include "core/model/number_text.h"
#include "core/panels/panel_rules.h"
#include "core/store/settings_service.h"
#include "ui/cards/panel_dialog.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/screens/hvac/hvac_card.h"
#include "ui/screens/hvac/hvac_dialog.h"

#include <QToolButton>

namespace velmora {

HvacScreen::HvacScreen(AppContext* ctx, QWidget* parent)
    : PanelScreen(ctx, QStringLiteral("hvac.search"), parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_cards(cardLayout()) {
  m_add->setObjectName(QStringLiteral("addButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
  connect(&ctx->settings->hvac(), &ProjectListBase::changed, this, &HvacScreen::refresh);
  // Also fills the cards for the first time, through refresh().
  retranslate();
}

void HvacScreen::retranslate() {
  PanelScreen::retranslate();
  setTitle(tr("HVAC Components"));
  for (HvacCard* card : cards()) card->retranslate();
  refresh();
}

HvacCard* HvacScreen::makeCard() {
  auto* card = new HvacCard;
  // The handlers read the record at the click, not when the card is made, since setRecord can
  // replace it in between.
  connect(card, &HvacCard::switchRequested, this, [this, card](bool on) { switchComponent(card, on); });
  connect(card, &HvacCard::editRequested, this, [this, card] { openEditor(card->record().id); });
  connect(card, &HvacCard::deleteRequested, this, [this, card] {
    ProjectList<HvacSymbol>& list = context()->settings->hvac();
    if (programmer()) deleteWithUndo(context()->navigator, list, list.indexOf(card->record().id));
  });
  return card;
}

void HvacScreen::refresh() {
  const QList<HvacSymbol>& records = context()->settings->hvac();
  const bool isProgrammer = programmer();
  const QString filter = filterText();
  m_cards.sync<HvacSymbol>(
      records, [](const HvacSymbol& record, int) { return record.id; }, [this] { return makeCard(); },
      [&](HvacCard* card, const HvacSymbol& record, int) {
        card->setRecord(record);
        card->setProgrammer(isProgrammer);
        // A card that does not match is hidden, not removed, so cards() still holds it.
        card->setVisible(panels::matchesFilter(record.label, record.tag, filter));
      });
  m_add->setVisible(isProgrammer);
  // Goes by the whole list, so a filter that matches nothing does not count as an empty list.
  setNoEntries(records.isEmpty());
}

void HvacScreen::switchComponent(HvacCard* card, bool on) {
  if (!programmer()) return;
  const HvacSymbol record = card->record();
  if (!connected() || record.tag.isEmpty()) {
    context()->navigator->showMessage(tr("Connect first (set IP & slot under Connection)."));
    return;
  }
  const double chosen = on ? record.onValue : record.offValue;
  // A value the tag cannot hold (2.5 on an integer tag) is refused, never truncated.
  const WriteValue::Result value = WriteValue::fromNumber(chosen, panels::hvacWriteType(record));
  if (!value) return card->showRefusal(value.refusal);
  // Clears the note an earlier refusal left, since this value fits.
  card->showRefusal({});
  ControllerWrite::send(context(), panels::hvacTagRef(record), *value.value,
                        {on ? audit::kHvacOn : audit::kHvacOff,
                         audit::writeDetail(record.label, decimalText(chosen), record.tag)});
}

HvacDialog* HvacScreen::openEditor(const std::optional<QString>& id) {
  if (!programmer()) return nullptr;
  ProjectList<HvacSymbol>& list = context()->settings->hvac();
  // An id that is no longer in the list gives no record and so no dialog; no id gives a fresh
  // record, which !id below marks as new.
  const std::optional<HvacSymbol> record = id ? list.find(*id) : panels::newHvac();
  if (!record) return nullptr;
  return panel_dialog::open(new HvacDialog(*record, context(), this), list, !id);
}

}  // namespace velmora
