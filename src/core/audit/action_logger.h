#pragma once

#include "core/auth/auth_service.h"

#include <QDateTime>
#include <QFuture>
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

  // Reads the stored log on a worker thread and announces it with changed(); entries(), log() and
  // clear() wait for it when called before. A stored text that cannot be read gives an empty log;
  // the text stays as it is until the next write, and unreadableKeys() names the key.
  void load();
  void log(const std::optional<AppUser>& user, const QString& action, const QString& detail = QString());
  QList<ActionEntry> entries() const { return loaded(); }
  void clear();
  QStringList unreadableKeys() const { return m_unreadableKeys; }

 Q_SIGNALS:
  void changed();

 private:
  struct Stored {
    QList<ActionEntry> entries;
    bool unreadable = false;
  };
  static Stored decode(const QByteArray& text);
  QList<ActionEntry>& loaded() const;

  KeyValueStore* m_store;
  mutable QList<ActionEntry> m_entries;
  mutable QFuture<Stored> m_loading;
  mutable QStringList m_unreadableKeys;
};

}  // namespace velmora
