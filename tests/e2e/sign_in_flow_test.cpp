// The sign-in gate as a user meets it: first start, sign-in, failure, language switch, logout.

#include "core/store/key_value_store.h"
#include "support/app_fixture.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/tile_card.h"
#include "ui/screens/login/initial_passwords_dialog.h"
#include "ui/screens/login/login_screen.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// The cast gives null while another screen is current, so these two helpers also tell which screen
// is up, and a wait can poll them until the change has happened.
LoginScreen* loginScreen(AppFixture& f) {
  return qobject_cast<LoginScreen*>(f.window()->currentScreen());
}
HomeScreen* homeScreen(AppFixture& f) {
  return qobject_cast<HomeScreen*>(f.window()->currentScreen());
}

// Each field is emptied first because key clicks add to what is already there, and the name field
// can come prefilled. Return in the password field submits, so the button is not needed.
void typeAndSubmit(LoginScreen* login, const QString& name, const QString& password) {
  login->nameField()->clear();
  QTest::keyClicks(login->nameField(), name);
  login->passwordField()->clear();
  QTest::keyClicks(login->passwordField(), password);
  QTest::keyClick(login->passwordField(), Qt::Key_Return);
}

}  // namespace

TEST(SignInFlow, FirstStartShowsTheGeneratedPasswordsOnceAndTheyWork) {
  // False removes both password variables from the environment, which makes the first start
  // generate the passwords.
  AppFixture f(false);
  f.window()->show();
  LoginScreen* login = loginScreen(f);
  ASSERT_NE(login, nullptr);
  InitialPasswordsDialog* dialog = nullptr;
  // The assignment sits inside the polled condition, so `dialog` holds the found dialog once the
  // wait ends.
  WAIT_TRUE((dialog = login->findChild<InitialPasswordsDialog*>()) != nullptr);
  auto* adminPassword = dialog->findChild<QLabel*>(QStringLiteral("password_admin"));
  ASSERT_NE(adminPassword, nullptr);
  const QString password = adminPassword->text();
  EXPECT_EQ(password.size(), 16);
  // Shown once: the service no longer holds it, and the store never held it.
  EXPECT_TRUE(f.ctx()->auth->generatedPasswords().isEmpty());
  EXPECT_FALSE(f.ctx()->store->getString(QStringLiteral("users"))->contains(password));
  dialog->accept();

  // Signing in with the text read from the label proves that the password shown is the one the
  // account was given.
  typeAndSubmit(login, QStringLiteral("admin"), password);
  WAIT_TRUE(homeScreen(f) != nullptr);
}

TEST(SignInFlow, FailedThenSuccessfulSignInAreAudited) {
  AppFixture f;
  f.window()->show();
  LoginScreen* login = loginScreen(f);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->nameField()->text(), QStringLiteral("admin"));
  EXPECT_EQ(login->titleLines().first(), QStringLiteral("Velmora — Anmeldung"));

  // The password is checked in the background while the button says so.
  typeAndSubmit(login, QStringLiteral("  admin "), QStringLiteral("wrong"));
  // These two checks must come before any wait: a wait runs the event loop, in which the answer
  // could arrive and enable the button again.
  EXPECT_FALSE(login->signInButton()->isEnabled());
  EXPECT_EQ(login->signInButton()->text(), QStringLiteral("Anmeldung läuft…"));
  WAIT_TRUE(login->failureShown());
  EXPECT_EQ(login->signInButton()->text(), QStringLiteral("Anmelden"));
  // The same screen object is still current, so a failure neither leaves the sign-in screen nor
  // builds a new one.
  EXPECT_EQ(loginScreen(f), login);
  auto entries = f.ctx()->actionLog->entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].action, QStringLiteral("login_failed"));
  // The name was typed as "  admin " and is logged trimmed. The user is a dash because nobody is
  // signed in yet.
  EXPECT_EQ(entries[0].detail, QStringLiteral("admin"));
  EXPECT_EQ(entries[0].user, QStringLiteral("—"));

  // A name nobody has may be a password typed into the wrong field: it is not written down.
  typeAndSubmit(login, QStringLiteral("Sommer2026!"), QStringLiteral("admin"));
  // The wait is for the second entry, since failureShown() already became true with the first
  // attempt. The newest entry comes first, so entries[0] is this attempt.
  WAIT_EQ(f.ctx()->actionLog->entries().size(), 2);
  entries = f.ctx()->actionLog->entries();
  EXPECT_EQ(entries[0].action, QStringLiteral("login_failed"));
  EXPECT_TRUE(entries[0].detail.startsWith(QStringLiteral("unknown user (")));
  EXPECT_TRUE(entries[0].detail.contains(QSysInfo::machineHostName()));
  EXPECT_FALSE(entries[0].detail.contains(QStringLiteral("Sommer2026!")));

  // Blanks around the name are trimmed; the password is taken exactly as typed.
  typeAndSubmit(login, QStringLiteral("  ADMIN "), QString::fromLatin1(velmora::testing::kAdminPassword));
  WAIT_TRUE(homeScreen(f) != nullptr);
  entries = f.ctx()->actionLog->entries();
  EXPECT_EQ(entries[0].action, QStringLiteral("login"));
  // "  ADMIN " signs in the account "admin": upper and lower case do not matter in the name, and
  // the log carries the account's own spelling.
  EXPECT_EQ(entries[0].user, QStringLiteral("admin"));
}

TEST(SignInFlow, LanguageAndTextScaleChangeOpenScreensAtOnce) {
  AppFixture f;
  // This signs in through the service, without the sign-in screen, and the home screen must be
  // current as soon as the window is shown.
  f.signIn();
  f.window()->show();
  HomeScreen* home = homeScreen(f);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->tile(QStringLiteral("connection"))->caption(), QStringLiteral("Verbindung"));
  EXPECT_EQ(home->connectionText(), QStringLiteral("Getrennt"));

  // Qt delivers the change of language to every widget in the next turn of the event loop.
  f.ctx()->settings->setLocale(QStringLiteral("en"));
  WAIT_EQ(home->tile(QStringLiteral("connection"))->caption(), QStringLiteral("Connection"));
  EXPECT_EQ(home->connectionText(), QStringLiteral("Disconnected"));
  EXPECT_EQ(home->titleLines().first(), QStringLiteral("Velmora — Home"));
  EXPECT_EQ(home->titleLines().last(), QStringLiteral("User: admin (Programmer)"));

  // The icon belongs to no window, yet it must follow the scale at once, without a turn of the
  // event loop: 24 × 1.5 = 36.
  IconLabel icon(QStringLiteral("link"), Qt::white, 24);
  EXPECT_EQ(icon.pixelSize(), 24);
  // Measured after the switch to English, so both widths are for the same caption and only the
  // scale can make them differ.
  const QSize before = home->tile(QStringLiteral("connection"))->sizeHint();
  f.ctx()->settings->setUiScale(1.5);
  EXPECT_EQ(icon.pixelSize(), 36);
  EXPECT_GT(home->tile(QStringLiteral("connection"))->sizeHint().width(), before.width());

  f.ctx()->settings->setLocale(QStringLiteral("de"));
  WAIT_EQ(home->tile(QStringLiteral("connection"))->caption(), QStringLiteral("Verbindung"));
  // The free-standing icon shows that the scale reaches beyond this application's window, so it is
  // set back to 1.0 for whatever runs later in the process.
  f.ctx()->settings->setUiScale(1.0);
}

TEST(SignInFlow, LogoutReturnsToTheLoginScreenAndIsAudited) {
  AppFixture f;
  f.signIn(QStringLiteral("monteur"));
  f.window()->show();
  HomeScreen* home = homeScreen(f);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->titleLines().last(), QStringLiteral("Benutzer: monteur (Monteur)"));
  auto* logout = home->findChild<QToolButton*>(QStringLiteral("logoutButton"));
  ASSERT_NE(logout, nullptr);
  QTest::mouseClick(logout, Qt::LeftButton);
  WAIT_TRUE(loginScreen(f) != nullptr);
  EXPECT_FALSE(f.ctx()->auth->currentUser().has_value());
  const auto entries = f.ctx()->actionLog->entries();
  ASSERT_FALSE(entries.isEmpty());
  // The newest entry is checked rather than the number of entries, so others written earlier in
  // the session do not matter.
  EXPECT_EQ(entries[0].action, QStringLiteral("logout"));
  // Nobody is signed in by now, yet the entry must name who left. The role is logged as
  // "Technician" although the German title shows "Monteur".
  EXPECT_EQ(entries[0].user, QStringLiteral("monteur"));
  EXPECT_EQ(entries[0].role, QStringLiteral("Technician"));
}

TEST(SignInFlow, TheLoginScreenNamesStoredDataThatCannotBeReadOnceItIsIn) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
  {
    // Neither value parses as JSON: one is plain words, the other an array cut short. The inner
    // scope closes the store before the application opens the same file.
    KeyValueStore store(path);
    store.setString(QStringLiteral("faults"), QStringLiteral("not json"));
    store.setString(QStringLiteral("action_log"), QStringLiteral("[{"));
  }
  qputenv("VELMORA_ADMIN_PASSWORD", velmora::testing::kAdminPassword);
  qputenv("VELMORA_MONTEUR_PASSWORD", velmora::testing::kMonteurPassword);
  // AppFixture does not fit here, because it returns only after the settings and the action log
  // are loaded, while this test needs the window from before that.
  Application app(path);
  MainWindow* window = app.window();  // built before the stored lists are in
  auto* login = qobject_cast<LoginScreen*>(window->currentScreen());
  ASSERT_NE(login, nullptr);
  auto* notice = login->findChild<QLabel*>(QStringLiteral("unreadableNotice"));
  ASSERT_NE(notice, nullptr);
  // The label exists from the start and gets its text once loading has failed. Only the end is
  // compared, so the wording before the keys is free to change.
  WAIT_TRUE(notice->text().endsWith(QStringLiteral(": faults, action_log")));
  EXPECT_FALSE(notice->isHidden());
}
