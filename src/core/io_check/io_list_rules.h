#pragma once

#include "core/model/plant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora::io_check {

// BOOL for the digital kinds, REAL for the others.
TagType defaultDataType(IoKind kind);
// The types the edit dialog offers: every DataType, then the point's own type when it is none of
// these (a type stored by another version is kept, not replaced).
QList<TagType> dataTypeChoices(const TagType& current);
// The type after the edit dialog's kind changes: the new kind's default when the chosen type was
// the old kind's default; a type chosen by hand stays.
TagType dataTypeAfterKindChange(const TagType& chosen, IoKind from, IoKind to);

// Every kind but digitalIn and digitalOut.
bool isAnalog(IoKind kind);
// "Digital Input", "Digital Output", "Analog Input", "Analog Output", "Temperature Input",
// translated.
QString kindLabel(IoKind kind);

// The seven column filters, each contained in its own field.
enum class IoColumn { plantId, label, tag, terminal, cable, unit, comment };
inline constexpr int kColumnCount = 7;
// Where the filter store remembers the search text and each column filter.
inline constexpr char kSearchKey[] = "ios.search";
QString filterKey(IoColumn column);

// What the I/O list shows. Texts are compared in any case and are not trimmed.
struct IoFilter {
  QString search;  // contained in label, tag, AKS, terminal, cable, unit, data type or comment
  std::optional<IoKind> kind;
  bool markedOnly = false;
  std::array<QString, kColumnCount> columns;  // by IoColumn; empty ones filter nothing
  bool sortByStatus = false;

  QString& column(IoColumn c) { return columns[std::size_t(c)]; }
  const QString& column(IoColumn c) const { return columns[std::size_t(c)]; }
  // The column filter row starts open when one of its fields holds text.
  bool anyColumnFilter() const;
};

// Problems first, then open, not present and checked.
int statusRank(IoCheckStatus status);

// The positions of the points the filter keeps, in list order, or sorted by status rank (points of
// equal rank keep their list order). Texts are compared without regard to case (Unicode case
// folding), with no copy of the list's texts, so a keystroke costs one pass over 10,000 points.
QList<int> visibleRows(const QList<IoPoint>& points, const IoFilter& filter);

// The counts under the filters, over all points (not only the shown ones).
struct IoSummary {
  int total = 0;
  std::array<int, 4> counts{};  // by IoCheckStatus

  int count(IoCheckStatus status) const { return counts[std::size_t(status)]; }
  // count × 100 / total, rounded half away from zero; 0 for an empty list.
  int percent(IoCheckStatus status) const;
  // "{shown} / {total}".
  QString shownText(qsizetype shown) const;
  // "{caption} {count} · {percent}%", e.g. "Geprüft 3 · 38%".
  QString chipText(IoCheckStatus status) const;
};
IoSummary summarize(const QList<IoPoint>& points);
// The chips left to right.
inline constexpr std::array<IoCheckStatus, 4> kSummaryOrder{
    IoCheckStatus::checked, IoCheckStatus::open, IoCheckStatus::notPresent, IoCheckStatus::problem};
// part × 100 / whole, rounded half away from zero; 0 when whole is 0.
int roundedPercent(qint64 part, qint64 whole);

}  // namespace velmora::io_check
