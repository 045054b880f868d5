/*
 * Matches a cable list to I/O points by comparing remarks with point labels, and offers helpers
 * that guess and name the columns to use. match first indexes the rows by remark, then walks the
 * points once and looks each label up, so the two lists are never compared pair by pair. It only
 * returns proposed assignments; the points stay unchanged.
 */
#include "core/io_check/cable_matcher.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace velmora {

namespace {

// The word must be given in lower case, because the header cells are lower-cased by norm before
// the search.
int firstColumnContaining(const QStringList& header, QLatin1String word) {
  for (int i = 0; i < header.size(); ++i) {
    if (CableMatcher::norm(header[i]).contains(word)) return i;
  }
  return -1;
}

}  // namespace

QString CableResult::message() const {
  // Passing the count to translate fills in %n and lets the translation choose its plural form.
  const auto counted = [](const char* text, qsizetype n) {
    return QCoreApplication::translate("velmora::CableMatcher", text, nullptr, int(n));
  };
  QString text =
      counted(QT_TRANSLATE_N_NOOP("velmora::CableMatcher", "%n cable number(s) assigned"), assigned()) +
      QStringLiteral(" · ") +
      counted(QT_TRANSLATE_N_NOOP("velmora::CableMatcher", "%n cable(s) without a match"), unmatched.size());
  if (skipped > 0)
    text +=
        QStringLiteral(" · ") + counted(QT_TRANSLATE_N_NOOP("velmora::CableMatcher", "%n skipped"), skipped);
  return text;
}

QString CableMatcher::defaultPattern() {
  return QStringLiteral("1W\\d+");
}

QString CableMatcher::patternOrDefault(const QString& field) {
  const QString pattern = field.trimmed();
  return pattern.isEmpty() ? defaultPattern() : pattern;
}

QString CableMatcher::norm(const QString& text) {
  return text.simplified().toLower();
}

CableResult CableMatcher::match(const PackedRows& rows, const QList<IoPoint>& points, int remarkColumn,
                                int cableColumn, int firstDataRow, bool overwrite, const QString& pattern) {
  CableResult result;
  const QRegularExpression expression(pattern);
  if (!expression.isValid()) {
    result.error =
        tr("The cable number pattern is not a valid regular expression: %1").arg(expression.errorString());
    return result;
  }

  QSet<QString> found;
  QHash<QString, QString> byRemark;  // norm(remark) → cable number of the first row with it
  for (qsizetype r = std::max(firstDataRow, 0); r < rows.size(); ++r) {
    // The pattern may match anywhere in the cell: with the default, "K-1W12/3" yields "1W12".
    const QRegularExpressionMatch hit = expression.match(rows.cell(r, cableColumn));
    // An empty match is no match: it would write an empty cable number over a filled one.
    if (!hit.hasMatch() || hit.capturedLength() == 0) continue;
    const QString number = hit.captured();
    found.insert(number);
    const QString remark = norm(rows.cell(r, remarkColumn).toString());
    // Empty remarks are left out, or every point without a label would take that cable. A later
    // row with the same remark is not indexed, but its number is already in found and can end up
    // unmatched.
    if (!remark.isEmpty() && !byRemark.contains(remark)) byRemark.insert(remark, number);
  }

  QSet<QString> used;
  for (qsizetype i = 0; i < points.size(); ++i) {
    const IoPoint& point = points[i];
    const auto entry = byRemark.constFind(norm(point.label));
    if (entry == byRemark.cend()) continue;
    // Marked before the skip, so a cable whose point keeps its old number is not reported as
    // unmatched.
    used.insert(*entry);
    if (!overwrite && !point.cable.trimmed().isEmpty()) {
      ++result.skipped;
      continue;
    }
    // The index is a position in points, so it holds only while that list keeps its order.
    result.assignments.append({i, point.id, *entry});
  }

  for (const QString& number : std::as_const(found)) {
    if (!used.contains(number)) result.unmatched.append(number);
  }
  // QSet has no fixed order; sorting makes the result repeatable. It sorts as text, so "1W10"
  // comes before "1W2".
  std::sort(result.unmatched.begin(), result.unmatched.end());
  return result;
}

QStringList CableMatcher::headerRow(const PackedRows& rows, int number) {
  return rows.row(qsizetype(number) - 1);
}

int CableMatcher::guessCableColumn(const QStringList& header) {
  return std::max(firstColumnContaining(header, QLatin1String("kabelbezeichnung")), 0);
}

int CableMatcher::guessRemarkColumn(const QStringList& header) {
  const int column = firstColumnContaining(header, QLatin1String("bemerkung"));
  if (column >= 0) return column;
  // Index 8 is column I, which exists only from nine cells on.
  return header.size() >= 9 ? 8 : 0;
}

QString CableMatcher::columnLetters(int column) {
  QString letters;
  // Letters have no zero digit, hence the n - 1. Column 27 starts with n = 28: 27 % 26 = 1 gives
  // B, then n = 27 / 26 = 1 gives A, so "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters;
}

QString CableMatcher::columnChoice(int column, const QString& headerText) {
  return QStringLiteral("%1: %2").arg(columnLetters(column),
                                      headerText.trimmed().isEmpty()
                                          ? QCoreApplication::translate("velmora::CableMatcher", "(empty)")
                                          : headerText);
}

}  // namespace velmora
