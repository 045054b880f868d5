#pragma once

#include "core/model/plant.h"
#include "ui/cards/panel_dialog.h"

namespace velmora {

// Edits one saved variable: name, tag, type and whether technicians may write it.
class SavedVarDialog : public PanelDialog {
  Q_OBJECT
 public:
  SavedVarDialog(const SavedVariable& record, AppContext* ctx, QWidget* parent = nullptr);

  SavedVariable record() const;

  QLineEdit* nameField() const { return labelField(); }
  ToggleSwitch* technicianSwitch() const { return m_technician; }

 private:
  ToggleSwitch* m_technician;
};

}  // namespace velmora
