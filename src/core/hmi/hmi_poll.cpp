#include "core/hmi/hmi_poll.h"

#include <QFutureWatcher>
#include <QSet>

namespace velmora::hmi {

QList<PlcTagRef> collectTags(const HmiScreen& screen, const QString& draggedTag) {
  QList<PlcTagRef> tags;
  QSet<QString> seen;
  for (const HmiWidget& widget : screen.widgets) {
    if (widget.kind == HmiWidgetKind::textLabel) continue;
    for (const QString& tag : widget.allTags()) {
      if (tag == draggedTag || seen.contains(tag)) continue;
      seen.insert(tag);
      tags.append({tag, widget.dataType});
    }
  }
  return tags;
}

void mergeReadings(TagValues& values, TagFailures& failures, const PlcReadings& result) {
  for (auto it = result.values.cbegin(); it != result.values.cend(); ++it) {
    values.insert(it.key(), plcValueToDouble(it.value()));
    failures.remove(it.key());
  }
  for (auto it = result.failures.cbegin(); it != result.failures.cend(); ++it) {
    values.remove(it.key());
    failures.insert(it.key(), it.value());
  }
}

HmiPoller::HmiPoller(Reader reader, QObject* parent) : QObject(parent), m_reader(std::move(reader)) {}

bool HmiPoller::poll(const QList<PlcTagRef>& tags) {
  if (m_busy || tags.isEmpty()) return false;
  m_busy = true;
  auto* watcher = new QFutureWatcher<PlcReadings>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    m_busy = false;
    // A cancelled read carries no result; the next cycle tries again.
    if (watcher->future().resultCount() == 0) return;
    const PlcReadings readings = watcher->result();
    if (!readings.values.isEmpty() || !readings.failures.isEmpty()) Q_EMIT readingsArrived(readings);
  });
  watcher->setFuture(m_reader(tags));
  return true;
}

}  // namespace velmora::hmi
