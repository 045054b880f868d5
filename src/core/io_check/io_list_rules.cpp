/*
 * Decides what the I/O list shows and in which order, and computes the counts and texts around it.
 * visibleRows runs each point through the filter and returns positions into the caller's list, so
 * the result fits only that list and is stale once points are added, removed or moved. Sorting
 * happens after filtering and touches only the positions. The summary is counted separately from
 * the points themselves, so filters do not change its totals. Nothing is kept between calls.
 */
#include "core/io_check/io_list_rules.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmora::io_check {

namespace {

// Per IoKind, in declaration order.
constexpr std::array<const char*, 5> kKindLabels{QT_TRANSLATE_NOOP("velmora::IoList", "Digital Input"),
                                                 QT_TRANSLATE_NOOP("velmora::IoList", "Digital Output"),
                                                 QT_TRANSLATE_NOOP("velmora::IoList", "Analog Input"),
                                                 QT_TRANSLATE_NOOP("velmora::IoList", "Analog Output"),
                                                 QT_TRANSLATE_NOOP("velmora::IoList", "Temperature Input")};

// Per IoColumn.
constexpr std::array<const char*, kColumnCount> kColumnKeys{
    "ios.aks", "ios.label", "ios.tag", "ios.anschluss", "ios.kabel", "ios.unit", "ios.comment"};

// An empty part is contained in every text, which is how an unused column filter lets all points
// through.
bool holds(const QString& text, const QString& part) {
  return part.isEmpty() || text.contains(part, Qt::CaseInsensitive);
}

// The texts of a point in IoColumn order.
std::array<const QString*, kColumnCount> columnTexts(const IoPoint& p) {
  // The pointers lead into p itself, so the result must not outlive the point.
  return {&p.plantId, &p.label, &p.tag, &p.terminal, &p.cable, &p.unit, &p.comment};
}

// The conditions add up: a point has to pass the kind, the mark, the search and every column
// filter. The search is met by one matching text out of eight, the data type's name included,
// while a column filter looks only at its own field.
bool keeps(const IoPoint& p, const IoFilter& filter) {
  if (filter.kind && p.kind != *filter.kind) return false;
  if (filter.markedOnly && !p.marked) return false;
  const auto texts = columnTexts(p);
  if (!filter.search.isEmpty() && !holds(p.dataType.name(), filter.search) &&
      std::none_of(texts.begin(), texts.end(),
                   [&](const QString* text) { return holds(*text, filter.search); }))
    return false;
  for (int c = 0; c < kColumnCount; ++c) {
    if (!holds(*texts[c], filter.column(IoColumn(c)))) return false;
  }
  return true;
}

}  // namespace

TagType defaultDataType(IoKind kind) {
  return isAnalog(kind) ? DataType::real : DataType::boolean;
}

QList<TagType> dataTypeChoices(const TagType& current) {
  QList<TagType> choices;
  // The five types of the panels; a 64-bit type of a record stays offered as its own.
  for (int i = 0; i <= int(DataType::real); ++i) choices.append(DataType(i));
  // The check for contains keeps a type that is already offered from appearing twice; an empty
  // type adds no entry.
  if (!current.isEmpty() && !choices.contains(current)) choices.append(current);
  return choices;
}

// Only the value is compared, so a default picked by hand counts as the default too. From
// digitalIn to an analog kind, BOOL becomes REAL while INT stays INT.
TagType dataTypeAfterKindChange(const TagType& chosen, IoKind from, IoKind to) {
  return chosen == defaultDataType(from) ? defaultDataType(to) : chosen;
}

bool isAnalog(IoKind kind) {
  return kind != IoKind::digitalIn && kind != IoKind::digitalOut;
}

QString kindLabel(IoKind kind) {
  // The context has to be the one given to QT_TRANSLATE_NOOP above, or the lookup finds no
  // translation and returns the English text. A new IoKind needs its label at the same position in
  // kKindLabels.
  return QCoreApplication::translate("velmora::IoList", kKindLabels.at(std::size_t(kind)));
}

QString filterKey(IoColumn column) {
  return QString::fromLatin1(kColumnKeys.at(std::size_t(column)));
}

bool IoFilter::anyColumnFilter() const {
  return std::any_of(columns.begin(), columns.end(), [](const QString& text) { return !text.isEmpty(); });
}

int statusRank(IoCheckStatus status) {
  switch (status) {
    case IoCheckStatus::problem:
      return 0;
    case IoCheckStatus::open:
      return 1;
    case IoCheckStatus::notPresent:
      return 2;
    case IoCheckStatus::checked:
      return 3;
  }
  // Reached only by a value that is none of the four enumerators; it sorts with the open points.
  return 1;
}

QList<int> visibleRows(const QList<IoPoint>& points, const IoFilter& filter) {
  QList<int> rows;
  rows.reserve(points.size());
  for (int i = 0; i < points.size(); ++i) {
    if (keeps(points[i], filter)) rows.append(i);
  }
  if (filter.sortByStatus) {
    // Stable, so that equal ranks keep their list order. Points with the statuses checked,
    // problem, open, problem give the rows 1, 3, 2, 0.
    std::stable_sort(rows.begin(), rows.end(), [&points](int a, int b) {
      return statusRank(points[a].status) < statusRank(points[b].status);
    });
  }
  return rows;
}

// For 3 of 8 this is (600 + 8) / 16 = 38. Each share is rounded on its own, so shares need not add
// up to 100: three counts of 1 out of 3 give 33 each.
int roundedPercent(qint64 part, qint64 whole) {
  if (whole <= 0) return 0;
  // Integer halves: (2 × 100 × part + whole) / (2 × whole) rounds a non-negative ratio half up.
  return int((200 * part + whole) / (2 * whole));
}

int IoSummary::percent(IoCheckStatus status) const {
  return roundedPercent(count(status), total);
}

QString IoSummary::shownText(qsizetype shown) const {
  return QStringLiteral("%1 / %2").arg(shown).arg(total);
}

QString IoSummary::chipText(IoCheckStatus status) const {
  return QStringLiteral("%1 %2 · %3%")
      .arg(ioCheckStatusLabel(status))
      .arg(count(status))
      .arg(percent(status));
}

IoSummary summarize(const QList<IoPoint>& points) {
  IoSummary summary;
  summary.total = int(points.size());
  // The status is the index into counts, so a further status needs a further slot there.
  for (const IoPoint& p : points) ++summary.counts[std::size_t(p.status)];
  return summary;
}

}  // namespace velmora::io_check
