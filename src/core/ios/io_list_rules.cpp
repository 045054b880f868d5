/*
 * Filters, sorts and counts the I/O list and supplies its captions and data type choices.
 * IoSelection copies the points' texts in lower case once, when it is built, and each call of rows
 * then compares them with a filter lowered once per call. That moves the cost of changing case out
 * of the pass over the list. The copy does not follow later edits, so a new IoSelection is needed
 * after the points change. The summary functions work on the points directly and need no
 * selection.
 */
#include "core/ios/io_list_rules.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmora::ios {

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

// Used for the stored texts and for the filter texts alike; contains compares exactly, so both
// sides have to be lowered the same way.
QString lowered(const QString& text) {
  return text.toLower();
}

}  // namespace

QString defaultDataType(IoKind kind) {
  return isAnalog(kind) ? QStringLiteral("REAL") : QStringLiteral("BOOL");
}

// Exact and case-sensitive: "LREAL" and "real" are not real types here.
bool isRealType(const QString& dataType) {
  return dataType == QLatin1String("REAL");
}

QStringList dataTypeChoices(const QString& current) {
  QStringList choices{QStringLiteral("BOOL"), QStringLiteral("SINT"), QStringLiteral("INT"),
                      QStringLiteral("DINT"), QStringLiteral("REAL")};
  // A stored type outside the five stays selectable, added last; an empty one or one already
  // listed adds nothing.
  if (!current.isEmpty() && !choices.contains(current)) choices.append(current);
  return choices;
}

// A type equal to the old kind's default is replaced whether or not it was picked by hand. Going
// from analog to digital, "REAL" becomes "BOOL" and "DINT" stays.
QString dataTypeAfterKindChange(const QString& chosen, IoKind from, IoKind to) {
  return chosen == defaultDataType(from) ? defaultDataType(to) : chosen;
}

bool isAnalog(IoKind kind) {
  return kind != IoKind::digitalIn && kind != IoKind::digitalOut;
}

// at throws std::out_of_range for a kind beyond the table, so a new IoKind needs a label here in
// the same position.
QString kindLabel(IoKind kind) {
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
  return 1;
}

IoSelection::IoSelection(const QList<IoPoint>& points) {
  m_entries.reserve(points.size());
  for (const IoPoint& p : points) {
    // The first seven texts stand in IoColumn order because keeps uses the column number as their
    // index. The data type comes last, past kColumnCount, so the search reaches it but no column
    // filter does.
    m_entries.append({p.kind,
                      p.status,
                      p.marked,
                      {lowered(p.aks), lowered(p.label), lowered(p.tag), lowered(p.anschluss),
                       lowered(p.kabel), lowered(p.unit), lowered(p.comment), lowered(p.dataType)}});
  }
}

// Expects search and columns already lowered and takes only the kind and the mark from filter.
// Comparing with filter.search itself would miss any text typed with a capital.
bool IoSelection::keeps(const Entry& entry, const IoFilter& filter, const QString& search,
                        const std::array<QString, kColumnCount>& columns) const {
  if (filter.kind && entry.kind != *filter.kind) return false;
  if (filter.markedOnly && !entry.marked) return false;
  if (!search.isEmpty() && std::none_of(entry.texts.begin(), entry.texts.end(),
                                        [&search](const QString& text) { return text.contains(search); }))
    return false;
  for (int c = 0; c < kColumnCount; ++c) {
    if (!columns[c].isEmpty() && !entry.texts[c].contains(columns[c])) return false;
  }
  return true;
}

// Returns positions in the list the selection was built from, not points.
QList<int> IoSelection::rows(const IoFilter& filter) const {
  const QString search = lowered(filter.search);
  std::array<QString, kColumnCount> columns;
  std::transform(filter.columns.begin(), filter.columns.end(), columns.begin(), lowered);
  QList<int> rows;
  rows.reserve(m_entries.size());
  for (int i = 0; i < m_entries.size(); ++i) {
    if (keeps(m_entries[i], filter, search, columns)) rows.append(i);
  }
  if (filter.sortByStatus) {
    // Equal ranks keep their list order: open, checked, open, problem gives the rows 3, 0, 2, 1.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
      return statusRank(m_entries[a].status) < statusRank(m_entries[b].status);
    });
  }
  return rows;
}

// A whole of 0 or less gives 0 and avoids a division by zero. For 1 of 8 the result is (200 + 8) /
// 16 = 13, from 12.5.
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

// The last percent sign has no digit after it, so arg leaves it in the text as the unit.
QString IoSummary::chipText(IoCheckStatus status) const {
  return QStringLiteral("%1 %2 · %3%")
      .arg(ioCheckStatusLabel(status))
      .arg(count(status))
      .arg(percent(status));
}

// Every point adds to exactly one count, so the counts add up to total, and an empty list leaves
// them all at 0.
IoSummary summarize(const QList<IoPoint>& points) {
  IoSummary summary;
  summary.total = int(points.size());
  for (const IoPoint& p : points) ++summary.counts[std::size_t(p.status)];
  return summary;
}

}  // namespace velmora::ios
