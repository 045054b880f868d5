/*
 * Collects the tags to read for the I/O list, stores what a refresh brought and formats the stored
 * values. refreshTags and merge both build their keys with readRef, which is what lets a reading
 * find its points again. merge is the only place that changes the two stores, and it reports the
 * rows to repaint. A failed read leaves the last value in place and only adds the reason beside
 * it.
 */
#include "core/io_check/io_live_values.h"

#include <QSet>

namespace velmora::io_check {

// Two points with the same tag and type share one read; the same tag with two types is read twice.
QList<PlcTagRef> refreshTags(const QList<IoPoint>& points) {
  QList<PlcTagRef> tags;
  QSet<PlcTagRef> seen;
  for (const IoPoint& p : points) {
    if (p.tag.isEmpty()) continue;
    PlcTagRef tag = readRef(p);
    // A set that grew took a new entry: one hash per point.
    const qsizetype before = seen.size();
    seen.insert(tag);
    if (seen.size() != before) tags.append(std::move(tag));
  }
  return tags;
}

std::optional<IoValue> IoLiveValues::value(const PlcTagRef& tag) const {
  const auto it = m_values.constFind(tag);
  if (it == m_values.cend()) return std::nullopt;
  return *it;
}

std::optional<QString> IoLiveValues::failure(const PlcTagRef& tag) const {
  const auto it = m_failures.constFind(tag);
  if (it == m_failures.cend()) return std::nullopt;
  return *it;
}

std::optional<IoRowRange> IoLiveValues::merge(const PlcReadings& read, const QList<IoPoint>& points,
                                              const QList<int>& shownRows) {
  QSet<PlcTagRef> changed;
  for (auto entry = read.values.cbegin(); entry != read.values.cend(); ++entry) {
    // A value that arrives ends an earlier failure. The row then counts as changed even when the
    // value is the same as before, because the failure it showed is gone.
    const bool failed = m_failures.remove(entry.key());
    auto it = m_values.find(entry.key());
    if (it == m_values.end()) {
      m_values.insert(entry.key(), entry.value());
    } else if (*it != entry.value()) {
      *it = entry.value();
    } else if (!failed) {
      continue;
    }
    changed.insert(entry.key());
  }
  for (auto entry = read.failures.cbegin(); entry != read.failures.cend(); ++entry) {
    // When a key comes with both a value and a failure, the value wins and the failure is dropped.
    if (read.values.contains(entry.key())) continue;
    auto it = m_failures.find(entry.key());
    if (it == m_failures.end()) {
      m_failures.insert(entry.key(), entry.value());
    } else if (*it != entry.value()) {
      *it = entry.value();
    } else {
      continue;
    }
    changed.insert(entry.key());
  }
  if (changed.isEmpty()) return std::nullopt;

  std::optional<IoRowRange> range;
  for (int row = 0; row < shownRows.size(); ++row) {
    const int index = shownRows[row];
    // Positions outside points are skipped, so shownRows may be older than the list.
    if (index < 0 || index >= points.size() || !changed.contains(readRef(points[index]))) continue;
    if (!range) range = IoRowRange{row, row};
    // The range runs from the first to the last changed row and includes unchanged rows between
    // them: changes in rows 2 and 5 give 2 to 5.
    range->last = row;
  }
  return range;
}

bool isOn(const std::optional<IoValue>& value) {
  return value && std::visit([](auto number) { return number != 0; }, *value);
}

QString valueText(const std::optional<IoValue>& value, const QString& unit) {
  if (!value) return QStringLiteral("—");
  QString text = std::holds_alternative<double>(*value) ? QString::number(std::get<double>(*value), 'f', 2)
                                                        : QString::number(std::get<qint64>(*value));
  if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
  return text;
}

}  // namespace velmora::io_check
