#pragma once

#include "ui/frame/scaffold_shell.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class WaitCountdown;

// Shown instead of the home screen while nobody is signed in. Sign-in attempts go to the audit
// log; after repeated failures under one name it counts down the wait before the next try. The
// password is checked in the background while the button says so. After a first start it shows
// the generated initial passwords once.
class LoginScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit LoginScreen(AppContext* ctx, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return m_name; }
  QLineEdit* passwordField() const { return m_password; }
  bool failureShown() const;
  QString failureText() const;
  QPushButton* signInButton() const { return m_signIn; }
  // True while a sign-in is being checked.
  bool isChecking() const { return m_checking; }
  void signIn();
  void openForgotPassword();

 protected:
  void retranslate() override;
  void showEvent(QShowEvent* event) override;

 private:
  void showGeneratedPasswords();
  // How long the typed name must wait before the next sign-in.
  qint64 waitMs() const;
  void showWait(int seconds);
  void finishSignIn(bool signedIn);

  QLabel* m_logo;
  QLabel* m_nameLabel;
  QLineEdit* m_name;
  QLabel* m_passwordLabel;
  QLineEdit* m_password;
  QLabel* m_error;
  QPushButton* m_signIn;
  WaitCountdown* m_countdown;
  bool m_checking = false;
  QPushButton* m_forgot;
  QLabel* m_notice;
  QLabel* m_version;
  bool m_offeredPasswords = false;
};

}  // namespace velmora
