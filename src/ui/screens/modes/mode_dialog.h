#pragma once

#include "core/model/plant.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

struct AppContext;
class FieldChecks;
class ToggleSwitch;

// Edits one mode selector: label, tag (completed from the controller's tag list), type, its modes
// (label and value, one row each, at least one) and whether technicians may switch it. A mode value
// that the chosen type cannot hold keeps Save disabled and says why.
class ModeDialog : public QDialog {
  Q_OBJECT
 public:
  ModeDialog(const ModeTag& record, AppContext* ctx, QWidget* parent = nullptr);

  // The selector as the fields give it, with the id it was opened with.
  ModeTag record() const;

  struct Row {
    QWidget* widget = nullptr;
    QLineEdit* label = nullptr;
    QLineEdit* value = nullptr;
    QToolButton* remove = nullptr;
  };
  const QList<Row>& rows() const { return m_rows; }
  QLineEdit* labelField() const { return m_label; }
  QLineEdit* tagField() const { return m_tag; }
  QComboBox* typeChoice() const { return m_type; }
  ToggleSwitch* technicianSwitch() const { return m_technician; }
  QPushButton* addModeButton() const { return m_addMode; }
  QPushButton* saveButton() const { return m_save; }

  // Adds a row "Modus {n}" with the value 0.
  void addRow();

 private:
  void appendRow(const QString& label, const QString& value);
  void removeRow(QWidget* row);
  void refreshRemoveButtons();
  DataType chosenType() const;

  ModeTag m_base;
  QLineEdit* m_label;
  QLineEdit* m_tag;
  QComboBox* m_type;
  QVBoxLayout* m_rowColumn;
  QList<Row> m_rows;
  QPushButton* m_addMode;
  ToggleSwitch* m_technician;
  QPushButton* m_save;
  FieldChecks* m_checks;
};

}  // namespace velmora
