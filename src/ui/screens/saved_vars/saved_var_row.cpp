/*
 * Adds a read button to a value card and works out from the record, the user's role and the
 * connection what the card allows. setRecord() and setAccess() each store their part and run
 * refreshAccess(), so they may come in either order. The row does not read the controller itself:
 * it signals the request and gets the answer through showReading().
 */
#include "ui/screens/saved_vars/saved_var_row.h"

#include "core/panels/panel_rules.h"
#include "ui/cards/panel_parts.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

SavedVarRow::SavedVarRow(QWidget* parent) : ValueCard(parent), m_read(new QPushButton) {
  m_read->setObjectName(QStringLiteral("readButton"));
  m_read->setIcon(Icons::icon(QStringLiteral("download"), theme::kPrimary));
  valueLine()->insertWidget(0, m_read);
  connect(m_read, &QPushButton::clicked, this, &SavedVarRow::readRequested);
  retranslate();
}

void SavedVarRow::setRecord(const SavedVariable& record, int position) {
  m_position = position;
  m_record = record;
  showTexts(record.name, record.type.name(), record.tag);
  refreshAccess();
}

void SavedVarRow::setAccess(bool programmer, bool connected) {
  m_programmer = programmer;
  m_connected = connected;
  refreshAccess();
}

void SavedVarRow::refreshAccess() {
  // Without a tag there is nothing to address, so Read stays disabled even while connected.
  const bool canReach = m_connected && !m_record.tag.isEmpty();
  showRights(m_programmer, m_programmer || m_record.technicianWritable, canReach);
  m_read->setEnabled(canReach);
}

void SavedVarRow::showReading(const PlcReading& reading) {
  const bool real = m_record.type == DataType::real;
  panel_parts::showReading(valueLabel(), m_record.tag, reading, [real](const PlcValue& value) {
    return QStringLiteral("= %1").arg(panels::readingText(value, real));
  });
}

void SavedVarRow::retranslate() {
  retranslateFrame();
  m_read->setText(tr("Read"));
}

}  // namespace velmora
