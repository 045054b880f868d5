#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QFrame;
class QPushButton;

namespace velmora {

class ActionLogger;
class AuthService;
class WaitCountdown;

// Resets a forgotten password with the account's recovery code and shows the new code. The dialog
// stays open after each attempt so nothing typed is lost. Every attempt goes to the audit log;
// after repeated wrong codes for a name, Save counts down the wait before the next try.
class ForgotPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  ForgotPasswordDialog(AuthService* auth, ActionLogger* log, const QString& name, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return m_name; }
  QLineEdit* codeField() const { return m_code; }
  QLineEdit* passwordField() const { return m_password; }
  QString errorText() const;
  QString newCode() const { return m_newCode; }
  QPushButton* saveButton() const { return m_save; }
  // True while a code is being checked.
  bool isChecking() const { return m_checking; }
  void save();

 private:
  void finish(const std::optional<QString>& code);
  void showWait(int seconds);

  AuthService* m_auth;
  ActionLogger* m_log;
  QLineEdit* m_name;
  QLineEdit* m_code;
  QLineEdit* m_password;
  QLabel* m_error;
  QFrame* m_result;
  QLabel* m_resultCode;
  QPushButton* m_save;
  WaitCountdown* m_countdown;
  QString m_newCode;
  bool m_checking = false;
};

}  // namespace velmora
