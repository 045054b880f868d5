#include "core/auth/auth_service.h"

#include "core/store/key_value_store.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtDebug>

#include <stdexcept>

namespace velmora {

namespace {

const QString kUsersKey = QStringLiteral("users");

QString textAt(const nlohmann::ordered_json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("user field \"") + key + "\" is not a text");
  return QString::fromStdString(it->get<std::string>());
}

QString randomSalt() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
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
  return randomText(u"0123456789", 6);
}

// Letters and digits without the look-alikes 0, O, 1, l and I.
QString newPassword() {
  return randomText(u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789",
                    AuthService::kGeneratedPasswordLength);
}

QString digest(const QString& salt, const QString& secret) {
  return QString::fromLatin1(
      QCryptographicHash::hash((salt + secret).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Takes the same time for every pair of equal length, so a digest cannot be guessed byte by byte.
bool sameDigest(const QString& a, const QString& b) {
  const QByteArray x = a.toLatin1();
  const QByteArray y = b.toLatin1();
  if (x.size() != y.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < x.size(); ++i) difference |= static_cast<unsigned char>(x[i] ^ y[i]);
  return difference == 0;
}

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
  user.role = userRoleFromName(textAt(json, "r")).value_or(UserRole::technician);
  user.hash = textAt(json, "h");
  user.salt = textAt(json, "s");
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
  if (!m_environment)
    m_environment = [](const QString& variable) { return qEnvironmentVariable(qPrintable(variable)); };
}

void AuthService::load() {
  m_users.clear();
  m_unreadableKeys.clear();
  m_generatedPasswords.clear();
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
  for (const auto& account : defaults) {
    StoredUser user;
    user.name = account.name;
    user.role = account.role;
    user.salt = randomSalt();
    user.hash = digest(user.salt, initialPassword(account.variable, account.name));
    m_users.append(user);
  }
}

QString AuthService::initialPassword(const QString& variable, const QString& account) {
  const QString configured = m_environment(variable);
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

int AuthService::indexOf(const QString& name) const {
  for (int i = 0; i < m_users.size(); ++i)
    if (sameName(m_users[i].name, name)) return i;
  return -1;
}

bool AuthService::userExists(const QString& name) const {
  return indexOf(name) >= 0;
}

bool AuthService::login(const QString& name, const QString& password) {
  if (m_throttle.waitMs(name) > 0) return false;
  const int i = indexOf(name);
  if (i < 0 || !sameDigest(digest(m_users[i].salt, password), m_users[i].hash)) {
    m_throttle.recordFailure(name);
    return false;
  }
  m_throttle.recordSuccess(name);
  const StoredUser& user = m_users[i];
  m_currentUser = AppUser{user.name, user.role};
  Q_EMIT changed();
  return true;
}

void AuthService::logout() {
  m_currentUser.reset();
  Q_EMIT changed();
}

std::optional<QString> AuthService::addUser(const QString& name, const QString& password, UserRole role) {
  if (name.trimmed().isEmpty() || password.isEmpty() || userExists(name)) return std::nullopt;
  const QString code = newRecoveryCode();
  StoredUser user;
  user.name = name;
  user.role = role;
  user.salt = randomSalt();
  user.hash = digest(user.salt, password);
  user.recoveryHash = digest(user.salt, code);
  m_users.append(user);
  save();
  Q_EMIT changed();
  return code;
}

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

// Keeps the account's salt: it also salts the recovery digest, which must stay valid.
bool AuthService::changePassword(const QString& name, const QString& newPassword) {
  const int i = indexOf(name);
  if (i < 0 || newPassword.isEmpty()) return false;
  m_users[i].hash = digest(m_users[i].salt, newPassword);
  save();
  Q_EMIT changed();
  return true;
}

std::optional<QString> AuthService::resetPasswordWithRecovery(const QString& name,
                                                              const QString& recoveryCode,
                                                              const QString& newPassword) {
  const int i = indexOf(name);
  if (i < 0 || newPassword.isEmpty()) return std::nullopt;
  StoredUser& user = m_users[i];
  if (!user.recoveryHash || !sameDigest(digest(user.salt, recoveryCode), *user.recoveryHash))
    return std::nullopt;
  const QString code = newRecoveryCode();
  user.salt = randomSalt();
  user.hash = digest(user.salt, newPassword);
  user.recoveryHash = digest(user.salt, code);
  save();
  Q_EMIT changed();
  return code;
}

// The list is small, so its text is made here; the store writes it off the UI thread. Writing
// replaces a stored text that could not be read.
void AuthService::save() {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const StoredUser& user : m_users) json.push_back(user.toJson());
  m_store->setString(kUsersKey, QString::fromStdString(json.dump(
                                    -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
  m_unreadableKeys.removeAll(kUsersKey);
}

}  // namespace velmora
