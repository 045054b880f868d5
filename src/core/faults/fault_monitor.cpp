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

bool faultActive(const Fault& fault, const FaultValues& values) {
  if (fault.tag.isEmpty()) return false;
  if (fault.analog) {
    const std::optional<double> x = values.realValueFor(fault.tag);
    if (!x) return false;
    // Comparisons with NaN are false, so a NaN value never triggers.
    return (fault.min && *x < *fault.min) || (fault.max && *x > *fault.max);
  }
  if (fault.inverted) return values.ints.contains(fault.tag) && values.valueFor(fault.tag) == 0;
  return values.valueFor(fault.tag) > 0;
}

FaultPollTags faultPollTags(const QList<Fault>& faults) {
  FaultPollTags tags;
  QSet<QString> digitalSeen;
  QSet<QString> analogSeen;
  for (const Fault& fault : faults) {
    if (fault.tag.isEmpty()) continue;
    QSet<QString>& seen = fault.analog ? analogSeen : digitalSeen;
    if (seen.contains(fault.tag)) continue;
    seen.insert(fault.tag);
    (fault.analog ? tags.analog : tags.digital).append(fault.tag);
  }
  return tags;
}

struct FaultMonitor::Poll {
  quint64 epoch = 0;
  QStringList analog;
  qsizetype next = 0;
  bool changed = false;
};

FaultMonitor::FaultMonitor(EipService* eip, SettingsService* settings, QObject* parent)
    : QObject(parent), m_eip(eip), m_settings(settings) {
  connect(eip, &EipService::linkChanged, this, &FaultMonitor::maybeStart);
  connect(settings, &SettingsService::changed, this, &FaultMonitor::maybeStart);
  maybeStart();
}

bool FaultMonitor::anyActive() const {
  if (m_values.isEmpty()) return false;
  const QList<Fault> faults = m_settings->faults();
  return std::any_of(faults.cbegin(), faults.cend(), [this](const Fault& f) { return faultActive(f); });
}

void FaultMonitor::maybeStart() {
  if (!m_eip->connected() || m_settings->faults().isEmpty()) {
    if (m_timer) {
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
  m_busy = true;
  const FaultPollTags tags = faultPollTags(m_settings->faults());
  auto poll = std::make_shared<Poll>();
  poll->epoch = m_epoch;
  poll->analog = tags.analog;
  if (tags.digital.isEmpty()) {
    readAnalog(poll);
    return;
  }
  m_eip->readBatch(untypedTagRefs(tags.digital), PlcRoute::oneShot)
      .then(this,
            [this, poll](const PlcReadings& readings) {
              if (poll->epoch != m_epoch) return finish(poll);
              const PlcValues& read = readings.values;
              for (auto it = read.cbegin(); it != read.cend(); ++it) {
                const qint64 value = plcValueToInteger(it.value());
                const auto known = m_values.ints.constFind(it.key());
                if (known != m_values.ints.cend() && *known == value) continue;
                m_values.ints.insert(it.key(), value);
                poll->changed = true;
              }
              readAnalog(poll);
            })
      .onCanceled(this, [this, poll] { finish(poll); });
}

// One tag after the other; each read continues with the next.
void FaultMonitor::readAnalog(const std::shared_ptr<Poll>& poll) {
  if (poll->epoch != m_epoch || poll->next == poll->analog.size()) return finish(poll);
  const QString tag = poll->analog.at(poll->next++);
  m_eip->read({tag, DataType::real})
      .then(this,
            [this, poll, tag](const std::optional<PlcValue>& read) {
              const std::optional<double> value =
                  read ? std::optional(plcValueToDouble(*read)) : std::nullopt;
              if (value && poll->epoch == m_epoch) {
                const std::optional<double> known = m_values.realValueFor(tag);
                // A NaN read again is no change (NaN != NaN would notify on every poll).
                const bool same = known && (*known == *value || (std::isnan(*known) && std::isnan(*value)));
                if (!same) {
                  m_values.reals.insert(tag, *value);
                  poll->changed = true;
                }
              }
              readAnalog(poll);
            })
      .onCanceled(this, [this, poll] { finish(poll); });
}

void FaultMonitor::finish(const std::shared_ptr<Poll>& poll) {
  m_busy = false;
  if (poll->changed && poll->epoch == m_epoch) Q_EMIT changed();
  Q_EMIT pollFinished();
}

}  // namespace velmora
