/*
 * Connects the analog cards with the project's signal list and with the controller. A write goes
 * from the card's text through WriteValue to ControllerWrite together with its audit entry, and
 * then triggers a new poll. Editing looks the signal up in the settings list and hands both to a
 * dialog.
 */
#include "ui/screens/analog/analog_screen.h"

#include "core/audit/audit_entries.h"
#include "core/panels/panel_rules.h"
#include "core/store/settings_service.h"
#include "ui/cards/panel_dialog.h"
#include "ui/frame/controller_write.h"
#include "ui/screens/analog/analog_dialog.h"

#include <QLineEdit>
#include <QToolButton>

namespace velmora {

AnalogScreen::AnalogScreen(AppContext* ctx, QWidget* parent)
    : PolledCardScreen(ctx, QStringLiteral("analog.search"), ctx->settings->analogTags(), parent) {
  connect(addButton(), &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
  retranslate();
}

void AnalogScreen::retranslate() {
  PanelScreen::retranslate();
  setTitle(tr("Analog Signals"));
  addButton()->setToolTip(tr("Add analog signal"));
  for (AnalogCard* card : cards()) card->retranslate();
  refresh();
}

AnalogCard* AnalogScreen::makeCard() {
  auto* card = new AnalogCard;
  connect(card, &AnalogCard::writeRequested, this, [this, card] { write(card); });
  // The id is read at the click, not when the card is made, because setRecord() can give a card
  // another signal.
  connect(card, &AnalogCard::editRequested, this, [this, card] { openEditor(card->record().id); });
  return card;
}

void AnalogScreen::refresh() {
  PolledCardScreen::refresh();
  addButton()->setVisible(programmer());
}

void AnalogScreen::write(AnalogCard* card) {
  const AnalogTag record = card->record();
  // write() is public, so the rights, the tag and the link are tested here whatever the card's
  // button shows.
  if (!(programmer() || record.technicianWritable) || record.tag.isEmpty() || !connected()) return;
  const WriteValue::Result value =
      WriteValue::fromText(card->valueField()->text(), panels::writeType(record.type));
  if (!value) return card->showRefusal(value.refusal);
  // Clears a refusal left by an earlier attempt.
  card->showRefusal({});
  const QString detail =
      audit::analogWriteDetail(record.label, panels::plainNumber(*value.value), record.unit, record.tag);
  // Polls at once whatever the result, so the card need not wait for the next turn.
  ControllerWrite::send(context(), card->tagRef(), *value.value, {audit::kAnalogWrite, detail}, this,
                        [this](const PlcWriteResult&) { poller()->pollNow(); });
}

AnalogDialog* AnalogScreen::openEditor(const std::optional<QString>& id) {
  if (!programmer()) return nullptr;
  ProjectList<AnalogTag>& list = context()->settings->analogTags();
  // An id that is no longer in the list finds nothing, and no dialog opens.
  const std::optional<AnalogTag> record = id ? list.find(*id) : panels::newAnalog();
  if (!record) return nullptr;
  return panel_dialog::open(new AnalogDialog(*record, context(), this), list, !id);
}

}  // namespace velmora
