#include "ui/screens/analog/analog_screen.h"

#include "core/audit/audit_entries.h"
#include "core/panels/panel_rules.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/screens/analog/analog_card.h"
#include "ui/screens/analog/analog_dialog.h"
#include "ui/screens/panels/panel_dialog.h"
#include "ui/screens/panels/polled_cards.h"
#include "ui/frame/shown_poller.h"

#include <QLineEdit>
#include <QToolButton>

namespace velmora {

AnalogScreen::AnalogScreen(AppContext* ctx, QWidget* parent)
    : PanelScreen(ctx, QStringLiteral("analog.search"), parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_cards(cardLayout()),
      m_poller(new ShownPoller(
          this, ctx->eip, kPollMs, [this] { return tagsInView(); },
          [this](const PlcReadings& readings) { showReadings(readings); })) {
  m_add->setObjectName(QStringLiteral("addButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
  connect(&ctx->settings->analogTags(), &ProjectListBase::changed, this, &AnalogScreen::refresh);
  retranslate();
}

void AnalogScreen::retranslate() {
  PanelScreen::retranslate();
  setTitle(tr("Analog Signals"));
  m_add->setToolTip(tr("Add analog signal"));
  for (AnalogCard* card : cards()) card->retranslate();
  refresh();
}

AnalogCard* AnalogScreen::makeCard() {
  auto* card = new AnalogCard;
  connect(card, &AnalogCard::writeRequested, this, [this, card] { write(card); });
  connect(card, &AnalogCard::editRequested, this, [this, card] { openEditor(card->record().id); });
  connect(card, &AnalogCard::deleteRequested, this, [this, card] {
    if (programmer()) context()->settings->analogTags().remove(card->record().id);
  });
  return card;
}

void AnalogScreen::refresh() {
  const QList<AnalogTag>& records = context()->settings->analogTags();
  const bool isProgrammer = programmer();
  const bool link = connected();
  const QString filter = filterText();
  m_cards.sync<AnalogTag>(
      records, [](const AnalogTag& record, int) { return record.id; }, [this] { return makeCard(); },
      [&](AnalogCard* card, const AnalogTag& record, int) {
        card->setRecord(record);
        card->setAccess(isProgrammer, link);
        card->setVisible(panels::matchesFilter(record.label, record.tag, filter));
      });
  m_add->setVisible(isProgrammer);
  setNoEntries(records.isEmpty());
}

QList<PlcTagRef> AnalogScreen::tagsInView() const {
  return polled_cards::tagsInView(cards());
}

void AnalogScreen::showReadings(const PlcReadings& readings) {
  polled_cards::showReadings(cards(), readings, context()->dataLogger);
}

void AnalogScreen::write(AnalogCard* card) {
  const AnalogTag record = card->record();
  if (!(programmer() || record.technicianWritable) || record.tag.isEmpty() || !connected()) return;
  const WriteValue::Result value =
      WriteValue::fromText(card->valueField()->text(), panels::writeType(record.type));
  if (!value) return card->showRefusal(value.refusal);
  card->showRefusal({});
  const QString detail =
      audit::analogWriteDetail(record.label, panels::plainNumber(*value.value), record.unit, record.tag);
  ControllerWrite::send(context(), card->tagRef(), *value.value, {audit::kAnalogWrite, detail},
                        this, [this](const PlcWriteResult&) { m_poller->pollNow(); });
}

AnalogDialog* AnalogScreen::openEditor(const std::optional<QString>& id) {
  if (!programmer()) return nullptr;
  ProjectList<AnalogTag>& list = context()->settings->analogTags();
  const std::optional<AnalogTag> record = id ? list.find(*id) : panels::newAnalog();
  if (!record) return nullptr;
  return panel_dialog::open(new AnalogDialog(*record, context(), this), list, !id);
}

}  // namespace velmora
