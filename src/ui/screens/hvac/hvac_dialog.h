#pragma once

#include "core/model/plant.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;
class FieldChecks;

// Edits one HVAC component: label, tag (completed from the controller's tag list), symbol, type and
// the on and off values. An empty value field stands for on 1 and off 0; a value the type cannot
// hold keeps Save disabled and says why.
class HvacDialog : public QDialog {
  Q_OBJECT
 public:
  HvacDialog(const HvacSymbol& record, AppContext* ctx, QWidget* parent = nullptr);

  // The record as the fields give it, with the id and technician flag it was opened with.
  HvacSymbol record() const;

  QLineEdit* labelField() const { return m_label; }
  QLineEdit* tagField() const { return m_tag; }
  QComboBox* iconChoice() const { return m_icon; }
  QComboBox* typeChoice() const { return m_type; }
  QLineEdit* onField() const { return m_on; }
  QLineEdit* offField() const { return m_off; }
  QPushButton* saveButton() const { return m_save; }

 private:
  HvacSymbol chosenKind() const;

  HvacSymbol m_base;
  QLineEdit* m_label;
  QLineEdit* m_tag;
  QComboBox* m_icon;
  QComboBox* m_type;
  QLineEdit* m_on;
  QLineEdit* m_off;
  QPushButton* m_save;
  FieldChecks* m_checks;
};

}  // namespace velmora
