#pragma once

#include <QDialog>

class QLineEdit;
class QVBoxLayout;

namespace velmora {

// A name with Cancel and Save: the name of a new HMI screen or schema, a new name for one, a
// network's title. Further fields a dialog needs stand below the name. The name field has the
// focus when the dialog opens.
class NameDialog : public QDialog {
  Q_OBJECT
 public:
  // An empty caption shows the field without a label above it.
  NameDialog(const QString& title, const QString& caption, const QString& text, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return m_field; }
  // The text as typed, trimmed.
  QString name() const;

 protected:
  // Puts a field with its caption below the name (and the fields added before), above the buttons.
  void addField(const QString& caption, QWidget* field);
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_field;
  QVBoxLayout* m_fields;
};

}  // namespace velmora
