#pragma once

#include "core/model/plant.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;
class FieldChecks;
class ToggleSwitch;

// Edits one analog signal: label, tag (completed from the controller's tag list), type, unit and
// whether technicians may write it.
class AnalogDialog : public QDialog {
  Q_OBJECT
 public:
  AnalogDialog(const AnalogTag& record, AppContext* ctx, QWidget* parent = nullptr);

  // The record as the fields give it, with the id it was opened with.
  AnalogTag record() const;

  QLineEdit* labelField() const { return m_label; }
  QLineEdit* tagField() const { return m_tag; }
  QComboBox* typeChoice() const { return m_type; }
  QLineEdit* unitField() const { return m_unit; }
  ToggleSwitch* technicianSwitch() const { return m_technician; }
  QPushButton* saveButton() const { return m_save; }

 private:
  AnalogTag m_base;
  QLineEdit* m_label;
  QLineEdit* m_tag;
  QComboBox* m_type;
  QLineEdit* m_unit;
  ToggleSwitch* m_technician;
  QPushButton* m_save;
  FieldChecks* m_checks;
};

}  // namespace velmora
