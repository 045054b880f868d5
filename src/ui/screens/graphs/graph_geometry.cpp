/*
 * Does the arithmetic of the graphs screen in functions that keep no state. GraphExtent::of()
 * measures the recorded samples, chartWindow() turns that extent and the zoom into the visible
 * ranges, and linePoints() cuts and thins one series to such a window. Sample times become seconds
 * through secondsSince(), while clockText() and parseClock() translate between those seconds and
 * local clock times. The entry and slider functions clamp user input into a range, and the last
 * two build display texts.
 */
#include "ui/screens/graphs/graph_geometry.h"

#include "core/graphs/data_logger.h"
#include "core/model/number_text.h"
#include "ui/theme/theme.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// C++ division rounds toward zero, which is wrong for negative times: -1 / 1000 is 0, but the
// result here is -1. The correction applies only when there is a remainder and the signs differ.
qint64 floorDiv(qint64 a, qint64 b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

qint64 epochMs(const MicroDateTime& time) {
  return floorDiv(time.microsSinceEpoch(), 1000);
}

// Larger parts put the time beyond every calendar date.
constexpr qint64 kMaxClockPart = 1'000'000'000'000;

}  // namespace

GraphExtent GraphExtent::of(const DataLogger& logger) {
  GraphExtent extent;
  const std::optional<MicroDateTime> earliest = logger.earliest();
  if (!earliest) return extent;
  // Starting at opposite infinities lets the first sample set both ends.
  double yMin = std::numeric_limits<double>::infinity();
  double yMax = -yMin;
  for (const WatchSeries& watch : logger.watches()) {
    const SampleRing samples = logger.samplesFor(watch.tag);
    for (qsizetype i = 0; i < samples.size(); ++i) {
      const Sample& sample = samples.at(i);
      extent.tMax = std::max(extent.tMax, secondsSince(*earliest, sample.time));
      yMin = std::min(yMin, sample.value);
      yMax = std::max(yMax, sample.value);
      extent.hasPoints = true;
    }
  }
  // Without a sample yMin and yMax are still infinite, so the defaults are returned instead.
  if (!extent.hasPoints) return extent;
  // When all values are 5 the range becomes 4 to 6, which gives the chart a height to scale by.
  extent.yMin = yMin == yMax ? yMin - 1 : yMin;
  extent.yMax = yMin == yMax ? yMax + 1 : yMax;
  return extent;
}

ChartWindow chartWindow(const GraphExtent& extent, int zoomSeconds) {
  ChartWindow window;
  // With 90 s recorded, a zoom of 60 shows 30 to 90; with 40 s recorded it shows 0 to 40. The
  // lower limit of 1 for maxX keeps the window from having no width at the first sample.
  window.minX = zoomSeconds > 0 && extent.tMax > zoomSeconds ? extent.tMax - zoomSeconds : 0;
  window.maxX = std::max(extent.tMax, 1.0);
  // Adds 8 percent above and below so that extremes do not touch the border: 0 to 10 becomes -0.8
  // to 10.8.
  const double margin = 0.08 * (extent.yMax - extent.yMin);
  window.minY = extent.yMin - margin;
  window.maxY = extent.yMax + margin;
  const double step = (window.maxX - window.minX) / 5;
  window.labelStep = step > 0 ? step : 1;
  return window;
}

namespace {

// The first index whose sample lies at or after x (`after`: strictly after x).
qsizetype firstIndex(const SampleRing& samples, const MicroDateTime& earliest, double x, bool after) {
  // Halves the range until lo is the answer, which requires samples in time order. The result is
  // size() when no sample lies that late.
  qsizetype lo = 0, hi = samples.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi) / 2;
    const double midX = secondsSince(earliest, samples.at(mid).time);
    if (after ? midX <= x : midX < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

QList<QPointF> linePoints(const SampleRing& samples, const MicroDateTime& earliest, const ChartWindow& window,
                          int columns) {
  const qsizetype begin = std::max<qsizetype>(0, firstIndex(samples, earliest, window.minX, false) - 1);
  const qsizetype end = std::min(samples.size(), firstIndex(samples, earliest, window.maxX, true) + 1);
  // With 50 columns, 100 samples are kept as they are and 101 are thinned. Taking at least one
  // column avoids a division by zero in the width.
  const bool thin = end - begin > qsizetype(std::max(columns, 1)) * 2;
  const double columnWidth = (window.maxX - window.minX) / std::max(columns, 1);
  QList<QPointF> points;
  points.reserve(thin ? qsizetype(columns) * 2 + 8 : end - begin);
  qint64 column = std::numeric_limits<qint64>::min();
  QPointF low, high;
  // Closing a column also resets it to the "none open" mark. After a gap the next sample then
  // starts afresh even in the same column, so values from both sides of the break are not merged.
  const auto flush = [&] {
    if (column == std::numeric_limits<qint64>::min()) return;
    const bool lowFirst = low.x() <= high.x();
    points.append(lowFirst ? low : high);
    if (low != high) points.append(lowFirst ? high : low);
    column = std::numeric_limits<qint64>::min();
  };
  double previousX = 0;
  for (qsizetype i = begin; i < end; ++i) {
    const QPointF p(secondsSince(earliest, samples.at(i).time), samples.at(i).value);
    // The pending column is written first so that it stands before the break. Samples at 10 and 14
    // s get the NaN point at 12 s, which keeps x ascending.
    if (i > begin && p.x() - previousX > kGapSeconds) {
      flush();
      points.append(QPointF((previousX + p.x()) / 2, std::numeric_limits<double>::quiet_NaN()));
    }
    // Updated before the unthinned path continues, so gaps are found with and without thinning.
    previousX = p.x();
    if (!thin) {
      points.append(p);
      continue;
    }
    const auto c = qint64(std::floor((p.x() - window.minX) / columnWidth));
    if (c != column) {
      flush();
      column = c;
      low = high = p;
    } else if (p.y() < low.y()) {
      low = p;
    } else if (p.y() > high.y()) {
      high = p;
    }
  }
  // Writes the last open column; without thinning none was opened and this adds nothing.
  flush();
  return points;
}

double secondsSince(const MicroDateTime& earliest, const MicroDateTime& at) {
  // Both times are cut to milliseconds before subtracting, so 1,000,900 and 1,001,100 microseconds
  // lie 0.001 s apart here.
  return double(epochMs(at) - epochMs(earliest)) / 1000;
}

QString clockText(const MicroDateTime& earliest, double x) {
  // Rounding keeps a product that falls just short of a whole millisecond from losing it.
  const qint64 ms = epochMs(earliest) + std::llround(x * 1000);
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QStringLiteral("HH:mm:ss"));
}

std::optional<double> parseClock(const QString& text, const MicroDateTime& earliest) {
  const QStringList parts = text.trimmed().split(QLatin1Char(':'));
  // split() gives at least one part, so first() is valid. A text such as ":30" has an empty hour
  // and is refused too.
  if (parts.first().isEmpty()) return std::nullopt;
  const auto part = [&](int i) -> qint64 {
    bool ok = false;
    const qint64 value = i < parts.size() ? parts[i].toLongLong(&ok) : 0;
    return ok ? value : 0;
  };
  const qint64 hours = part(0), minutes = part(1), seconds = part(2);
  // Besides dates out of reach, this limit keeps the multiplication by 3600 well inside qint64.
  if (std::max({std::abs(hours), std::abs(minutes), std::abs(seconds)}) > kMaxClockPart) return std::nullopt;
  const qint64 total = hours * 3600 + minutes * 60 + seconds;
  // "25:00" is 90000 s, which is one day and 3600 s, so 01:00 on the next day. "-1:00" is -3600 s;
  // rounding down gives day -1 and 82800 s, so 23:00 on the day before.
  const QDate day = earliest.toDateTime().date().addDays(floorDiv(total, 86400));
  const QDateTime at(day, QTime::fromMSecsSinceStartOfDay(int(total - floorDiv(total, 86400) * 86400) * 1000),
                     Qt::LocalTime);
  if (!at.isValid()) return std::nullopt;
  const qint64 ms = (at.toMSecsSinceEpoch() * 1000 - earliest.microsSinceEpoch()) / 1000;
  return ms < 0 ? 0.0 : double(ms) / 1000;
}

std::optional<double> valueEntry(const QString& text, double lo, double hi) {
  const std::optional<double> value = decimalNumber(text);
  if (!value) return std::nullopt;
  // std::clamp requires its upper bound not to be below the lower one, hence the max; an inverted
  // range yields lo.
  return std::clamp(*value, lo, std::max(lo, hi));
}

std::optional<double> timeEntry(const QString& text, const MicroDateTime& earliest, double tMax) {
  const std::optional<double> seconds = parseClock(text, earliest);
  if (!seconds) return std::nullopt;
  // The fallback of 1 matches the smallest maxX that chartWindow() gives.
  return std::clamp(*seconds, 0.0, tMax > 0 ? tMax : 1.0);
}

double sliderPosition(std::optional<double> cursor, double lo, double hi) {
  return std::clamp(cursor.value_or(lo), lo, std::max(lo, hi));
}

QString legendLabel(const WatchSeries& watch, std::optional<double> lastValue) {
  // A tag of 24 characters is shown whole; one of 30 becomes the ellipsis and its last 23, again
  // 24 in all.
  QString label = watch.tag.size() > 24 ? QStringLiteral("…") + watch.tag.right(23) : watch.tag;
  if (lastValue)
    label += QStringLiteral("  =") +
             (watch.type == DataType::real ? realText(*lastValue) : QString::number(*lastValue, 'f', 0));
  return label;
}

QString tooltipText(const QList<TouchedPoint>& points, const MicroDateTime& earliest) {
  QStringList lines;
  for (const TouchedPoint& point : points) {
    QString line = QString::number(point.value, 'f', 2);
    // The clock goes inside the first point's span and so takes that line's colour.
    if (lines.isEmpty()) line = clockText(earliest, point.x) + QStringLiteral("<br>") + line;
    lines.append(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(point.colour.name(), line));
  }
  return QStringLiteral("<div align=\"center\" style=\"font-size:%1px; font-weight:bold\">%2</div>")
      .arg(theme::px(11))
      .arg(lines.join(QStringLiteral("<br>")));
}

}  // namespace velmora
