/*
 * Converts audit entries to and from JSON and keeps their list in the key-value store. log() and
 * clear() change m_entries, whose changed signal is passed on; load() starts a deferred read that
 * ends by merging the stored entries and emitting loaded(). A time is held in two parts, a
 * QDateTime down to the millisecond and an int for the microseconds below it, and reading, writing
 * and logging must split it the same way.
 */
#include "core/audit/action_logger.h"

#include <QRegularExpression>

#include <chrono>
#include <stdexcept>

namespace velmora {

namespace {

const QString kLogKey = QStringLiteral("action_log");

// A missing or null field reads as empty text; a value of another type throws, so the entry is
// rejected as a whole.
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
  // The zone is joined back on without the fraction. A text with no zone is taken as local time,
  // which is the form writeTime() produces.
  const QDateTime seconds = QDateTime::fromString(match.captured(1) + match.captured(3), Qt::ISODate);
  if (!seconds.isValid()) return false;
  // Cut or filled to six digits: ".5" becomes 500000, which is 500 ms and 0 µs; ".1234567" becomes
  // 123456, which is 123 ms and 456 µs.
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

ActionLogger::ActionLogger(KeyValueStore* store, QObject* parent)
    : QObject(parent), m_entries(store, kLogKey) {
  connect(&m_entries, &ProjectListBase::changed, this, &ActionLogger::changed);
  connect(&m_loader, &DeferredLoad::loaded, this, [this] {
    // The stored entries are taken in first, so whoever handles loaded() finds them in entries().
    m_entries.takeIn();
    Q_EMIT loaded();
  });
}

void ActionLogger::load() {
  m_entries.load(m_loader);
  Q_EMIT changed();
}

QStringList ActionLogger::unreadableKeys() const {
  return m_entries.isUnreadable() ? QStringList{kLogKey} : QStringList();
}

void ActionLogger::log(const std::optional<AppUser>& user, const QString& action, const QString& detail) {
  using namespace std::chrono;
  // One clock reading feeds both parts; two readings could fall on either side of a millisecond.
  // 1700000000123456 µs gives 1700000000123 ms and 456 µs.
  const qint64 now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  ActionEntry entry;
  entry.time = QDateTime::fromMSecsSinceEpoch(now / 1000);
  entry.microseconds = int(now % 1000);
  entry.user = user ? user->name : kNobody;
  entry.role = user ? roleWord(user->role) : kNobody;
  entry.action = action;
  entry.detail = detail;
  m_entries.edit([entry](QList<ActionEntry>& entries) {
    entries.prepend(entry);
    // The newest entry is at the front, so cutting the end drops the oldest.
    if (entries.size() > kMaxEntries) entries.resize(kMaxEntries);
    return true;
  });
}

void ActionLogger::clear() {
  m_entries.clear();
}

}  // namespace velmora
