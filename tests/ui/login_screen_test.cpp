// Signing in: a failed try empties the password, repeated failures count down a wait.

#include "ui/screens/login/login_screen.h"
#include "support/app_fixture.h"
#include "ui/screens/login/forgot_password_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Signs in and recovers passwords on the application's login screen and its dialog. The helpers
// enter text, start the check and return once it has ended, so the lines after them see its
// outcome. Where waits are tested, a local counter replaces the throttle clock before the first
// try, and a wait ends only when the test moves that counter on. The audit test then reads the log
// its tries left behind.
LoginScreen* loginScreen(AppFixture& f) {
  f.window()->show();
  return qobject_cast<LoginScreen*>(f.window()->currentScreen());
}

// Types the password, presses Enter and waits until it has been checked.
void tryPassword(LoginScreen* screen, const QString& password) {
  screen->passwordField()->setText(password);
  // Enter goes to the field, so a try can be sent even while the button is disabled.
  QTest::keyClick(screen->passwordField(), Qt::Key_Return);
  WAIT_TRUE(!screen->isChecking());
}

// Calls save() directly, which lets a test try a code while the Save button is disabled. The check
// may outlast the call, hence the wait.
void tryCode(ForgotPasswordDialog* dialog, const QString& code) {
  dialog->codeField()->setText(code);
  dialog->save();
  WAIT_TRUE(!dialog->isChecking());
}

}  // namespace

TEST(Login, RepeatedFailuresCountDownBeforeTheNextTryOfThatName) {
  AppFixture f;
  qint64 now = 0;
  f.ctx()->auth->setThrottleClock([&now] { return now; });
  LoginScreen* screen = loginScreen(f);
  ASSERT_TRUE(screen);
  // hasFocus() is true only in the active window.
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
  // Exactly 1000, because the clock has not moved since the second failure and the third try did
  // not lengthen the wait.
  EXPECT_EQ(f.ctx()->auth->signInWaitMs(QStringLiteral("admin")), 1000);

  // Another name may try at once; back on the waiting one the countdown runs with the clock.
  screen->nameField()->setText(QStringLiteral("monteur"));
  EXPECT_TRUE(screen->signInButton()->isEnabled());
  screen->nameField()->setText(QStringLiteral("admin"));
  EXPECT_FALSE(screen->signInButton()->isEnabled());
  now += 1000;
  // The clock jumps at once, but the screen need not notice before the event loop has turned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen->signInButton()->isEnabled(); }));
  EXPECT_EQ(screen->failureText(), QStringLiteral("Anmeldung fehlgeschlagen"));

  tryPassword(screen, QString::fromLatin1(velmora::testing::kAdminPassword));
  EXPECT_EQ(f.ctx()->auth->currentUser()->name, QStringLiteral("admin"));
}

TEST(Login, TheRecoveryDialogGrowsForItsMessageInsteadOfSqueezingItsFields) {
  AppFixture f;
  LoginScreen* screen = loginScreen(f);
  ASSERT_TRUE(screen);
  auto* dialog = new ForgotPasswordDialog(f.ctx()->auth, f.ctx()->actionLog, QStringLiteral("admin"), screen);
  dialog->show();
  // Lets the first layout settle; heights taken earlier might not be the ones to compare with.
  QTest::qWait(50);
  const QList<QLineEdit*> fields = {dialog->nameField(), dialog->codeField(), dialog->passwordField()};
  QList<int> heights;
  for (QLineEdit* field : fields) heights.append(field->height());
  const int before = dialog->height();

  tryCode(dialog, QStringLiteral("0000-0000"));
  EXPECT_FALSE(dialog->errorText().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->height() > before; }));
  QTest::qWait(50);
  // The message is shown whole: the content does not need to scroll.
  const auto* content = dialog->findChild<QScrollArea*>(QStringLiteral("dialogContent"));
  ASSERT_TRUE(content);
  // A maximum of 0 means the content fits the view.
  EXPECT_EQ(content->verticalScrollBar()->maximum(), 0);
  // Unchanged field heights show that the message did not take its room from them.
  for (int i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->height(), heights[i]);
  delete dialog;
}

TEST(Login, EveryRecoveryAttemptIsAuditedWithoutTheCodeAndWrongCodesWait) {
  AppFixture f;
  qint64 now = 0;
  f.ctx()->auth->setThrottleClock([&now] { return now; });
  const auto code = velmora::testing::await(
      f.ctx()->auth->addUser(QStringLiteral("Jana"), QStringLiteral("alt"), UserRole::technician));
  ASSERT_TRUE(code);
  LoginScreen* screen = loginScreen(f);
  ASSERT_TRUE(screen);
  // The account is Jana, the name entered jana: the lookup ignores case.
  auto* dialog = new ForgotPasswordDialog(f.ctx()->auth, f.ctx()->actionLog, QStringLiteral("jana"), screen);
  dialog->show();
  dialog->passwordField()->setText(QStringLiteral("neu"));
  QString wrong = *code;
  // Moves the first digit on by one, wrapping at ten: 4 becomes 5, 9 becomes 0. The result differs
  // from the real code in every case, yet keeps its length and form.
  wrong[0] = QChar(u'0' + (code->at(0).digitValue() + 1) % 10);

  tryCode(dialog, wrong);
  EXPECT_EQ(dialog->errorText(), QStringLiteral("Falscher Wiederherstellungs-Code."));
  EXPECT_TRUE(dialog->saveButton()->isEnabled());
  tryCode(dialog, wrong);
  EXPECT_EQ(dialog->errorText(),
            QStringLiteral("Falscher Wiederherstellungs-Code.\nErneut versuchen in 1 s"));
  EXPECT_FALSE(dialog->saveButton()->isEnabled());
  tryCode(dialog, *code);  // refused while the name waits
  EXPECT_TRUE(dialog->newCode().isEmpty());
  EXPECT_EQ(dialog->codeField()->text(), *code);  // what was typed stays

  now += 1000;
  WAIT_TRUE(dialog->saveButton()->isEnabled());
  tryCode(dialog, *code);
  EXPECT_TRUE(dialog->errorText().isEmpty());
  EXPECT_EQ(dialog->newCode().size(), 6);

  dialog->nameField()->setText(QStringLiteral("0815-geheim"));
  tryCode(dialog, QStringLiteral("123456"));

  const auto entries = f.ctx()->actionLog->entries();
  // Five tries, four entries: the one refused during the wait leaves none. The newest comes first,
  // so the unknown name is at 0, the reset at 1 and the two wrong codes at 2 and 3.
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[0].action, QStringLiteral("password_reset_failed"));
  EXPECT_TRUE(entries[0].detail.startsWith(QStringLiteral("unknown user (")));
  EXPECT_EQ(entries[1].action, QStringLiteral("password_reset"));
  // The reset names the account as stored, while a wrong code leaves the name as entered in the
  // detail and a dash as the user.
  EXPECT_EQ(entries[1].user, QStringLiteral("Jana"));
  for (int i : {2, 3}) {
    EXPECT_EQ(entries[i].action, QStringLiteral("password_reset_failed"));
    EXPECT_EQ(entries[i].detail, QStringLiteral("jana"));
    EXPECT_EQ(entries[i].user, QStringLiteral("—"));
  }
  for (const ActionEntry& entry : entries) {
    // Neither the first code nor the one issued by the reset may stand in an entry's detail.
    EXPECT_FALSE(entry.detail.contains(*code));
    EXPECT_FALSE(entry.detail.contains(dialog->newCode()));
  }
  delete dialog;
}
