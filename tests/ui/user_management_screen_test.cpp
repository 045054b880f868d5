// User management as a programmer and a technician meet it: the cards, adding a user with its
// recovery code, changing a password and the refusal to delete the last programmer.

#include "ui/screens/users/user_management_screen.h"
#include "support/app_fixture.h"
#include "ui/screens/users/add_user_dialog.h"
#include "ui/screens/users/change_password_dialog.h"
#include "ui/screens/users/recovery_code_dialog.h"
#include "ui/widgets/segmented_choice.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using velmora::testing::AppFixture;
using velmora::testing::await;

namespace {

// Runs the user management screen in the application window and checks both what it shows and what
// the account service holds afterwards. Each test signs in first, opens the screen, then works
// through cards and dialogs found by object name or type. Dialogs close at once on saving, while
// the account change finishes later, so tests wait for a visible result such as a new dialog,
// message or hash. Cards are fetched anew after a change, because their number and order follow
// the accounts.
UserManagementScreen* openUsers(AppFixture& f, const QString& user) {
  f.signIn(user);
  f.window()->show();
  auto* screen = new UserManagementScreen(f.ctx());
  f.window()->push(screen);
  return screen;
}

// The label is found by object name and used without a null check, so every card must contain it.
QString cardText(QFrame* card, const char* label) {
  return card->findChild<QLabel*>(QString::fromLatin1(label))->text();
}

QPushButton* cardButton(QFrame* card, const char* button) {
  return card->findChild<QPushButton*>(QString::fromLatin1(button));
}

// A closed dialog can still be a child of the screen, so only a visible one counts. Returns null
// when none is open, and the last one found if several are.
template <typename Dialog>
Dialog* openDialog(QWidget* screen) {
  Dialog* dialog = nullptr;
  for (Dialog* d : screen->findChildren<Dialog*>())
    if (d->isVisible()) dialog = d;
  return dialog;
}

}  // namespace

TEST(UserManagementScreen, ShowsEveryAccountAndTheActionsOnlyToAProgrammer) {
  for (const char* name : {"admin", "monteur"}) {
    SCOPED_TRACE(name);
    // A new application for each role, so nothing carries over from the first pass.
    AppFixture f;
    UserManagementScreen* screen = openUsers(f, QString::fromLatin1(name));
    const bool programmer = QLatin1String(name) == QLatin1String("admin");
    const QList<QFrame*> cards = screen->userCards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cardText(cards[0], "userName"), QStringLiteral("admin"));
    EXPECT_EQ(cardText(cards[0], "userRole"), QStringLiteral("Programmierer"));
    EXPECT_EQ(cardText(cards[1], "userName"), QStringLiteral("monteur"));
    EXPECT_EQ(cardText(cards[1], "userRole"), QStringLiteral("Monteur"));
    for (QFrame* card : cards) {
      // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
      EXPECT_EQ(cardButton(card, "changePasswordButton")->isHidden(), !programmer);
      EXPECT_EQ(cardButton(card, "deleteUserButton")->isHidden(), !programmer);
    }
    EXPECT_EQ(screen->addButton()->isHidden(), !programmer);
    EXPECT_EQ(screen->notice()->isHidden(), programmer);
    // The text is the same for both roles. For a programmer the notice is only hidden.
    EXPECT_EQ(screen->notice()->text(),
              QStringLiteral("Monteur-Rolle: Schreibzugriff nur auf freigegebene Variablen."));
  }
}

TEST(UserManagementScreen, AddingAUserShowsItsRecoveryCodeUntilOk) {
  AppFixture f;
  UserManagementScreen* screen = openUsers(f, QStringLiteral("admin"));
  QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  auto* add = openDialog<AddUserDialog>(screen);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->role(), UserRole::technician);
  // Button 1 is the technician and button 0 the programmer, and a new user starts as technician.
  EXPECT_TRUE(add->roleChoice()->button(1)->isChecked());
  EXPECT_FALSE(add->saveButton()->isEnabled());  // name and password are required
  // The spaces are typed on purpose: the dialog title and the card further down must show "Jana"
  // without them.
  QTest::keyClicks(add->nameField(), QStringLiteral("  Jana "));
  EXPECT_FALSE(add->saveButton()->isEnabled());
  // Shown once the name is filled in, to say that the password is what still blocks saving.
  EXPECT_TRUE(add->findChild<QLabel*>(QStringLiteral("passwordFieldReason"))->isVisibleTo(add));
  QTest::keyClicks(add->passwordField(), QStringLiteral("jana-secret"));
  EXPECT_TRUE(add->saveButton()->isEnabled());
  QTest::mouseClick(add->saveButton(), Qt::LeftButton);
  EXPECT_FALSE(add->isVisible());

  // The code dialog follows once the digests are made.
  RecoveryCodeDialog* recovery = nullptr;
  // The assignment is part of the condition, so the search is repeated until the dialog appears
  // and the pointer is then set.
  WAIT_TRUE((recovery = openDialog<RecoveryCodeDialog>(screen)) != nullptr);
  EXPECT_EQ(recovery->windowTitle(), QStringLiteral("Wiederherstellungs-Code — Jana"));
  const QString code = recovery->code();
  EXPECT_EQ(code.size(), 6);
  ASSERT_EQ(screen->userCards().size(), 3);
  EXPECT_EQ(cardText(screen->userCards()[2], "userName"), QStringLiteral("Jana"));
  EXPECT_EQ(cardText(screen->userCards()[2], "userRole"), QStringLiteral("Monteur"));
  EXPECT_TRUE(await(f.ctx()->auth->login(QStringLiteral("Jana"), QStringLiteral("jana-secret"))));
  // The login above used Jana's account, so the fixture's user signs in again before the test goes
  // on.
  f.signIn();

  QTest::mouseClick(recovery->copyButton(), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
  // Esc does not lose the code; only "OK" closes.
  QTest::keyClick(recovery, Qt::Key_Escape);
  EXPECT_TRUE(recovery->isVisible());
  recovery->findChild<QPushButton*>()->click();
  EXPECT_FALSE(recovery->isVisible());
  // The code shown in the dialog has to be the one stored for the account. The lower-case "jana"
  // also shows that the name is matched without regard to case.
  EXPECT_TRUE(
      await(f.ctx()->auth->resetPasswordWithRecovery(QStringLiteral("jana"), code, QStringLiteral("x"))));
}

TEST(UserManagementScreen, AnExistingNameIsRefusedWithAMessage) {
  AppFixture f;
  UserManagementScreen* screen = openUsers(f, QStringLiteral("admin"));
  screen->openAddUser();
  auto* add = openDialog<AddUserDialog>(screen);
  ASSERT_NE(add, nullptr);
  // Differs from the existing "monteur" only in case, which must still count as the same name.
  QTest::keyClicks(add->nameField(), QStringLiteral("MONTEUR"));
  QTest::keyClicks(add->passwordField(), QStringLiteral("pw"));
  // The role is changed as well, so a different role does not make the name acceptable.
  QTest::mouseClick(add->roleChoice()->button(0), Qt::LeftButton);
  EXPECT_EQ(add->role(), UserRole::programmer);
  QTest::mouseClick(add->saveButton(), Qt::LeftButton);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Ein Benutzer mit diesem Namen existiert bereits."));
  // Checked only after the refusal message has arrived. Before that, a missing dialog could just
  // mean that the work was still going on.
  EXPECT_EQ(openDialog<RecoveryCodeDialog>(screen), nullptr);
  EXPECT_EQ(screen->userCards().size(), 2);
}

TEST(UserManagementScreen, ChangePasswordSavesTheNewPassword) {
  AppFixture f;
  UserManagementScreen* screen = openUsers(f, QStringLiteral("admin"));
  QTest::mouseClick(cardButton(screen->userCards()[1], "changePasswordButton"), Qt::LeftButton);
  auto* dialog = openDialog<ChangePasswordDialog>(screen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Passwort ändern — monteur"));
  QTest::keyClicks(dialog->passwordField(), QStringLiteral("neu-123"));
  // Taken before saving, as the wait below ends when the stored hash differs from this one.
  const QString before = f.ctx()->auth->users()[1].hash;
  QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  WAIT_TRUE(f.ctx()->auth->users()[1].hash != before);
  // A changed hash alone would not show which password was stored, so the new one is used to sign
  // in.
  EXPECT_TRUE(await(f.ctx()->auth->login(QStringLiteral("monteur"), QStringLiteral("neu-123"))));
}

TEST(UserManagementScreen, TheLastProgrammerCannotBeDeleted) {
  AppFixture f;
  UserManagementScreen* screen = openUsers(f, QStringLiteral("admin"));
  QTest::mouseClick(cardButton(screen->userCards()[0], "deleteUserButton"), Qt::LeftButton);
  // The refusal comes directly from the click, so nothing has to be waited for.
  EXPECT_EQ(f.window()->currentMessage(),
            QStringLiteral("Der letzte Programmierer kann nicht gelöscht werden."));
  ASSERT_EQ(screen->userCards().size(), 2);
  EXPECT_EQ(cardText(screen->userCards()[0], "userName"), QStringLiteral("admin"));

  // Another account goes at once; its card with it.
  QTest::mouseClick(cardButton(screen->userCards()[1], "deleteUserButton"), Qt::LeftButton);
  // The technician is not protected by the rule, and the account is gone without a wait or a
  // question.
  EXPECT_FALSE(f.ctx()->auth->userExists(QStringLiteral("monteur")));
  ASSERT_EQ(screen->userCards().size(), 1);
  EXPECT_EQ(cardText(screen->userCards()[0], "userName"), QStringLiteral("admin"));
}
