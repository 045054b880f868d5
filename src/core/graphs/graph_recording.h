#pragma once

#include "core/graphs/sample_ring.h"
#include "core/model/data_type.h"
#include "core/model/json_util.h"
#include "core/model/number_text.h"

#include <QList>
#include <QString>

namespace velmora {

// Every series keeps at most two hours of one sample a second.
inline constexpr qsizetype kGraphCapacity = 7200;

// One watched controller tag: {"tag", "type", "color"}. The tag also names its series.
struct WatchSeries {
  static constexpr qint64 kDefaultColor = 0xFF40C4FF;

  QString tag;
  TagType type = DataType::doubleInt;  // a REAL is read as a real, everything else as an integer
  qint64 color = kDefaultColor;        // 32-bit ARGB

  static WatchSeries fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const WatchSeries&) const = default;
};

struct GraphSeries {
  QString name;
  SampleRing samples{kGraphCapacity};
};

// The whole content of the data logger as a value: the watches and the series in the order
// they were first recorded. Being a value it can be written or read on any thread.
struct GraphRecording {
  QList<WatchSeries> watches;
  QList<GraphSeries> series;

  const GraphSeries* find(const QString& name) const;
  GraphSeries* find(const QString& name);

  // {"v": 1, "exportedAt", "watches", "series": {name: [{"t": ms since 1970 UTC, "v"}, …]}}.
  Json toJson(const MicroDateTime& exportedAt) const;
  // Reads the export form; "v" and "exportedAt" are not checked. Throws std::runtime_error naming
  // the first missing or wrong value, or a time outside the calendar. A series longer than the
  // capacity keeps its newest samples.
  static GraphRecording fromJson(const Json& json);

  // "timestamp,series,value" and one line per sample, series by series, each line ending in LF:
  // 2025-03-01T14:05:09.123,"Level",12.0
  QString toCsv() const;
};

}  // namespace velmora
