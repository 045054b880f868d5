/*
 * Connects the mode cards with the project's settings and the controller. A click reaches
 * choose(), which checks the right to write, converts the value and sends it; the answer triggers
 * a poll. The active mark moves with a reading, not with the click.
 */
#include "ui/screens/modes/mode_screen.h"

#include "core/audit/audit_entries.h"
#include "core/panels/panel_rules.h"
#include "core/store/settings_service.h"
#include "ui/cards/panel_dialog.h"
#include "ui/frame/controller_write.h"
#include "ui/screens/modes/mode_dialog.h"

#include <QToolButton>

namespace velmora {

ModeScreen::ModeScreen(AppContext* ctx, QWidget* parent)
    : PolledCardScreen(ctx, QStringLiteral("modes.search"), ctx->settings->modeTags(), parent) {
  connect(addButton(), &QToolButton::clicked, this, &ModeScreen::addSelector);
  retranslate();
}

void ModeScreen::retranslate() {
  PanelScreen::retranslate();
  setTitle(tr("Hand / Auto Mode"));
  addButton()->setToolTip(tr("Add switch"));
  for (ModeCard* card : cards()) card->retranslate();
  refresh();
}

ModeCard* ModeScreen::makeCard() {
  auto* card = new ModeCard;
  // The card sends these signals, so the connections end with it and the captured pointer is not
  // used after its deletion.
  connect(card, &ModeCard::modeChosen, this, [this, card](int mode) { choose(card, mode); });
  connect(card, &ModeCard::editRequested, this, [this, card] { openEditor(card->record().id); });
  return card;
}

void ModeScreen::addSelector() {
  ProjectList<ModeTag>& list = context()->settings->modeTags();
  list.add(panels::newSelector(list.size()));
}

void ModeScreen::choose(ModeCard* card, int mode) {
  // Tests the same rights as the card's buttons and also the range of the index, as this method is
  // public and can be called without a click.
  const ModeTag record = card->record();
  if (mode < 0 || mode >= record.modes.size() || record.tag.isEmpty() || !connected() ||
      !(programmer() || record.technicianWritable))
    return;
  const ModeOption option = record.modes[mode];
  // A mode value the tag cannot hold (2.5 on a DINT) is refused, never truncated.
  const WriteValue::Result value = WriteValue::fromNumber(option.value, panels::writeType(record.dataType));
  if (!value) return card->showRefusal(value.refusal);
  // Takes back the reason of an earlier refusal before the new value is sent.
  card->showRefusal({});
  const QString detail =
      audit::modeWriteDetail(record.label, option.label, panels::plainNumber(option.value), record.tag);
  // The result is not looked at: a poll follows a failed write too, so the card shows what the tag
  // really holds.
  ControllerWrite::send(context(), card->tagRef(), *value.value, {audit::kModeWrite, detail}, this,
                        [this](const PlcWriteResult&) { poller()->pollNow(); });
}

// Returns null for anyone but a programmer and for an id that is no longer in the list, so callers
// must test the result.
ModeDialog* ModeScreen::openEditor(const QString& id) {
  if (!programmer()) return nullptr;
  ProjectList<ModeTag>& list = context()->settings->modeTags();
  const std::optional<ModeTag> record = list.find(id);
  if (!record) return nullptr;
  return panel_dialog::open(new ModeDialog(*record, context(), this), list, false);
}

}  // namespace velmora
