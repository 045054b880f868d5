/*
 * Judges faults by the last values read for their tags and keeps those values current. A timer
 * tick starts a poll: the distinct tags are collected, the digital ones are read in one batch,
 * then the analog ones in a chain where each continuation starts the next read, and finish ends
 * the poll. Results go into m_values through takeValue and takeFailure, which report whether
 * anything changed. The epoch copied into each poll tells whether the monitor went idle since, in
 * which case its results are dropped.
 */
#include "core/faults/fault_monitor.h"

#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmora {

std::optional<double> FaultValues::realValueFor(const QString& tag) const {
  const auto it = reals.constFind(tag);
  if (it == reals.cend()) return std::nullopt;
  return *it;
}

std::optional<QString> FaultValues::failureFor(const Fault& fault) const {
  // The same tag can read as one type and fail as the other, so the fault's kind picks the map.
  const QHash<QString, QString>& failures = fault.analog ? realFailures : intFailures;
  const auto it = failures.constFind(fault.tag);
  if (fault.tag.isEmpty() || it == failures.cend()) return std::nullopt;
  return *it;
}

FaultState faultState(const Fault& fault, const FaultValues& values) {
  if (values.failureFor(fault)) return FaultState::unknown;
  return faultActive(fault, values) ? FaultState::active : FaultState::inactive;
}

bool faultActive(const Fault& fault, const FaultValues& values) {
  if (fault.tag.isEmpty()) return false;
  if (fault.analog) {
    const std::optional<double> x = values.realValueFor(fault.tag);
    if (!x) return false;
    // Comparisons with NaN are false, so a NaN value never triggers.
    return (fault.min && *x < *fault.min) || (fault.max && *x > *fault.max);
  }
  // valueFor gives 0 for a tag never read, so without the contains test an inverted fault would be
  // active before its first read.
  if (fault.inverted) return values.ints.contains(fault.tag) && values.valueFor(fault.tag) == 0;
  return values.valueFor(fault.tag) > 0;
}

FaultPollTags faultPollTags(const QList<Fault>& faults) {
  FaultPollTags tags;
  QSet<QString> digitalSeen;
  QSet<QString> analogSeen;
  for (const Fault& fault : faults) {
    if (fault.tag.isEmpty()) continue;
    // One set per kind, so a tag used by a digital and an analog fault is read once each way.
    QSet<QString>& seen = fault.analog ? analogSeen : digitalSeen;
    if (seen.contains(fault.tag)) continue;
    seen.insert(fault.tag);
    (fault.analog ? tags.analog : tags.digital).append(fault.tag);
  }
  return tags;
}

namespace {

// A read of the tag that gave a value: it is kept and any failure goes. True on a change.
template <typename T>
bool takeValue(QHash<QString, T>& values, QHash<QString, QString>& failures, const QString& tag, T value) {
  // Removing the failure here, as takeFailure removes the value, keeps a tag in at most one of the
  // two maps.
  const bool hadFailure = failures.remove(tag) > 0;
  const auto known = values.constFind(tag);
  // A NaN read again is no change (NaN != NaN would notify on every poll).
  if (known != values.cend() &&
      (*known == value || (std::isnan(double(*known)) && std::isnan(double(value)))))
    return hadFailure;
  values.insert(tag, value);
  return true;
}

// A read of the tag that gave none: its old value must not pass for a current one, the reason is
// kept. True on a change.
template <typename T>
bool takeFailure(QHash<QString, T>& values, QHash<QString, QString>& failures, const QString& tag,
                 const QString& reason) {
  const bool hadValue = values.remove(tag) > 0;
  const auto known = failures.constFind(tag);
  // The same reason again is no change, so a tag that stays unreadable does not notify on every
  // poll.
  if (known != failures.cend() && *known == reason) return hadValue;
  failures.insert(tag, reason);
  return true;
}

}  // namespace

struct FaultMonitor::Poll {
  quint64 epoch = 0;
  QStringList analog;
  qsizetype next = 0;
  bool changed = false;
};

FaultMonitor::FaultMonitor(EipService* eip, SettingsService* settings, QObject* parent)
    : QObject(parent), m_eip(eip), m_settings(settings) {
  connect(eip, &EipService::linkChanged, this, &FaultMonitor::maybeStart);
  connect(&settings->faults(), &ProjectListBase::changed, this, &FaultMonitor::maybeStart);
  maybeStart();
}

bool FaultMonitor::anyActive() const {
  if (m_values.isEmpty()) return false;
  const QList<Fault> faults = m_settings->faults();
  return std::any_of(faults.cbegin(), faults.cend(), [this](const Fault& f) { return faultActive(f); });
}

int FaultMonitor::unknownCount() const {
  if (m_values.intFailures.isEmpty() && m_values.realFailures.isEmpty()) return 0;
  const QList<Fault> faults = m_settings->faults();
  return int(std::count_if(faults.cbegin(), faults.cend(),
                           [this](const Fault& f) { return failureFor(f).has_value(); }));
}

void FaultMonitor::maybeStart() {
  if (!m_eip->connected() || m_settings->faults().isEmpty()) {
    if (m_timer) {
      // polling() and the start below go by m_timer being null or not, so it is reset at once,
      // while the timer object itself is deleted later from the event loop.
      m_timer->stop();
      m_timer->deleteLater();
      m_timer = nullptr;
    }
    ++m_epoch;  // a poll still in flight must not bring values back
    if (!m_values.isEmpty()) {
      m_values = {};
      Q_EMIT changed();
    }
    return;
  }
  if (m_timer) return;
  // The first poll comes one period after the start, not at once.
  m_timer = new QTimer(this);
  m_timer->setInterval(kPollMs);
  connect(m_timer, &QTimer::timeout, this, &FaultMonitor::pollNow);
  m_timer->start();
}

void FaultMonitor::pollNow() {
  if (m_busy || !m_eip->connected()) return;
  // Only finish clears this flag, so every path from here has to end there, cancelled reads
  // included, or no later poll would start.
  m_busy = true;
  const FaultPollTags tags = faultPollTags(m_settings->faults());
  auto poll = std::make_shared<Poll>();
  poll->epoch = m_epoch;
  poll->analog = tags.analog;
  if (tags.digital.isEmpty()) {
    readAnalog(poll);
    return;
  }
  // The context argument makes the continuation run in the monitor's thread, so m_values needs no
  // lock.
  m_eip->readBatch(untypedTagRefs(tags.digital), PlcRoute::oneShot)
      .then(this,
            [this, poll](const PlcReadings& readings) {
              if (poll->epoch != m_epoch) return finish(poll);
              for (auto it = readings.values.cbegin(); it != readings.values.cend(); ++it)
                poll->changed |= takeValue(m_values.ints, m_values.intFailures, it.key().name,
                                           plcValueToInteger(it.value()));
              for (auto it = readings.failures.cbegin(); it != readings.failures.cend(); ++it)
                poll->changed |= takeFailure(m_values.ints, m_values.intFailures, it.key().name, it.value());
              readAnalog(poll);
            })
      .onCanceled(this, [this, poll] { finish(poll); });
}

// One tag after the other; each read continues with the next.
void FaultMonitor::readAnalog(const std::shared_ptr<Poll>& poll) {
  if (poll->epoch != m_epoch || poll->next == poll->analog.size()) return finish(poll);
  // The index moves on before the read: with two tags, the first two calls read at 0 and 1, and
  // the third finds next equal to the size 2 and finishes.
  const QString tag = poll->analog.at(poll->next++);
  m_eip->readWithReason({tag, DataType::real})
      .then(this,
            [this, poll, tag](const PlcReading& read) {
              // A read that outlived its epoch stores nothing; the call below then ends the poll.
              if (poll->epoch == m_epoch)
                poll->changed |=
                    read.value
                        ? takeValue(m_values.reals, m_values.realFailures, tag, plcValueToDouble(*read.value))
                        : takeFailure(m_values.reals, m_values.realFailures, tag, read.failure);
              readAnalog(poll);
            })
      .onCanceled(this, [this, poll] { finish(poll); });
}

void FaultMonitor::finish(const std::shared_ptr<Poll>& poll) {
  // Cleared before the signals, so a slot may call pollNow at once. An outdated poll clears it too
  // but emits only pollFinished.
  m_busy = false;
  if (poll->changed && poll->epoch == m_epoch) Q_EMIT changed();
  Q_EMIT pollFinished();
}

}  // namespace velmora
