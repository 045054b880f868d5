/*
 * Fills the shared value card with one analog signal: its icon, its reading with the unit, and a
 * note while there is no link. setRecord() and setAccess() each store their share of the state and
 * end in refreshAccess(), which works out the rights from both, so they may come in either order.
 * Readings arrive separately and are formatted by the stored record.
 */
#include "ui/screens/analog/analog_card.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_parts.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Shown before the first value came.
const QString kNoValue = QStringLiteral("--");

}  // namespace

AnalogCard::AnalogCard(QWidget* parent)
    : ValueCard(parent),
      m_icon(new IconLabel(QStringLiteral("show_chart"), theme::kCyan, 22)),
      m_unit(new QLabel),
      m_connectFirst(panel_parts::note(QStringLiteral("connectFirst"), QStringLiteral("warning"))) {
  titleLine()->insertWidget(0, m_icon);
  theme::setTextSize(nameLabel(), 16);
  theme::setTextSize(valueLabel(), 30);
  panel_parts::showUnread(valueLabel(), kNoValue);
  m_unit->setObjectName(QStringLiteral("unit"));
  theme::setTone(m_unit, QStringLiteral("dim"));
  valueLine()->insertWidget(1, m_unit, 0, Qt::AlignBottom);
  column()->addWidget(m_connectFirst);
  retranslate();
}

void AnalogCard::setRecord(const AnalogTag& record) {
  // An equal record leaves the texts and the reading alone.
  if (record == m_record) return;
  // Another tag or type makes the last reading meaningless.
  if (record.tag != m_record.tag || record.type != m_record.type)
    panel_parts::showUnread(valueLabel(), kNoValue);
  // Assigned only now, because the comparison above needs the old tag and type.
  m_record = record;
  showTexts(record.label, record.type.name(), record.tag);
  m_unit->setText(record.unit);
  refreshAccess();
}

void AnalogCard::setAccess(bool programmer, bool connected) {
  m_programmer = programmer;
  m_connected = connected;
  refreshAccess();
}

void AnalogCard::refreshAccess() {
  // A technician on a linked card with a released signal but an empty tag gives false, true,
  // false: allowed to write, but with nothing to write to.
  showRights(m_programmer, m_programmer || m_record.technicianWritable,
             m_connected && !m_record.tag.isEmpty());
  panel_parts::setNote(m_connectFirst,
                       m_connected ? QString() : tr("Connect first (set IP & slot under Connection)."));
}

void AnalogCard::showReading(const PlcReading& reading) {
  // Copied into the formatter, which then needs no pointer to the card.
  const bool real = m_record.isReal();
  panel_parts::showReading(valueLabel(), m_record.tag, reading,
                           [real](const PlcValue& value) { return panels::readingText(value, real); });
}

void AnalogCard::retranslate() {
  retranslateFrame();
  refreshAccess();
}

}  // namespace velmora
