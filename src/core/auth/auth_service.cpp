/*
 * Keeps the user accounts, signs users in, and sets or resets passwords. m_users is the working
 * list, and save() writes all of it to the store under one key. The digests are computed on the
 * thread pool from copies; the continuation given to then(this, …) runs on this object's thread,
 * and only there is m_users changed. The list may change while a digest is computed, so each
 * continuation looks the account up again before it writes. load() comes first: until then there
 * are no accounts at all.
 */
#include "core/auth/auth_service.h"

#include "core/auth/secret_digest.h"
#include "core/store/key_value_store.h"

#include <QRandomGenerator>
#include <QSysInfo>
#include <QtConcurrent>
#include <QtDebug>

#include <stdexcept>

namespace velmora {

namespace {

const QString kUsersKey = QStringLiteral("users");

// A missing or null field reads as empty text. A value of another type throws, which makes load()
// treat the whole list as unreadable rather than drop one user.
QString textAt(const nlohmann::ordered_json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("user field \"") + key + "\" is not a text");
  return QString::fromStdString(it->get<std::string>());
}

// Each character drawn independently from the secure source.
QString randomText(QStringView alphabet, int length) {
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i)
    text += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
  return text;
}

QString newRecoveryCode() {
  // Kept as text and not as a number, so leading zeros count: "004217" is a full code.
  return randomText(u"0123456789", 6);
}

// Letters and digits without the look-alikes 0, O, 1, l and I.
QString newPassword() {
  return randomText(u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789",
                    AuthService::kGeneratedPasswordLength);
}

// The earlier form salted both digests with the account's salt; once neither needs it, it goes.
void dropUnusedSalt(StoredUser& user) {
  // Both digests have to be of the new form. After a password change, an account whose recovery
  // digest is still of the earlier form keeps its salt, because checking the recovery code needs
  // it.
  if (!SecretDigest::isLegacy(user.hash) &&
      !(user.recoveryHash && SecretDigest::isLegacy(*user.recoveryHash)))
    user.salt.clear();
}

// Names differ by more than case: "Admin" and "admin" are one account. The keys in m_checking are
// lowered in the same way.
bool sameName(const QString& a, const QString& b) {
  return a.toLower() == b.toLower();
}

QList<StoredUser> decodeUsers(const QString& text) {
  const auto json = nlohmann::ordered_json::parse(text.toStdString());
  if (!json.is_array()) throw std::runtime_error("the stored users are not a JSON array");
  QList<StoredUser> users;
  for (const auto& element : json) users.append(StoredUser::fromJson(element));
  return users;
}

}  // namespace

QString userRoleName(UserRole role) {
  // These words are stored with each user and read back by userRoleFromName(); both functions have
  // to change together.
  return role == UserRole::programmer ? QStringLiteral("programmer") : QStringLiteral("technician");
}

std::optional<UserRole> userRoleFromName(const QString& name) {
  if (name == u"programmer") return UserRole::programmer;
  if (name == u"technician") return UserRole::technician;
  return std::nullopt;
}

StoredUser StoredUser::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("a stored user is not a JSON object");
  StoredUser user;
  user.name = textAt(json, "n");
  // An unknown or missing role becomes technician, so a damaged field never gives programmer
  // rights.
  user.role = userRoleFromName(textAt(json, "r")).value_or(UserRole::technician);
  user.hash = textAt(json, "h");
  user.salt = textAt(json, "s");
  // An absent code stays nullopt, which is not the same as an empty text:
  // resetPasswordWithRecovery() takes nullopt as an account that has no code.
  if (const auto it = json.find("rc"); it != json.end() && !it->is_null())
    user.recoveryHash = textAt(json, "rc");
  return user;
}

nlohmann::ordered_json StoredUser::toJson() const {
  nlohmann::ordered_json json;
  json["n"] = name.toStdString();
  json["r"] = userRoleName(role).toStdString();
  json["h"] = hash.toStdString();
  json["s"] = salt.toStdString();
  if (recoveryHash) json["rc"] = recoveryHash->toStdString();
  return json;
}

AuthService::AuthService(KeyValueStore* store, EnvironmentLookup environment, QObject* parent)
    : QObject(parent), m_store(store), m_environment(std::move(environment)) {
  // Without a lookup from the caller, the variables come from the process environment.
  if (!m_environment)
    m_environment = [](const QString& variable) { return qEnvironmentVariable(qPrintable(variable)); };
  bool set = false;
  const int iterations = m_environment(QStringLiteral("VELMORA_DIGEST_ITERATIONS")).toInt(&set);
  // A variable that is missing or not a number leaves set false and gives the default. A number
  // below the minimum is raised to it, so "1" gives kMinIterations.
  m_iterations = set ? std::max(iterations, SecretDigest::kMinIterations) : SecretDigest::kDefaultIterations;
  // Made with the same iteration count as real digests, so a check against it takes as long;
  // m_iterations must be set before this line.
  m_decoy = SecretDigest::decoy(m_iterations);
}

// Both throttles are replaced, so failures counted so far are forgotten.
void AuthService::setThrottleClock(const SignInThrottle::Clock& clock) {
  m_signIns = SignInThrottle(clock);
  m_resets = SignInThrottle(clock);
}

void AuthService::load() {
  m_users.clear();
  m_unreadableKeys.clear();
  m_generatedPasswords.clear();
  // Stays false when the key holds something that could not be read, and then keeps the default
  // accounts below from overwriting it.
  bool readable = true;
  if (const auto text = m_store->getString(kUsersKey)) {
    try {
      m_users = decodeUsers(*text);
    } catch (const std::exception& e) {
      qWarning("The stored user list cannot be read and is kept unchanged: %s", e.what());
      m_users.clear();
      m_unreadableKeys.append(kUsersKey);
      readable = false;
    }
  } else if (m_store->contains(kUsersKey)) {  // a number where the text should be
    m_unreadableKeys.append(kUsersKey);
    readable = false;
  }
  // Also true for a stored empty array. After an unreadable list the defaults exist in memory
  // only, until a later change calls save().
  if (m_users.isEmpty()) {
    createDefaultAccounts();
    if (readable) save();
  }
  Q_EMIT changed();
}

void AuthService::createDefaultAccounts() {
  const struct {
    QString name;
    UserRole role;
    QString variable;
  } defaults[] = {
      {QStringLiteral("admin"), UserRole::programmer, QStringLiteral("VELMORA_ADMIN_PASSWORD")},
      {QStringLiteral("monteur"), UserRole::technician, QStringLiteral("VELMORA_MONTEUR_PASSWORD")}};
  // These accounts get no recovery digest, so resetPasswordWithRecovery() turns them down; their
  // password is changed through changePassword().
  for (const auto& account : defaults) {
    StoredUser user;
    user.name = account.name;
    user.role = account.role;
    user.hash = SecretDigest::make(initialPassword(account.variable, account.name), m_iterations);
    m_users.append(user);
  }
}

QString AuthService::initialPassword(const QString& variable, const QString& account) {
  const QString configured = m_environment(variable);
  // A configured password is not remembered. Only a generated one is kept in plain text, so that
  // it can be shown, until forgetGeneratedPasswords() or the next load().
  if (!configured.isEmpty()) return configured;
  const QString generated = newPassword();
  m_generatedPasswords.append({account, generated});
  return generated;
}

void AuthService::forgetGeneratedPasswords() {
  if (m_generatedPasswords.isEmpty()) return;
  m_generatedPasswords.clear();
  Q_EMIT changed();
}

// Gives -1 for an unknown name. The position holds only until the list changes, so it must not be
// carried into a continuation.
int AuthService::indexOf(const QString& name) const {
  for (int i = 0; i < m_users.size(); ++i)
    if (sameName(m_users[i].name, name)) return i;
  return -1;
}

bool AuthService::userExists(const QString& name) const {
  return indexOf(name) >= 0;
}

std::optional<AppUser> AuthService::account(const QString& name) const {
  const int i = indexOf(name);
  if (i < 0) return std::nullopt;
  // Returns the name as it is stored, not as the caller spelled it.
  return AppUser{m_users[i].name, m_users[i].role};
}

QString AuthService::auditName(const QString& name) const {
  // A name that matches no account is not passed on; the host name stands in for it.
  return userExists(name) ? name : QStringLiteral("unknown user (%1)").arg(QSysInfo::machineHostName());
}

// Finds the account again after the work on the pool. It gives null when the account was deleted
// or either digest was replaced meanwhile, so a check made against old data has no effect. The
// pointer goes into m_users and must be used before the list changes.
StoredUser* AuthService::unchanged(const StoredUser& before) {
  const int i = indexOf(before.name);
  if (i < 0) return nullptr;
  StoredUser& now = m_users[i];
  return now.hash == before.hash && now.recoveryHash == before.recoveryHash ? &now : nullptr;
}

QFuture<bool> AuthService::login(const QString& name, const QString& password) {
  // The prefix keeps sign-ins and resets apart, so one of each can be under way for the same name.
  const QString busy = QStringLiteral("login:") + name.toLower();
  // An attempt during the waiting time, or while another for the same name is being checked, fails
  // at once without a digest and without counting as a failure.
  if (m_signIns.waitMs(name) > 0 || m_checking.contains(busy)) return QtFuture::makeReadyFuture(false);
  m_checking.insert(busy);
  const int i = indexOf(name);
  const std::optional<StoredUser> account = i >= 0 ? std::optional(m_users[i]) : std::nullopt;
  // An unknown name is checked against the decoy, so the answer takes as long as for a real
  // account. account stays empty in that case, and even a match could not sign anyone in.
  const StoredUser checked = account.value_or(StoredUser{name, UserRole::technician, m_decoy, {}, {}});
  struct Outcome {
    bool fits = false;
    QString newDigest;  // set when the stored digest is of the earlier form
  };
  return QtConcurrent::run([checked, password, iterations = m_iterations] {
           Outcome outcome;
           outcome.fits = SecretDigest::check(checked.hash, password, checked.salt);
           // A sign-in is the moment when the plain password is at hand and known to be right, so
           // a digest of the earlier form is replaced now.
           if (outcome.fits && SecretDigest::isLegacy(checked.hash))
             outcome.newDigest = SecretDigest::make(password, iterations);
           return outcome;
         })
      .then(this, [this, busy, name, account](const Outcome& outcome) {
        // Removed before any return; a name left in the set could never sign in again.
        m_checking.remove(busy);
        StoredUser* user = account && outcome.fits ? unchanged(*account) : nullptr;
        if (!user) {
          m_signIns.recordFailure(name);
          return false;
        }
        m_signIns.recordSuccess(name);
        if (!outcome.newDigest.isEmpty()) {
          // The digest is set before dropUnusedSalt(), which judges by the new one. The list is
          // saved only in this case, as an ordinary sign-in changes nothing in it.
          user->hash = outcome.newDigest;
          dropUnusedSalt(*user);
          save();
        }
        m_currentUser = AppUser{user->name, user->role};
        Q_EMIT changed();
        return true;
      });
}

void AuthService::logout() {
  m_currentUser.reset();
  Q_EMIT changed();
}

QFuture<std::optional<QString>> AuthService::addUser(const QString& name, const QString& password,
                                                     UserRole role) {
  // Two calls for one new name can both pass this test while neither is in the list yet; the
  // second test, after the digests, lets only the first to finish in.
  if (name.trimmed().isEmpty() || password.isEmpty() || userExists(name))
    return QtFuture::makeReadyFuture(std::optional<QString>());
  const QString code = newRecoveryCode();
  return QtConcurrent::run([password, code, iterations = m_iterations] {
           return std::pair(SecretDigest::make(password, iterations), SecretDigest::make(code, iterations));
         })
      .then(this,
            [this, name, role, code](const std::pair<QString, QString>& digests) -> std::optional<QString> {
              if (userExists(name)) return std::nullopt;  // added meanwhile
              // The digests are of the new form, so the salt stays empty. The plain code is only
              // handed back to the caller, as the list keeps just its digest.
              m_users.append(StoredUser{name, role, digests.first, {}, digests.second});
              save();
              Q_EMIT changed();
              return code;
            });
}

// Refuses to remove the last programmer. With one programmer and one technician, deleting the
// programmer leaves programmersLeft at 0 and is turned down; a technician can go even if no other
// is left.
bool AuthService::deleteUser(const QString& name) {
  if (!userExists(name)) return false;
  int programmersLeft = 0;
  bool removesProgrammer = false;
  for (const StoredUser& user : m_users) {
    if (user.role != UserRole::programmer) continue;
    if (sameName(user.name, name))
      removesProgrammer = true;
    else
      ++programmersLeft;
  }
  if (removesProgrammer && programmersLeft == 0) return false;
  m_users.removeIf([&](const StoredUser& user) { return sameName(user.name, name); });
  save();
  Q_EMIT changed();
  return true;
}

// Leaves the recovery digest as it is: the code shown last stays valid.
QFuture<bool> AuthService::changePassword(const QString& name, const QString& newPassword) {
  if (!userExists(name) || newPassword.isEmpty()) return QtFuture::makeReadyFuture(false);
  return QtConcurrent::run(
             [newPassword, iterations = m_iterations] { return SecretDigest::make(newPassword, iterations); })
      .then(this, [this, name](const QString& digest) {
        const int i = indexOf(name);
        if (i < 0) return false;  // deleted meanwhile
        m_users[i].hash = digest;
        dropUnusedSalt(m_users[i]);
        save();
        Q_EMIT changed();
        return true;
      });
}

QFuture<std::optional<QString>> AuthService::resetPasswordWithRecovery(const QString& name,
                                                                       const QString& recoveryCode,
                                                                       const QString& newPassword) {
  const QString busy = QStringLiteral("reset:") + name.toLower();
  if (newPassword.isEmpty() || m_resets.waitMs(name) > 0 || m_checking.contains(busy))
    return QtFuture::makeReadyFuture(std::optional<QString>());
  m_checking.insert(busy);
  const int i = indexOf(name);
  // The account is copied only if it has a recovery code; otherwise it counts as unknown, and the
  // reset fails whatever code is given.
  const std::optional<StoredUser> account =
      i >= 0 && m_users[i].recoveryHash ? std::optional(m_users[i]) : std::nullopt;
  // An unknown name or an account without a code is checked against a decoy: it takes as long.
  const QString stored = account ? *account->recoveryHash : m_decoy;
  const QString salt = account ? account->salt : QString();
  // The next code is drawn now so that its digest can be made on the pool with the password's. It
  // is dropped if the check fails.
  const QString code = newRecoveryCode();
  using Digests = std::optional<std::pair<QString, QString>>;
  return QtConcurrent::run(
             [stored, salt, recoveryCode, newPassword, code, iterations = m_iterations]() -> Digests {
               if (!SecretDigest::check(stored, recoveryCode, salt)) return std::nullopt;
               return std::pair(SecretDigest::make(newPassword, iterations),
                                SecretDigest::make(code, iterations));
             })
      .then(this, [this, busy, name, account, code](const Digests& digests) -> std::optional<QString> {
        m_checking.remove(busy);
        // A password changed while the check ran makes unchanged() give null, and the reset is
        // then counted as a failure although the code was right.
        StoredUser* user = account && digests ? unchanged(*account) : nullptr;
        if (!user) {
          m_resets.recordFailure(name);
          return std::nullopt;
        }
        m_resets.recordSuccess(name);
        user->hash = digests->first;
        // Replacing the digest uses the old code up: it works once, and the caller has to show the
        // new one that is returned.
        user->recoveryHash = digests->second;
        // Both digests were just made in the new form, so the salt can go without the test in
        // dropUnusedSalt().
        user->salt.clear();
        save();
        Q_EMIT changed();
        return code;
      });
}

// The list is small, so its text is made here; the store writes it off the UI thread. Writing
// replaces a stored text that could not be read.
void AuthService::save() {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const StoredUser& user : m_users) json.push_back(user.toJson());
  // Compact output. With the replace handler, invalid UTF-8 is swapped for a replacement
  // character, where the default would throw and nothing would be saved.
  m_store->setString(kUsersKey, QString::fromStdString(json.dump(
                                    -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
  // The key now holds a list that was written here, so it is no longer reported as unreadable.
  m_unreadableKeys.removeAll(kUsersKey);
}

}  // namespace velmora
