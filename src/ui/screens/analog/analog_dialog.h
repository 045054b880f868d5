#pragma once

#include "core/model/plant.h"
#include "ui/cards/panel_dialog.h"

namespace velmora {

// Edits one analog signal: label, tag, type, unit and whether technicians may write it.
class AnalogDialog : public PanelDialog {
  Q_OBJECT
 public:
  AnalogDialog(const AnalogTag& record, AppContext* ctx, QWidget* parent = nullptr);

  // The record as the fields give it, with the id it was opened with.
  AnalogTag record() const;

  QLineEdit* unitField() const { return m_unit; }
  ToggleSwitch* technicianSwitch() const { return m_technician; }

 private:
  AnalogTag m_base;
  QLineEdit* m_unit;
  ToggleSwitch* m_technician;
};

}  // namespace velmora
