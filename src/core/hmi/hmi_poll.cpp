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

void mergeValues(TagValues& values, const PlcValues& result) {
  for (auto it = result.cbegin(); it != result.cend(); ++it)
    values.insert(it.key(), plcValueToDouble(it.value()));
}

HmiPoller::HmiPoller(Reader reader, QObject* parent) : QObject(parent), m_reader(std::move(reader)) {}

bool HmiPoller::poll(const QList<PlcTagRef>& tags) {
  if (m_busy || tags.isEmpty()) return false;
  m_busy = true;
  auto* watcher = new QFutureWatcher<PlcValues>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    m_busy = false;
    // A cancelled read carries no result; the next cycle tries again.
    if (watcher->future().resultCount() == 0) return;
    const PlcValues values = watcher->result();
    if (!values.isEmpty()) Q_EMIT valuesRead(values);
  });
  watcher->setFuture(m_reader(tags));
  return true;
}

}  // namespace velmora::hmi
