#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QFrame;

namespace velmora {

class AuthService;

// Resets a forgotten password with the account's recovery code and shows the new code. The dialog
// stays open after each attempt so nothing typed is lost.
class ForgotPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  ForgotPasswordDialog(AuthService* auth, const QString& name, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return m_name; }
  QLineEdit* codeField() const { return m_code; }
  QLineEdit* passwordField() const { return m_password; }
  QString errorText() const;
  QString newCode() const { return m_newCode; }
  void save();

 private:
  AuthService* m_auth;
  QLineEdit* m_name;
  QLineEdit* m_code;
  QLineEdit* m_password;
  QLabel* m_error;
  QFrame* m_result;
  QLabel* m_resultCode;
  QString m_newCode;
};

}  // namespace velmora
