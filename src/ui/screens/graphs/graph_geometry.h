#pragma once

#include "core/graphs/sample_ring.h"
#include "core/model/micro_date_time.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace velmora {

class DataLogger;
struct WatchSeries;

// The graphs screen's four cursors: values (Y) and seconds since the recording's first sample (T).
struct GraphCursors {
  std::optional<double> y1, y2, t1, t2;
  bool operator==(const GraphCursors&) const = default;
};

// What the watched series hold: the last time (seconds since the earliest sample, 0 when none is
// later) and the value range, whose ends lie at least 2 apart when all values are equal. Without
// samples the values span 0..1.
struct GraphExtent {
  double tMax = 0;
  double yMin = 0;
  double yMax = 1;
  bool hasPoints = false;

  static GraphExtent of(const DataLogger& logger);
};

// The part of the time axis and the values the chart shows, and the distance of its time labels.
struct ChartWindow {
  double minX = 0;
  double maxX = 1;
  double minY = 0;
  double maxY = 1;
  double labelStep = 1;
};

// zoomSeconds 0 shows the whole recording; otherwise its last zoomSeconds once it is that long.
ChartWindow chartWindow(const GraphExtent& extent, int zoomSeconds);

// Samples further apart than this are not joined by the line: the recording paused, or reads failed
// for more than one tick of the once-a-second sampling.
inline constexpr double kGapSeconds = 2.5;

// The line of one series as the chart draws it: the samples inside the window plus one on each side
// (so the line runs to the edges), in seconds since the earliest sample and values. When there are
// more than two per column, each column of the window keeps only its lowest and its highest sample,
// in their order. A point with a NaN value stands between two samples more than kGapSeconds apart:
// the line breaks there.
QList<QPointF> linePoints(const SampleRing& samples, const MicroDateTime& earliest, const ChartWindow& window,
                          int columns);

// The x of a sample time: seconds since the earliest sample, at millisecond resolution.
double secondsSince(const MicroDateTime& earliest, const MicroDateTime& at);
// The local clock time ("09:05:00") x seconds after the earliest sample.
QString clockText(const MicroDateTime& earliest, double x);
// Reads "H", "H:M" or "H:M:S" (parts that are missing or not whole numbers count as 0, values out
// of range roll over into the next or previous day) as a clock time on the day of the earliest
// sample; gives its seconds after the earliest sample, 0 when before it, none for an empty text.
std::optional<double> parseClock(const QString& text, const MicroDateTime& earliest);

// The value cursor a typed text sets ("," taken as "."), clamped to lo..hi; none when the text is
// not a number.
std::optional<double> valueEntry(const QString& text, double lo, double hi);
// The time cursor a typed clock sets, clamped to 0..tMax (tMax taken as 1 when not positive).
std::optional<double> timeEntry(const QString& text, const MicroDateTime& earliest, double tMax);
// Where a slider over lo..hi stands for a cursor: at the cursor clamped into the range, or at lo.
double sliderPosition(std::optional<double> cursor, double lo, double hi);

// A legend chip's text: the tag (long tags as "…" and their last 23 characters) and the last value
// with 2 decimals for REAL, none for other types.
QString legendLabel(const WatchSeries& watch, std::optional<double> lastValue);

// One point under the pointer for the chart's tooltip.
struct TouchedPoint {
  double x = 0;
  double value = 0;
  QColor colour;
};
// Rich text: the clock of the first point above its value, then each further value, each in its
// line's colour, bold and centred.
QString tooltipText(const QList<TouchedPoint>& points, const MicroDateTime& earliest);

}  // namespace velmora
