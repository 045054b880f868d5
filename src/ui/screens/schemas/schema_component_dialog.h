#pragma once

#include "core/schemas/schema_rules.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class TagDirectory;

// Label, kind and the four variable bindings of one component, with Delete, Cancel and Save.
// Nothing of the component changes before Save: a kind chosen and then cancelled is not kept.
// Save accepts the dialog; Delete finishes it with kDeleted. Viewing shows the same fields read-only
// with only "Close".
class SchemaComponentDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDeleted = 2;
  enum class Mode { adding, editing, viewing };

  // tags completes the binding fields.
  SchemaComponentDialog(const SchemaComponent& component, const TagDirectory* tags, Mode mode = Mode::editing,
                        QWidget* parent = nullptr);

  // The fields as they are now.
  schema::ComponentForm form() const;

  QLineEdit* labelField() const { return m_label; }
  QComboBox* kindBox() const { return m_kind; }
  QLineEdit* opField() const { return m_op; }
  QLineEdit* faultField() const { return m_fault; }
  QLineEdit* setpointField() const { return m_setpoint; }
  QLineEdit* actualField() const { return m_actual; }
  // None while viewing.
  QPushButton* deleteButton() const { return m_delete; }

 private:
  QLineEdit* m_label;
  QComboBox* m_kind;
  QLineEdit* m_op = nullptr;
  QLineEdit* m_fault = nullptr;
  QLineEdit* m_setpoint = nullptr;
  QLineEdit* m_actual = nullptr;
  QPushButton* m_delete = nullptr;
};

}  // namespace velmora
