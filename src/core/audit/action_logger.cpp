#include "core/audit/action_logger.h"

#include "core/store/key_value_store.h"
#include "core/store/load_pool.h"

#include <QFutureWatcher>
#include <QRegularExpression>
#include <QtConcurrent>
#include <QtDebug>

#include <chrono>
#include <stdexcept>

namespace velmora {

namespace {

const QString kLogKey = QStringLiteral("action_log");

QString textAt(const nlohmann::ordered_json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  if (!it->is_string())
    throw std::runtime_error(std::string("log entry field \"") + key + "\" is not a text");
  return QString::fromStdString(it->get<std::string>());
}

// Sets the entry's time from an ISO 8601 text with a fraction of any length and an optional zone;
// gives false when the text is not such a time.
bool readTime(const QString& text, ActionEntry& entry) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.(\d+))?(Z|[+-]\d{2}:\d{2})?$)"));
  const auto match = pattern.match(text);
  if (!match.hasMatch()) return false;
  const QDateTime seconds = QDateTime::fromString(match.captured(1) + match.captured(3), Qt::ISODate);
  if (!seconds.isValid()) return false;
  const int fraction = match.captured(2).left(6).leftJustified(6, QLatin1Char('0')).toInt();
  entry.time = seconds.addMSecs(fraction / 1000).toLocalTime();
  entry.microseconds = fraction % 1000;
  return true;
}

QString writeTime(const ActionEntry& entry) {
  return entry.time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) +
         QStringLiteral("%1").arg(entry.microseconds, 3, 10, QLatin1Char('0'));
}

QString roleWord(UserRole role) {
  return role == UserRole::programmer ? QStringLiteral("Programmer") : QStringLiteral("Technician");
}

QList<ActionEntry> decodeEntries(const QByteArray& text) {
  const auto json = nlohmann::ordered_json::parse(text.cbegin(), text.cend());
  if (!json.is_array()) throw std::runtime_error("the stored action log is not a JSON array");
  QList<ActionEntry> entries;
  entries.reserve(qsizetype(json.size()));
  for (const auto& element : json) entries.append(ActionEntry::fromJson(element));
  return entries;
}

}  // namespace

ActionEntry ActionEntry::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("a log entry is not a JSON object");
  ActionEntry entry;
  if (!readTime(textAt(json, "t"), entry)) entry.time = QDateTime::currentDateTime();
  entry.user = textAt(json, "u");
  entry.role = textAt(json, "r");
  entry.action = textAt(json, "a");
  entry.detail = textAt(json, "d");
  return entry;
}

nlohmann::ordered_json ActionEntry::toJson() const {
  return {{"t", writeTime(*this).toStdString()},
          {"u", user.toStdString()},
          {"r", role.toStdString()},
          {"a", action.toStdString()},
          {"d", detail.toStdString()}};
}

ActionLogger::ActionLogger(KeyValueStore* store, QObject* parent) : QObject(parent), m_store(store) {}

ActionLogger::Stored ActionLogger::decode(const QByteArray& text) {
  try {
    return {decodeEntries(text), false};
  } catch (const std::exception& e) {
    qWarning("The stored action log cannot be read and is kept unchanged: %s", e.what());
    return {{}, true};
  }
}

QList<ActionEntry>& ActionLogger::loaded() const {
  if (m_loading.isValid()) {
    const Stored stored = m_loading.result();  // waits only when asked before the worker is done
    m_loading = {};
    m_entries = stored.entries;
    if (stored.unreadable) m_unreadableKeys.append(kLogKey);
  }
  return m_entries;
}

void ActionLogger::load() {
  m_loading = {};
  m_entries.clear();
  m_unreadableKeys.clear();
  if (const auto text = m_store->getUtf8(kLogKey)) {
    m_loading = QtConcurrent::run(loadPool(), &ActionLogger::decode, *text);
    auto* watcher = new QFutureWatcher<Stored>(this);
    connect(watcher, &QFutureWatcher<Stored>::finished, this, [this, watcher] {
      watcher->deleteLater();
      loaded();
      Q_EMIT changed();
    });
    watcher->setFuture(m_loading);
  } else if (m_store->contains(kLogKey)) {  // a number where the text should be
    m_unreadableKeys.append(kLogKey);
  }
  Q_EMIT changed();
}

void ActionLogger::log(const std::optional<AppUser>& user, const QString& action, const QString& detail) {
  using namespace std::chrono;
  const qint64 now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  ActionEntry entry;
  entry.time = QDateTime::fromMSecsSinceEpoch(now / 1000);
  entry.microseconds = int(now % 1000);
  entry.user = user ? user->name : kNobody;
  entry.role = user ? roleWord(user->role) : kNobody;
  entry.action = action;
  entry.detail = detail;
  QList<ActionEntry>& entries = loaded();
  entries.prepend(entry);
  if (entries.size() > kMaxEntries) entries.resize(kMaxEntries);
  // The JSON text of up to 2000 entries is made on the store's writer thread from this copy.
  m_store->setDeferredString(kLogKey, [entries] {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const ActionEntry& e : entries) json.push_back(e.toJson());
    return QString::fromStdString(
        json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  });
  m_unreadableKeys.removeAll(kLogKey);
  Q_EMIT changed();
}

void ActionLogger::clear() {
  loaded().clear();
  m_store->remove(kLogKey);
  m_unreadableKeys.removeAll(kLogKey);
  Q_EMIT changed();
}

}  // namespace velmora
