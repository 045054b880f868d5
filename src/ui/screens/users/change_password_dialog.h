#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora {

// Asks for a new password for one account. "Save" accepts; the caller changes the password.
class ChangePasswordDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ChangePasswordDialog(const QString& name, QWidget* parent = nullptr);

  QString name() const { return m_name; }
  QLineEdit* passwordField() const { return m_password; }
  QPushButton* saveButton() const { return m_save; }

 private:
  QString m_name;
  QLineEdit* m_password;
  QPushButton* m_save;
};

}  // namespace velmora
