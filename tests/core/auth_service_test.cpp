/*
 * Tests accounts, sign-in, password recovery and their digests against a real store file in a
 * temporary directory. start() opens that file again under a new service, with the environment
 * given as a map, and await() gets the results of the calls that return futures. Where waiting
 * times matter, a local variable serves as the clock, so half a minute passes at once. Each
 * start() destroys the former service and ends the use of references to it. The throttle, the
 * stored form of a user and the digests are also tested on their own.
 */
#include "core/auth/auth_service.h"

#include "core/auth/secret_digest.h"
#include "core/store/key_value_store.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace velmora;
using velmora::testing::await;

namespace {

class AuthServiceTest : public ::testing::Test {
 protected:
  // Opens the store file again, as a restart does, and loads a service over it.
  // Cheap digests unless the test sets the count itself.
  AuthService& start(QHash<QString, QString> environment = {}) {
    // A digest names its own count, so accounts made with 1200 rounds still sign in after a
    // start() with 1000.
    if (!environment.contains("VELMORA_DIGEST_ITERATIONS"))
      environment.insert("VELMORA_DIGEST_ITERATIONS", "1000");
    if (store) store->flush();
    // The service was built on a raw pointer to the store, so it goes before the store is
    // replaced.
    service.reset();
    store = std::make_unique<KeyValueStore>(dir.filePath("store.sqlite3"));
    // The lambda holds its own copy of the map, as it outlives this call. A variable that is not
    // in the map reads as an empty text.
    service = std::make_unique<AuthService>(
        store.get(), [environment](const QString& variable) { return environment.value(variable); });
    service->load();
    return *service;
  }

  QTemporaryDir dir;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<AuthService> service;
};

// Moves the last of six digits on by one, with 9 turning into 0: 482913 becomes 482914. The result
// is certain to be wrong but still has the form of a code. The code must have six digits.
QString wrongCode(const QString& code) {
  QString other = code;
  other[5] = QChar(u'0' + (code[5].digitValue() + 1) % 10);
  return other;
}

}  // namespace

TEST_F(AuthServiceTest, FirstStartMakesDefaultAccountsFromTheEnvironmentOrRandomPasswords) {
  // Setting one of the two passwords covers both sources in one start: the environment for admin,
  // the generator for monteur.
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "Geheim-42"}});

  const auto users = auth.users();
  ASSERT_EQ(users.size(), 2);
  EXPECT_EQ(users[0].name, "admin");
  EXPECT_EQ(users[0].role, UserRole::programmer);
  EXPECT_EQ(users[1].name, "monteur");
  EXPECT_EQ(users[1].role, UserRole::technician);
  // The salt field stays empty because this form of digest carries its salt inside: the count, 32
  // hex digits of salt and 64 of the result, parted by colons.
  for (const StoredUser& user : users) {
    EXPECT_FALSE(user.recoveryHash.has_value());
    EXPECT_TRUE(user.salt.isEmpty());
    EXPECT_TRUE(
        QRegularExpression("^pbkdf2-sha256:1000:[0-9a-f]{32}:[0-9a-f]{64}$").match(user.hash).hasMatch())
        << user.hash.toStdString();
  }

  // Only the password the installation did not set is generated and offered.
  const auto generated = auth.generatedPasswords();
  ASSERT_EQ(generated.size(), 1);
  EXPECT_EQ(generated[0].name, "monteur");
  const QString monteurPassword = generated[0].password;
  // The alphabet leaves out I, O, l, 0 and 1, which are easily mixed up in reading.
  EXPECT_TRUE(QRegularExpression("^[A-HJ-NP-Za-km-z2-9]{16}$").match(monteurPassword).hasMatch());
  EXPECT_TRUE(await(auth.login("admin", "Geheim-42")));
  EXPECT_TRUE(await(auth.login("monteur", monteurPassword)));

  const QString stored = store->getString("users").value_or("");
  EXPECT_FALSE(stored.contains("Geheim-42"));
  EXPECT_FALSE(stored.contains(monteurPassword));
  auth.forgetGeneratedPasswords();
  EXPECT_TRUE(auth.generatedPasswords().isEmpty());

  // A restart reads the accounts back and makes no new passwords.
  AuthService& again = start();
  // No password is set this time, yet none is generated: accounts found in the store take
  // precedence over the environment.
  EXPECT_EQ(again.users().size(), 2);
  EXPECT_TRUE(again.generatedPasswords().isEmpty());
  EXPECT_FALSE(again.currentUser().has_value());
  EXPECT_TRUE(await(again.login("monteur", monteurPassword)));
}

TEST_F(AuthServiceTest, GeneratedPasswordsDifferPerAccount) {
  // An empty variable counts as not set, so both accounts get a generated password.
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", ""}});
  const auto generated = auth.generatedPasswords();
  ASSERT_EQ(generated.size(), 2);
  EXPECT_EQ(generated[0].name, "admin");
  EXPECT_EQ(generated[0].password.size(), 16);
  EXPECT_EQ(generated[1].password.size(), 16);
  EXPECT_NE(generated[0].password, generated[1].password);
  EXPECT_TRUE(await(auth.login("admin", generated[0].password)));
  EXPECT_FALSE(await(auth.login("admin", generated[1].password)));
}

TEST_F(AuthServiceTest, NamesCompareWithoutCaseAndKeepTheirStoredForm) {
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "pw"}, {"VELMORA_MONTEUR_PASSWORD", "pw"}});
  QSignalSpy changed(&auth, &AuthService::changed);

  // Case is ignored in the name but not in the password. Failed attempts must not emit changed()
  // either.
  EXPECT_FALSE(await(auth.login("ADMIN", "PW")));
  EXPECT_FALSE(await(auth.login("nobody", "pw")));
  EXPECT_FALSE(auth.currentUser().has_value());
  EXPECT_EQ(changed.count(), 0);

  // This name has failed once already, but a first failure brings no wait, so the attempt is
  // checked.
  EXPECT_TRUE(await(auth.login("ADMIN", "pw")));
  ASSERT_TRUE(auth.currentUser().has_value());
  EXPECT_EQ(auth.currentUser()->name, "admin");
  EXPECT_EQ(auth.currentUser()->role, UserRole::programmer);
  auth.logout();
  EXPECT_FALSE(auth.currentUser().has_value());
  // One signal for the sign-in and one for the sign-out.
  EXPECT_EQ(changed.count(), 2);

  EXPECT_TRUE(auth.userExists("MonTeur"));
  // A known name in other case, a blank name and an empty password are each refused without a
  // code, and the list stays at two.
  EXPECT_FALSE(await(auth.addUser("Admin", "x", UserRole::technician)).has_value());
  EXPECT_FALSE(await(auth.addUser("  ", "x", UserRole::technician)).has_value());
  EXPECT_FALSE(await(auth.addUser("Erika", "", UserRole::technician)).has_value());
  EXPECT_EQ(auth.users().size(), 2);

  const auto code = await(auth.addUser("Erika", "pw", UserRole::technician));
  ASSERT_TRUE(code.has_value());
  EXPECT_TRUE(QRegularExpression("^[0-9]{6}$").match(*code).hasMatch());
  EXPECT_EQ(auth.users().last().name, "Erika");
  EXPECT_TRUE(await(auth.login("erika", "pw")));
  EXPECT_EQ(auth.currentUser()->name, "Erika");
}

TEST_F(AuthServiceTest, OnlyASignedInProgrammerIsProgrammer) {
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "pw"}, {"VELMORA_MONTEUR_PASSWORD", "pw"}});
  EXPECT_FALSE(auth.isProgrammer());
  ASSERT_TRUE(await(auth.login("monteur", "pw")));
  EXPECT_FALSE(auth.isProgrammer());
  // A sign-in replaces the user who is signed in; no logout is needed between the two.
  ASSERT_TRUE(await(auth.login("admin", "pw")));
  EXPECT_TRUE(auth.isProgrammer());
  auth.logout();
  EXPECT_FALSE(auth.isProgrammer());
}

TEST_F(AuthServiceTest, TheLastProgrammerCannotBeDeleted) {
  AuthService& auth = start();
  EXPECT_FALSE(auth.deleteUser("nobody"));
  EXPECT_FALSE(auth.deleteUser("Admin"));
  ASSERT_TRUE(await(auth.addUser("Chef", "pw", UserRole::programmer)));
  ASSERT_TRUE(await(auth.login("chef", "pw")));

  // With Chef there are two programmers, so admin can go. That makes Chef the last one, who must
  // stay, while monteur is a technician and has no such protection.
  EXPECT_TRUE(auth.deleteUser("ADMIN"));
  EXPECT_FALSE(auth.deleteUser("chef"));
  EXPECT_TRUE(auth.deleteUser("monteur"));
  EXPECT_EQ(auth.users().size(), 1);

  // Deleting one's own account is allowed and does not sign out.
  ASSERT_TRUE(await(auth.addUser("Zweit", "pw", UserRole::programmer)));
  // This works only because Zweit was added as a programmer just before.
  EXPECT_TRUE(auth.deleteUser("chef"));
  EXPECT_EQ(auth.currentUser()->name, "Chef");
  // The deletions must be in the file too: only Zweit comes back.
  EXPECT_EQ(start().users().size(), 1);
}

TEST_F(AuthServiceTest, PasswordChangeAndRecoveryReset) {
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "pw"}});
  const auto code = await(auth.addUser("Erika", "alt", UserRole::technician));
  ASSERT_TRUE(code.has_value());

  EXPECT_FALSE(await(auth.changePassword("nobody", "neu")));
  EXPECT_FALSE(await(auth.changePassword("erika", "")));
  EXPECT_TRUE(await(auth.changePassword("ERIKA", "neu")));
  EXPECT_FALSE(await(auth.login("Erika", "alt")));
  EXPECT_TRUE(await(auth.login("Erika", "neu")));

  // The code given at creation still works after a password change.
  EXPECT_FALSE(await(auth.resetPasswordWithRecovery("Erika", wrongCode(*code), "frisch")));
  // The right code with an empty password is refused without being spent. Nor may it count as a
  // wrong guess: a second failure would make the name wait a second, and the reset below would be
  // refused.
  EXPECT_FALSE(await(auth.resetPasswordWithRecovery("Erika", *code, "")));
  const auto next = await(auth.resetPasswordWithRecovery("erika", *code, "frisch"));
  ASSERT_TRUE(next.has_value());
  EXPECT_TRUE(QRegularExpression("^[0-9]{6}$").match(*next).hasMatch());
  EXPECT_TRUE(await(auth.login("Erika", "frisch")));
  EXPECT_FALSE(await(auth.login("Erika", "neu")));

  // After a restart the old code is spent and the new one works.
  AuthService& again = start();
  // Two random codes can be equal by chance, and then the old one would rightly work, so the check
  // is left out in that case.
  if (*code != *next) {
    EXPECT_FALSE(await(again.resetPasswordWithRecovery("Erika", *code, "x")).has_value());
  }
  EXPECT_TRUE(await(again.resetPasswordWithRecovery("Erika", *next, "zuletzt")).has_value());
  EXPECT_TRUE(await(again.login("Erika", "zuletzt")));

  // Default accounts have no recovery code.
  for (const QString& code : {QString("000000"), QString("123456"), QString()})
    EXPECT_FALSE(await(again.resetPasswordWithRecovery("admin", code, "x")).has_value());
  // The refused resets above do not delay this sign-in, as codes and passwords are throttled
  // apart.
  EXPECT_TRUE(await(again.login("admin", "pw")));

  const QString stored = store->getString("users").value_or("");
  // The quotes make the search look for a whole JSON text, since a bare "pw" could also be part of
  // something else.
  for (const QString secret : {"pw", "alt", "neu", "frisch", "zuletzt"}) {
    EXPECT_FALSE(stored.contains(QStringLiteral("\"%1\"").arg(secret))) << secret.toStdString();
    for (const StoredUser& user : again.users()) EXPECT_NE(user.hash, secret);
  }
}

TEST_F(AuthServiceTest, UnreadableUserListIsKeptUntilTheNextChange) {
  // The texts fail at different depths: no JSON at all, an object in place of the list, an item
  // that is no object, and fields of the wrong type.
  const QString texts[] = {"kein JSON", "{\"n\":\"admin\"}", "[1]", "[{\"n\":5}]", "[{\"rc\":true}]"};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    // This start provides the store into which the text is planted; the next one has to read it.
    start();
    store->setString("users", text);
    AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "pw"}});

    EXPECT_EQ(auth.unreadableKeys(), QStringList{"users"});
    ASSERT_EQ(auth.users().size(), 2);
    // The default accounts exist in memory so that signing in stays possible, while the store
    // keeps the unreadable text.
    EXPECT_TRUE(await(auth.login("admin", "pw")));
    EXPECT_EQ(auth.generatedPasswords().size(), 1);
    EXPECT_EQ(store->getString("users"), text);
    EXPECT_EQ(start().unreadableKeys(), QStringList{"users"});
    EXPECT_EQ(store->getString("users"), text);

    // The call goes through service because the start() above has destroyed what auth refers to.
    // The change writes the whole list over the old text: two default accounts and Erika make
    // three.
    ASSERT_TRUE(await(service->addUser("Erika", "pw", UserRole::technician)));
    EXPECT_TRUE(service->unreadableKeys().isEmpty());
    AuthService& after = start();
    EXPECT_TRUE(after.unreadableKeys().isEmpty());
    EXPECT_EQ(after.users().size(), 3);
    // Without the key the next round begins with no stored accounts.
    store->remove("users");
  }

  // A number where the text belongs.
  start();
  // The key is there but holds another kind of value, which must be reported as unreadable and
  // kept, not taken for a missing list.
  store->setInt("users", 7);
  EXPECT_EQ(start().unreadableKeys(), QStringList{"users"});
  EXPECT_EQ(store->getInt("users"), 7);
}

TEST(SignInThrottle, RepeatedFailuresWaitLongerUpToHalfAMinutePerName) {
  qint64 now = 0;
  SignInThrottle throttle([&now] { return now; });
  // Failure n waits this long; the first costs nothing.
  const qint64 waits[] = {0, 1000, 2000, 4000, 8000, 16000, 30000, 30000};
  // The wait doubles from 1000 ms on; after 16000 it would be 32000, but it is held at 30000.
  for (const qint64 wait : waits) {
    throttle.recordFailure("admin");
    EXPECT_EQ(throttle.waitMs("ADMIN"), wait);
    EXPECT_EQ(throttle.waitMs("monteur"), 0);  // names wait on their own
    // Moving the clock by exactly the wait frees the name, yet its failures stay counted, so the
    // next wait is longer.
    now += wait;
    EXPECT_EQ(throttle.waitMs("admin"), 0);
  }
  now -= 1;  // the countdown runs down with the clock
  throttle.recordFailure("admin");
  // The failure came with 1 ms of the former wait left. It starts a full 30000 instead of adding
  // to the rest, so 29999 later 1 ms remains.
  now += 29999;
  EXPECT_EQ(throttle.waitMs("admin"), 1);
  throttle.recordSuccess("Admin");
  EXPECT_EQ(throttle.waitMs("admin"), 0);
  throttle.recordFailure("admin");
  EXPECT_EQ(throttle.waitMs("admin"), 0);  // a success starts the count afresh
}

TEST_F(AuthServiceTest, AWaitingNameIsRefusedEvenWithTheRightPassword) {
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "Geheim-42"}});
  qint64 now = 0;
  auth.setThrottleClock([&now] { return now; });
  // The first failure costs nothing, so it takes two to make the name wait.
  EXPECT_FALSE(await(auth.login("admin", "wrong")));
  EXPECT_FALSE(await(auth.login("admin", "wrong")));
  EXPECT_EQ(auth.signInWaitMs("admin"), 1000);
  EXPECT_FALSE(await(auth.login("admin", "Geheim-42")));
  EXPECT_FALSE(auth.currentUser());
  EXPECT_EQ(auth.signInWaitMs("admin"), 1000);     // a refused try does not count as a failure
  EXPECT_FALSE(await(auth.login("nobody", "x")));  // unknown names wait alike, so they tell nothing
  EXPECT_FALSE(await(auth.login("nobody", "x")));
  EXPECT_EQ(auth.signInWaitMs("nobody"), 1000);
  now += 1000;
  // At the very end of the wait the password is checked again, and success clears the count.
  EXPECT_TRUE(await(auth.login("admin", "Geheim-42")));
  EXPECT_EQ(auth.signInWaitMs("admin"), 0);
}

TEST(StoredUser, ReadsDefaultsAndWritesRecoveryOnlyWhenPresent) {
  const auto user = StoredUser::fromJson(nlohmann::ordered_json::parse(R"({"n":"Erika","r":"chef"})"));
  // "chef" is not a known role, and an unknown one reads as technician, the role without
  // programmer rights.
  EXPECT_EQ(user.role, UserRole::technician);
  EXPECT_TRUE(user.hash.isEmpty());
  EXPECT_FALSE(user.recoveryHash.has_value());
  EXPECT_EQ(user.toJson().dump(), R"({"n":"Erika","r":"technician","h":"","s":""})");

  StoredUser withCode{"Chef", UserRole::programmer, "h1", "s1", QString("r1")};
  // The code's digest appears as "rc" at the end; without one the key is left out, not written as
  // null.
  EXPECT_EQ(withCode.toJson().dump(), R"({"n":"Chef","r":"programmer","h":"h1","s":"s1","rc":"r1"})");
  EXPECT_EQ(StoredUser::fromJson(withCode.toJson()).recoveryHash, "r1");
  EXPECT_THROW(StoredUser::fromJson(nlohmann::ordered_json::parse(R"({"r":1})")), std::runtime_error);
}

TEST_F(AuthServiceTest, RecoveryCodesWaitLongerAfterEachWrongGuessPerName) {
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "pw"}});
  qint64 now = 0;
  auth.setThrottleClock([&now] { return now; });
  const auto code = await(auth.addUser("Erika", "alt", UserRole::technician));
  ASSERT_TRUE(code);

  const qint64 waits[] = {0, 1000, 2000, 4000};
  for (const qint64 wait : waits) {
    // Lets the wait of the round before run out. A try during a wait is refused without being
    // counted, and the waits would stop growing.
    now += auth.resetWaitMs("erika");
    EXPECT_FALSE(await(auth.resetPasswordWithRecovery("erika", wrongCode(*code), "neu")));
    EXPECT_EQ(auth.resetWaitMs("ERIKA"), wait);
  }
  EXPECT_EQ(auth.signInWaitMs("erika"), 0);  // a sign-in is not held up by wrong codes
  // While the name waits even the right code is refused, and the refusal does not count.
  EXPECT_FALSE(await(auth.resetPasswordWithRecovery("erika", *code, "neu")));
  EXPECT_EQ(auth.resetWaitMs("erika"), 4000);
  // Unknown names and accounts without a code wait alike, so a guess tells nothing.
  for (const char* name : {"nobody", "admin"}) {
    EXPECT_FALSE(await(auth.resetPasswordWithRecovery(name, "123456", "neu")));
    // The second wrong code brings the first wait, as it does for an account that has a code.
    EXPECT_FALSE(await(auth.resetPasswordWithRecovery(name, "123456", "neu")));
    EXPECT_EQ(auth.resetWaitMs(name), 1000) << name;
  }
  // Erika's last wrong code set a wait of 4000, and the refused try in between did not lengthen
  // it.
  now += 4000;
  EXPECT_TRUE(await(auth.resetPasswordWithRecovery("erika", *code, "neu")));
  EXPECT_EQ(auth.resetWaitMs("erika"), 0);
  EXPECT_TRUE(await(auth.login("erika", "neu")));
}

TEST_F(AuthServiceTest, ASecondAttemptOfANameWhileOneIsCheckedIsRefused) {
  AuthService& auth = start({{"VELMORA_ADMIN_PASSWORD", "pw"}});
  // The future is not awaited yet, so this check is still open when the next attempt arrives. The
  // other spelling shows that both count as one name.
  const QFuture<bool> first = auth.login("admin", "wrong");
  EXPECT_FALSE(await(auth.login("ADMIN", "pw")));  // refused at once, without a check
  EXPECT_FALSE(await(first));
  // Only the first attempt counts as a failure. Had the refused one counted too, the name would
  // now wait a second.
  EXPECT_TRUE(await(auth.login("admin", "pw")));
}

// Accounts of earlier versions: one round of SHA-256 over the account's salt and the secret.
TEST_F(AuthServiceTest, EarlierDigestsStillSignInAndMoveToTheNewFormWhenTheSecretIsKnown) {
  const QString salt = "00112233445566778899aabbccddeeff";
  const auto sha = [&](const QString& secret) {
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + secret).toUtf8(), QCryptographicHash::Sha256).toHex());
  };
  start();
  // "%2" appears twice because one salt serves both accounts, and for Erika both the password and
  // the recovery code.
  store->setString("users", QStringLiteral(R"([{"n":"admin","r":"programmer","h":"%1","s":"%2"},)"
                                           R"({"n":"Erika","r":"technician","h":"%3","s":"%2","rc":"%4"}])")
                                .arg(sha("pw"), salt, sha("alt"), sha("482913")));
  // A count unlike the usual 1000 lets the pattern prove that new digests use the configured one.
  AuthService& auth = start({{"VELMORA_DIGEST_ITERATIONS", "1200"}});
  const QRegularExpression newForm("^pbkdf2-sha256:1200:[0-9a-f]{32}:[0-9a-f]{64}$");

  EXPECT_FALSE(await(auth.login("admin", "PW")));
  EXPECT_EQ(auth.users()[0].hash, sha("pw"));  // a failure changes nothing
  // A successful sign-in is when the plain password is at hand, so the digest is made anew then.
  // The admin account has no recovery digest, so its old salt goes at once.
  EXPECT_TRUE(await(auth.login("admin", "pw")));
  EXPECT_TRUE(newForm.match(auth.users()[0].hash).hasMatch()) << auth.users()[0].hash.toStdString();
  EXPECT_TRUE(auth.users()[0].salt.isEmpty());

  // The password moves on its own; the old salt stays while the recovery digest still needs it.
  EXPECT_TRUE(await(auth.login("erika", "alt")));
  StoredUser erika = auth.users()[1];
  EXPECT_TRUE(newForm.match(erika.hash).hasMatch());
  EXPECT_EQ(erika.salt, salt);
  EXPECT_EQ(erika.recoveryHash, sha("482913"));

  // A restart reads the new form back; the earlier recovery code still resets, and then nothing
  // of the earlier form is left.
  AuthService& again = start();
  EXPECT_TRUE(await(again.login("admin", "pw")));
  // The reset replaces the password digest and the recovery digest together, so nothing needs the
  // old salt any longer.
  const auto next = await(again.resetPasswordWithRecovery("Erika", "482913", "neu"));
  ASSERT_TRUE(next);
  erika = again.users()[1];
  EXPECT_TRUE(erika.salt.isEmpty());
  // The count is 1000 here because this start() ran with the default again.
  EXPECT_TRUE(QRegularExpression("^pbkdf2-sha256:1000:").match(*erika.recoveryHash).hasMatch());
  EXPECT_TRUE(await(again.login("erika", "neu")));
  EXPECT_TRUE(await(again.resetPasswordWithRecovery("erika", *next, "neuer")));
}

TEST(SecretDigest, ChecksOnlyTheSecretItWasMadeOfAndRefusesDamagedDigests) {
  const QString digest = SecretDigest::make("Geheim-42", 1000);
  EXPECT_TRUE(SecretDigest::check(digest, "Geheim-42", {}));
  EXPECT_FALSE(SecretDigest::check(digest, "geheim-42", {}));
  EXPECT_NE(SecretDigest::make("Geheim-42", 1000), digest);  // a salt of its own each time
  EXPECT_FALSE(SecretDigest::isLegacy(digest));
  // Well formed, but it names one round more than were used, so the computed result differs from
  // the stored one.
  QString otherCount = digest;
  otherCount.replace(":1000:", ":1001:");
  const QString damaged[] = {"",
                             "pbkdf2-sha256",
                             otherCount,
                             QString(digest).replace(":1000:", ":0:"),
                             QString(digest).replace(":1000:", ":99999999999:"),
                             digest.chopped(2),
                             QString(digest).replace("pbkdf2-sha256", "pbkdf2-sha1"),
                             QString(digest).toUpper()};
  // The list covers empty and shortened texts, a count that is wrong, zero or beyond 32 bits,
  // another algorithm name and upper case. Each must give false, not throw.
  for (const QString& stored : damaged)
    EXPECT_FALSE(SecretDigest::check(stored, "Geheim-42", {})) << stored.toStdString();
  // Not even the empty secret may match the decoy.
  EXPECT_FALSE(SecretDigest::check(SecretDigest::decoy(1000), "", {}));
}
