/*
 * Adds the type, the unit and the technician switch to the shared panel dialog and reads every
 * field back into a record. Nothing is stored here: record() builds a new AnalogTag on each call
 * from the current fields.
 */
#include "ui/screens/analog/analog_dialog.h"

#include "ui/widgets/toggle_switch.h"

#include "ui/widgets/dialog_frame.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

AnalogDialog::AnalogDialog(const AnalogTag& record, AppContext* ctx, QWidget* parent)
    : PanelDialog({tr("Analog Signals"), tr("Label"), record.label, record.tag, record.type,
                   panels::TypedPanel::analog},
                  ctx, parent),
      m_base(record),
      m_unit(panel_dialog::lineField(QStringLiteral("unitField"), record.unit)) {
  auto* typeRow = new QHBoxLayout;
  typeRow->setSpacing(10);
  column()->addLayout(typeRow);
  addTypeChoice(typeRow);
  DialogFrame::fieldBox(typeRow, tr("Unit"))->addWidget(m_unit);
  m_technician = addTechnicianSwitch(tr("Technician"), record.technicianWritable);
  finish(360);
}

AnalogTag AnalogDialog::record() const {
  // Starting from the record the dialog was opened with keeps its id, which has no field; the
  // editable members are then overwritten one by one.
  AnalogTag record = m_base;
  record.label = labelField()->text();
  record.tag = tagField()->text();
  record.type = chosenType();
  record.unit = m_unit->text();
  record.technicianWritable = m_technician->isChecked();
  return record;
}

}  // namespace velmora
