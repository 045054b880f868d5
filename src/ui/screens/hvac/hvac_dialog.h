#pragma once

#include "core/model/plant.h"
#include "ui/cards/panel_dialog.h"

namespace velmora {

// Edits one HVAC component: label, tag, symbol, type and the on and off values. An empty value
// field stands for on 1 and off 0; a value the type cannot hold keeps Save disabled and says why.
class HvacDialog : public PanelDialog {
  Q_OBJECT
 public:
  HvacDialog(const HvacSymbol& record, AppContext* ctx, QWidget* parent = nullptr);

  // The record as the fields give it, with the id and technician flag it was opened with.
  HvacSymbol record() const;

  QComboBox* iconChoice() const { return m_icon; }
  QLineEdit* onField() const { return m_on; }
  QLineEdit* offField() const { return m_off; }

 private:
  HvacSymbol chosenKind() const;

  HvacSymbol m_base;
  QComboBox* m_icon;
  QLineEdit* m_on;
  QLineEdit* m_off;
};

}  // namespace velmora
