// Signing in: a failed try empties the password, repeated failures count down a wait.

#include "ui/screens/login/login_screen.h"
#include "support/app_fixture.h"
#include "ui/screens/login/forgot_password_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

LoginScreen* loginScreen(AppFixture& f) {
  f.window()->show();
  return qobject_cast<LoginScreen*>(f.window()->currentScreen());
}

void tryPassword(LoginScreen* screen, const QString& password) {
  screen->passwordField()->setText(password);
  QTest::keyClick(screen->passwordField(), Qt::Key_Return);
}

}  // namespace

TEST(Login, RepeatedFailuresCountDownBeforeTheNextTryOfThatName) {
  AppFixture f;
  qint64 now = 0;
  f.ctx()->auth->setSignInClock([&now] { return now; });
  LoginScreen* screen = loginScreen(f);
  ASSERT_TRUE(screen);
  QApplication::setActiveWindow(f.window());

  tryPassword(screen, QStringLiteral("wrong"));
  EXPECT_EQ(screen->failureText(), QStringLiteral("Anmeldung fehlgeschlagen"));
  EXPECT_TRUE(screen->passwordField()->text().isEmpty());
  EXPECT_TRUE(screen->passwordField()->hasFocus());
  EXPECT_TRUE(screen->signInButton()->isEnabled());  // one typo costs nothing

  tryPassword(screen, QStringLiteral("wrong again"));
  tryPassword(screen, QStringLiteral("wrong again"));  // refused unseen: the count stays
  EXPECT_EQ(screen->failureText(), QStringLiteral("Anmeldung fehlgeschlagen\nErneut versuchen in 1 s"));
  EXPECT_FALSE(screen->signInButton()->isEnabled());
  EXPECT_EQ(f.ctx()->auth->signInWaitMs(QStringLiteral("admin")), 1000);

  // Another name may try at once; back on the waiting one the countdown runs with the clock.
  screen->nameField()->setText(QStringLiteral("monteur"));
  EXPECT_TRUE(screen->signInButton()->isEnabled());
  screen->nameField()->setText(QStringLiteral("admin"));
  EXPECT_FALSE(screen->signInButton()->isEnabled());
  now += 1000;
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen->signInButton()->isEnabled(); }));
  EXPECT_EQ(screen->failureText(), QStringLiteral("Anmeldung fehlgeschlagen"));

  tryPassword(screen, QString::fromLatin1(velmora::testing::kAdminPassword));
  EXPECT_EQ(f.ctx()->auth->currentUser()->name, QStringLiteral("admin"));
}

TEST(Login, TheRecoveryDialogGrowsForItsMessageInsteadOfSqueezingItsFields) {
  AppFixture f;
  LoginScreen* screen = loginScreen(f);
  ASSERT_TRUE(screen);
  auto* dialog = new ForgotPasswordDialog(f.ctx()->auth, QStringLiteral("admin"), screen);
  dialog->show();
  QTest::qWait(50);
  const QList<QLineEdit*> fields = {dialog->nameField(), dialog->codeField(), dialog->passwordField()};
  QList<int> heights;
  for (QLineEdit* field : fields) heights.append(field->height());
  const int before = dialog->height();

  dialog->codeField()->setText(QStringLiteral("0000-0000"));
  dialog->save();
  EXPECT_FALSE(dialog->errorText().isEmpty());
  const QLayout* layout = dialog->layout();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return dialog->height() == layout->totalHeightForWidth(dialog->width()); }));
  EXPECT_GT(dialog->height(), before);
  for (int i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->height(), heights[i]);
  delete dialog;
}
