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

// Edits one saved variable: name, tag (completed from the controller's tag list), type and whether
// technicians may write it.
class SavedVarDialog : public QDialog {
  Q_OBJECT
 public:
  SavedVarDialog(const SavedVariable& record, AppContext* ctx, QWidget* parent = nullptr);

  SavedVariable record() const;

  QLineEdit* nameField() const { return m_name; }
  QLineEdit* tagField() const { return m_tag; }
  QComboBox* typeChoice() const { return m_type; }
  ToggleSwitch* technicianSwitch() const { return m_technician; }
  QPushButton* saveButton() const { return m_save; }

 private:
  QLineEdit* m_name;
  QLineEdit* m_tag;
  QComboBox* m_type;
  ToggleSwitch* m_technician;
  QPushButton* m_save;
  FieldChecks* m_checks;
};

}  // namespace velmora
