#pragma once

#include "core/model/plant.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QTimer;

namespace velmora {

class EipService;
class SettingsService;

// The last values read for the faults' tags: integers for digital faults, reals for analog ones,
// and for each tag whose last read gave no value, why (such a tag has no value). A tag used both
// ways is kept in both maps of each kind.
struct FaultValues {
  QHash<QString, qint64> ints;
  QHash<QString, double> reals;
  QHash<QString, QString> intFailures;
  QHash<QString, QString> realFailures;

  // The last integer read, 0 when none was.
  qint64 valueFor(const QString& tag) const { return ints.value(tag, 0); }
  std::optional<double> realValueFor(const QString& tag) const;
  // Why the fault's tag could not be read the way the fault reads it; none while it reads (or
  // before its first read).
  std::optional<QString> failureFor(const Fault& fault) const;
  bool isEmpty() const {
    return ints.isEmpty() && reals.isEmpty() && intFailures.isEmpty() && realFailures.isEmpty();
  }
};

// What a fault's row shows: unknown while its tag cannot be read, which is never active.
enum class FaultState { inactive, active, unknown };
FaultState faultState(const Fault& fault, const FaultValues& values);

// Whether a fault is active by the values read so far:
// - a fault without tag never is;
// - digital: value > 0 (a negative value is not active); inverted: a value was read and it is 0
//   (a tag never read is not active);
// - analog: a real was read and it is below min or above max (a missing limit, or a NaN value,
//   never triggers; a fault without limits is never active).
bool faultActive(const Fault& fault, const FaultValues& values);

// The distinct tags a poll reads, in order of first appearance in the fault list; faults without
// tag are left out.
struct FaultPollTags {
  QStringList digital;
  QStringList analog;
};
FaultPollTags faultPollTags(const QList<Fault>& faults);

// Keeps the live state of the project's faults. While the controller is connected and at least one
// fault is defined, it reads the faults' tags every 2 s (digital ones in one batch, analog ones one
// after the other) and remembers the last value of each; changed() follows every poll that changed
// a value or a failure. A tag that cannot be read loses its value and keeps the reason: its faults
// are unknown, judged by no old value, until it reads again. Going idle (disconnected, or no fault
// left) drops every value and failure, so every fault shows inactive.
//
// Lives on the UI thread; the reads run in EipService's background. At most one poll is in flight:
// a tick that comes while one runs is skipped.
class FaultMonitor : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollMs = 2000;

  FaultMonitor(EipService* eip, SettingsService* settings, QObject* parent = nullptr);

  bool faultActive(const Fault& fault) const { return velmora::faultActive(fault, m_values); }
  FaultState state(const Fault& fault) const { return faultState(fault, m_values); }
  std::optional<QString> failureFor(const Fault& fault) const { return m_values.failureFor(fault); }
  // True when a fault of the project's list is active.
  bool anyActive() const;
  // How many faults of the project's list are unknown.
  int unknownCount() const;
  qint64 valueFor(const QString& tag) const { return m_values.valueFor(tag); }
  std::optional<double> realValueFor(const QString& tag) const { return m_values.realValueFor(tag); }
  const FaultValues& values() const { return m_values; }

  // The 2 s timer runs (connected and faults defined).
  bool polling() const { return m_timer != nullptr; }
  bool busy() const { return m_busy; }
  // One poll as the timer runs it; skipped while one is in flight or when not connected.
  void pollNow();

 Q_SIGNALS:
  void changed();
  // A poll has ended, whether or not it changed a value.
  void pollFinished();

 private:
  struct Poll;

  void maybeStart();
  void readAnalog(const std::shared_ptr<Poll>& poll);
  void finish(const std::shared_ptr<Poll>& poll);

  EipService* m_eip;
  SettingsService* m_settings;
  QTimer* m_timer = nullptr;
  FaultValues m_values;
  bool m_busy = false;
  // Advances each time the monitor goes idle: a poll that started before drops its results.
  quint64 m_epoch = 0;
};

}  // namespace velmora
