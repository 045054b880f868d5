#pragma once

#include "core/auth/auth_service.h"
#include "core/store/deferred_load.h"
#include "core/store/project_list.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>

namespace velmora {

class KeyValueStore;

// One entry of the audit log.
struct ActionEntry {
  QDateTime time;        // local time, to the millisecond
  int microseconds = 0;  // the part of the time below the millisecond, 0-999
  QString user;          // "—" when nobody was signed in
  QString role;          // "Programmer" or "Technician" in every language, "—" when nobody was signed in
  QString action;
  QString detail;

  // "t" is ISO 8601 local time with microseconds; a missing or unparseable time reads as now.
  // Throws std::runtime_error on a value of the wrong JSON type.
  static ActionEntry fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

// The audit log of user actions, newest first, capped at kMaxEntries and kept under "action_log".
class ActionLogger : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxEntries = 2000;
  static inline const QString kNobody = QStringLiteral("—");

  explicit ActionLogger(KeyValueStore* store, QObject* parent = nullptr);

  // Reads the stored log on the load pool and announces it with loaded() and changed(). Entries
  // logged before then stay on top of the stored ones, and clear() clears those too. A stored text
  // that cannot be read gives an empty log; the text stays as it is until the next write, and
  // unreadableKeys() names the key.
  void load();
  // Whether the stored log is in (also before load()).
  bool isLoaded() const { return m_loader.isLoaded(); }
  void log(const std::optional<AppUser>& user, const QString& action, const QString& detail = QString());
  QList<ActionEntry> entries() const { return m_entries.items(); }
  void clear();
  QStringList unreadableKeys() const;

 Q_SIGNALS:
  void changed();
  // The stored log is in.
  void loaded();

 private:
  DeferredLoad m_loader;
  ProjectList<ActionEntry> m_entries;
};

}  // namespace velmora
