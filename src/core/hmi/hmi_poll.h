#pragma once

#include "core/model/documents.h"
#include "core/plc/plc_value.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace velmora::hmi {

// Last known value per tag of one HMI screen in run mode.
using TagValues = QHash<QString, double>;
// Why a tag gave no value in the last read that asked for it, per tag.
using TagFailures = QHash<QString, QString>;

// The reads of one poll cycle: every tag of the screen's elements once, in screen order, typed by
// the first element that uses it. Text labels are never read; the tag of a slider being dragged
// (draggedTag, empty for none) is left out so the poll does not pull the thumb back.
QList<PlcTagRef> collectTags(const HmiScreen& screen, const QString& draggedTag);

// Takes a batch result into the known values and failures: a tag read has its value and no
// failure; a tag that failed has its reason and no value, so that nothing old is shown as current.
// Tags the result does not name keep what they had.
void mergeReadings(TagValues& values, TagFailures& failures, const PlcReadings& result);

// The poll cycles of one HMI screen. At most one batch read is in flight: a cycle asked for while
// one runs is skipped, not queued. A result is delivered only while this object lives.
class HmiPoller : public QObject {
  Q_OBJECT
 public:
  using Reader = std::function<QFuture<PlcReadings>(const QList<PlcTagRef>&)>;

  explicit HmiPoller(Reader reader, QObject* parent = nullptr);

  bool busy() const { return m_busy; }
  // Starts a batch read of the tags; false (nothing started) while one is in flight or when
  // there are no tags.
  bool poll(const QList<PlcTagRef>& tags);

 Q_SIGNALS:
  // A finished read that gave at least one value or one failure.
  void readingsArrived(const velmora::PlcReadings& readings);

 private:
  Reader m_reader;
  bool m_busy = false;
};

}  // namespace velmora::hmi
