/*
 * Adds a technician switch to the shared panel fields and reads the form back as a new record, so
 * the entry it was opened with stays untouched until the caller stores the result.
 */
#include "ui/screens/saved_vars/saved_var_dialog.h"

#include "ui/widgets/toggle_switch.h"

#include <QLineEdit>

namespace velmora {

SavedVarDialog::SavedVarDialog(const SavedVariable& record, AppContext* ctx, QWidget* parent)
    : PanelDialog({tr("Saved Variables"), QStringLiteral("Name"), record.name, record.tag, record.type,
                   panels::TypedPanel::savedVariable},
                  ctx, parent) {
  addTypeChoice();
  m_technician = addTechnicianSwitch(tr("Technician: Write"), record.technicianWritable);
  finish(360);
}

// Starts from a default record and fills in the four values edited here, with the texts as typed.
SavedVariable SavedVarDialog::record() const {
  SavedVariable record;
  record.name = labelField()->text();
  record.tag = tagField()->text();
  record.type = chosenType();
  record.technicianWritable = m_technician->isChecked();
  return record;
}

}  // namespace velmora
