#pragma once

#include "core/auth/sign_in_throttle.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace velmora {

class KeyValueStore;

enum class UserRole { programmer, technician };

QString userRoleName(UserRole role);
std::optional<UserRole> userRoleFromName(const QString& name);

// The signed-in user.
struct AppUser {
  QString name;
  UserRole role = UserRole::technician;
};

// One account as kept under "users". The digests are in the form SecretDigest makes; the salt
// is needed only while a digest of the earlier single-round form remains, and is empty after.
struct StoredUser {
  QString name;  // as entered, case kept
  UserRole role = UserRole::technician;
  QString hash;  // digest of the password
  QString salt;  // salt of the earlier digests, lower-case hexadecimal
  std::optional<QString> recoveryHash;

  // Throws std::runtime_error on a value of the wrong JSON type; an unknown role reads as technician.
  static StoredUser fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

// A password made at the first start because the installation did not set one.
struct InitialPassword {
  QString name;
  QString password;
};

// The local accounts and the signed-in user. Passwords and recovery codes are kept only as
// PBKDF2 digests (SecretDigest). User names are compared by their lower-case forms.
//
// Checking or making a digest is slow on purpose (about 100 ms), so every operation that does
// runs it on a worker and returns a future that finishes on the UI thread, after the accounts
// changed; continue with future.then(context, ...). While one sign-in or one reset of a name is
// being checked, a further one of that name is refused, and both go through a growing wait per
// name after repeated failures. The iteration count of new digests is the installation setting
// VELMORA_DIGEST_ITERATIONS (default SecretDigest::kDefaultIterations).
//
// The initial passwords of the default accounts "admin" and "monteur" come from the environment
// variables VELMORA_ADMIN_PASSWORD and VELMORA_MONTEUR_PASSWORD; when one is unset or empty, a random
// password is made and offered through generatedPasswords() so the screen can show it once. They are
// never logged and never stored in the clear.
class AuthService : public QObject {
  Q_OBJECT
 public:
  // Gives the value of an environment variable, or an empty text when it is unset.
  using EnvironmentLookup = std::function<QString(const QString& variable)>;

  static constexpr int kGeneratedPasswordLength = 16;

  // Without a lookup the process environment is read.
  explicit AuthService(KeyValueStore* store, EnvironmentLookup environment = {}, QObject* parent = nullptr);

  // Reads "users"; makes the default accounts when there are none (their two digests are made
  // here, once, at the first start). A stored text that cannot be
  // read is left untouched until the list next changes; the defaults then live in memory only and
  // unreadableKeys() names the key.
  void load();

  QList<StoredUser> users() const { return m_users; }
  std::optional<AppUser> currentUser() const { return m_currentUser; }
  // True while the signed-in user has the role programmer; false while nobody is signed in.
  bool isProgrammer() const { return m_currentUser && m_currentUser->role == UserRole::programmer; }
  QStringList unreadableKeys() const { return m_unreadableKeys; }
  QList<InitialPassword> generatedPasswords() const { return m_generatedPasswords; }
  void forgetGeneratedPasswords();

  bool userExists(const QString& name) const;
  // The account of the name with its stored name and role, or nothing.
  std::optional<AppUser> account(const QString& name) const;
  // What the audit log records of the name of an attempt: the name when an account has it, else
  // "unknown user" and the machine, so a password typed into the name field stays out of the log.
  QString auditName(const QString& name) const;
  // The caller trims the name; the password is taken exactly as typed. Refused without a look at
  // the password while the name must still wait after repeated failures or is being checked. An
  // account whose password digest is of the earlier form moves to the new one.
  QFuture<bool> login(const QString& name, const QString& password);
  // How long the name must wait before its next sign-in; 0 when it may try now.
  qint64 signInWaitMs(const QString& name) const { return m_signIns.waitMs(name); }
  // How long the name must wait before its next recovery reset; 0 when it may try now.
  qint64 resetWaitMs(const QString& name) const { return m_resets.waitMs(name); }
  // For tests: the clock the waits are measured on.
  void setThrottleClock(const SignInThrottle::Clock& clock);
  void logout();
  // Gives the recovery code to show once, or nothing when refused.
  QFuture<std::optional<QString>> addUser(const QString& name, const QString& password, UserRole role);
  // Refused when it would remove the last programmer.
  bool deleteUser(const QString& name);
  QFuture<bool> changePassword(const QString& name, const QString& newPassword);
  // Gives the new recovery code, or nothing when the account, its recovery digest or the code
  // does not fit, or the new password is empty. Failures count towards the name's wait like
  // failed sign-ins do.
  QFuture<std::optional<QString>> resetPasswordWithRecovery(const QString& name, const QString& recoveryCode,
                                                            const QString& newPassword);

 Q_SIGNALS:
  void changed();

 private:
  int indexOf(const QString& name) const;
  // The account of the name, or nothing once it was deleted or its digests changed meanwhile.
  StoredUser* unchanged(const StoredUser& before);
  void createDefaultAccounts();
  QString initialPassword(const QString& variable, const QString& account);
  void save();

  KeyValueStore* m_store;
  EnvironmentLookup m_environment;
  QList<StoredUser> m_users;
  std::optional<AppUser> m_currentUser;
  QStringList m_unreadableKeys;
  QList<InitialPassword> m_generatedPasswords;
  int m_iterations;
  QString m_decoy;  // checked in place of an unknown account's digest
  SignInThrottle m_signIns;
  SignInThrottle m_resets;
  QSet<QString> m_checking;  // "login:" or "reset:" and the lower-case name
};

}  // namespace velmora
