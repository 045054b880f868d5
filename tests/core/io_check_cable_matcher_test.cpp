// Cable numbers from a planner's cable list: remarks compared in norm form, the first remark wins,
// overwrite or skip, the unmatched numbers, patterns with groups and patterns that match nothing.

#include "core/exchange/rows_result.h"
#include "core/io_check/cable_matcher.h"
#include "support/language.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// The id is built from the label, so a test can tell from an assignment which point it belongs to.
IoPoint point(const QString& label, const QString& cable = {}) {
  IoPoint p(QStringLiteral("io_") + label, IoKind::digitalIn);
  p.label = label;
  p.cable = cable;
  return p;
}

// A list as planners deliver it: five lines above the header, the designation in column B, the
// remark in column I.
Rows cableList(const QList<std::pair<QString, QString>>& cables) {
  // The lines above the header repeat one text without a cable number, and the header becomes the
  // sixth row.
  Rows rows(5, QStringList{QStringLiteral("Kabelliste Projekt 4711")});
  rows.append({QStringLiteral("Nr"),
               QStringLiteral("Kabelbezeichnung"),
               QStringLiteral("Typ"),
               {},
               {},
               {},
               {},
               {},
               QStringLiteral("Bemerkung")});
  for (const auto& [cable, remark] : cables)
    rows.append(
        {QString::number(rows.size()), cable, QStringLiteral("NYM-J 3x1,5"), {}, {}, {}, {}, {}, remark});
  return rows;
}

// The matcher takes its table in packed form, while the tests are easier to write as plain rows.
PackedRows packed(const Rows& rows) {
  PackedRows table;
  for (const QStringList& row : rows) table.append(row);
  return table;
}

CableResult matchList(const Rows& rows, const QList<IoPoint>& points, bool overwrite = false,
                      const QString& pattern = CableMatcher::defaultPattern()) {
  return CableMatcher::match(packed(rows), points, 8, 1, CableMatcher::kDefaultHeaderRow, overwrite, pattern);
}

// Gives one text per assignment, made of the position in the point list and the cable number.
// Comparing these lists also checks the order of the assignments.
QStringList assignedTexts(const CableResult& result) {
  QStringList texts;
  for (const CableAssignment& a : result.assignments)
    texts << QStringLiteral("%1=%2").arg(a.index).arg(a.cable);
  return texts;
}

}  // namespace

TEST(CableMatcher, NormTrimsFoldsBlanksAndCase) {
  // Tabs and line breaks count as blanks, and a run of them becomes one. Text made of blanks alone
  // becomes empty, which is how a missing remark or label shows.
  EXPECT_EQ(CableMatcher::norm(QStringLiteral("  Pumpe   HK1\t")), QStringLiteral("pumpe hk1"));
  EXPECT_EQ(CableMatcher::norm(QStringLiteral("Ventil\n\nY 2")), QStringLiteral("ventil y 2"));
  EXPECT_EQ(CableMatcher::norm(QStringLiteral(" \t ")), QString());
}

TEST(CableMatcher, AssignsByRemarkAndListsTheNumbersNobodyTook) {
  // Each row adds one special case. The first two have the same remark in norm form, so 1W123 is
  // taken and 1W200 is left over. W7 does not fit the pattern, so the point Ventil gets nothing
  // and W7 is not listed as unmatched either.
  Rows rows = cableList({{QStringLiteral("-1W123 (NYM)"), QStringLiteral("  Pumpe   HK1 ")},
                         {QStringLiteral("-1W200"), QStringLiteral("pumpe hk1")},  // same remark
                         {QStringLiteral("-1W050"), QStringLiteral("Fühler")},
                         {QStringLiteral("-1W050"), QStringLiteral("Fühler 2")},  // same number
                         {QStringLiteral("W7"), QStringLiteral("Ventil")},        // no number
                         {QStringLiteral("-1W9"), QString()}});                   // no remark
  rows.append({QStringLiteral("9"), QStringLiteral("-1W300")});                   // ends before the remark
  // The third point has no label and must not pair with the row that has no remark, although both
  // are empty in norm form. The first and last labels differ in case alone, and both take the same
  // cable.
  const QList<IoPoint> points = {point(QStringLiteral("Pumpe HK1")), point(QStringLiteral("Ventil")),
                                 point(QString()), point(QStringLiteral("PUMPE hk1"))};
  const CableResult result = matchList(rows, points);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(assignedTexts(result), (QStringList{QStringLiteral("0=1W123"), QStringLiteral("3=1W123")}));
  EXPECT_EQ(result.assignments[0].id, QStringLiteral("io_Pumpe HK1"));
  EXPECT_EQ(result.skipped, 0);
  // The second row of the same remark lost; a number found twice is listed once; sorted by text.
  EXPECT_EQ(result.unmatched, (QStringList{QStringLiteral("1W050"), QStringLiteral("1W200"),
                                           QStringLiteral("1W300"), QStringLiteral("1W9")}));
  const velmora::testing::LanguageScope english(velmora::testing::englishPluralForms());
  EXPECT_EQ(result.message(), QStringLiteral("2 cable numbers assigned · 4 cables without a match"));
  // Set while the English scope is still alive, and the same result now answers in German. The
  // message is put together when it is asked for and not stored by the match.
  const velmora::testing::LanguageScope german(velmora::testing::germanCatalogue());
  EXPECT_EQ(result.message(), QStringLiteral("2 Kabelnummern zugeordnet · 4 Kabel ohne Treffer"));
}

TEST(CableMatcher, FilledCableNumbersAreSkippedUnlessOverwriteIsOn) {
  const Rows rows =
      cableList({{QStringLiteral("1W1"), QStringLiteral("A")}, {QStringLiteral("1W2"), QStringLiteral("B")}});
  // Point A has a cable number already, while B has two blanks in that field.
  const QList<IoPoint> points = {point(QStringLiteral("A"), QStringLiteral("1W99")),
                                 point(QStringLiteral("B"), QStringLiteral("  "))};

  const CableResult skip = matchList(rows, points, false);
  EXPECT_EQ(assignedTexts(skip), QStringList{QStringLiteral("1=1W2")});  // blanks count as empty
  // Point A was found in the list but kept its 1W99, so it counts as skipped and not as assigned.
  EXPECT_EQ(skip.skipped, 1);
  EXPECT_TRUE(skip.unmatched.isEmpty());  // a skipped point still used its number
  {
    // One of each: the singular forms.
    const velmora::testing::LanguageScope english(velmora::testing::englishPluralForms());
    EXPECT_EQ(skip.message(),
              QStringLiteral("1 cable number assigned · 0 cables without a match · 1 skipped"));
    // The inner block ends both language scopes before the overwrite run begins.
    const velmora::testing::LanguageScope german(velmora::testing::germanCatalogue());
    EXPECT_EQ(skip.message(),
              QStringLiteral("1 Kabelnummer zugeordnet · 0 Kabel ohne Treffer · 1 übersprungen"));
  }

  // Runs on the same points as before: the match returns its assignments and leaves the list
  // unchanged, so A still has its old number here.
  const CableResult overwrite = matchList(rows, points, true);
  EXPECT_EQ(assignedTexts(overwrite), (QStringList{QStringLiteral("0=1W1"), QStringLiteral("1=1W2")}));
  EXPECT_EQ(overwrite.skipped, 0);
}

TEST(CableMatcher, PatternsDecideTheNumber) {
  // The point has a number already and the runs overwrite, so a wrongly accepted empty match would
  // show up as an assignment.
  const QList<IoPoint> points = {point(QStringLiteral("A"), QStringLiteral("old"))};
  struct Case {
    const char* pattern;
    const char* cable;
    QStringList assigned;
  };
  // Matching respects case, so in "w12 W13" the first hit is W13. With groups the number is the
  // whole match, 1W7, and not the first group. "\d*" matches the empty text at the start of
  // "-1W123" and therefore assigns nothing, although digits follow later.
  const QList<Case> cases = {
      {"1W\\d+", "-1W123 (NYM)", {QStringLiteral("0=1W123")}},
      {"(1W)(\\d+)", "=AS01-1W7", {QStringLiteral("0=1W7")}},  // groups: the whole match counts
      {"[A-Z]\\d+", "w12 W13", {QStringLiteral("0=W13")}},     // case-sensitive
      {"1w\\d+", "-1W123", {}},
      // A pattern that can match nothing assigns nothing instead of emptying the cable number.
      {"\\d*", "-1W123", {}},
      {"(1W\\d+)?", "x", {}},
  };
  for (const Case& c : cases) {
    // The remark is a small "a" and the label a capital one, so the pair is found through the norm
    // form.
    const Rows rows = cableList({{QString::fromUtf8(c.cable), QStringLiteral("a")}});
    const CableResult result = matchList(rows, points, true, QString::fromUtf8(c.pattern));
    // A valid pattern without a hit is no error, so the result must be ok even where nothing is
    // assigned.
    ASSERT_TRUE(result.ok()) << c.pattern;
    EXPECT_EQ(assignedTexts(result), c.assigned) << c.pattern << " on " << c.cable;
  }
}

TEST(CableMatcher, AnInvalidPatternMatchesNothingAndSaysWhy) {
  // The group is never closed, so the pattern cannot be compiled. Row and point would match
  // otherwise, which shows that the pattern is the cause.
  const CableResult result = matchList(cableList({{QStringLiteral("1W1"), QStringLiteral("A")}}),
                                       {point(QStringLiteral("A"))}, true, QStringLiteral("1W(\\d+"));
  EXPECT_FALSE(result.ok());
  // Looks for a part of the message, which leaves the exact reason open.
  EXPECT_TRUE(result.error.contains(QStringLiteral("regular expression"))) << result.error.toStdString();
  EXPECT_TRUE(result.assignments.isEmpty());
}

TEST(CableMatcher, DialogDefaultsAndColumnGuesses) {
  // Blank input means the default. Other input is used without the blanks around it, which would
  // otherwise be part of the pattern.
  EXPECT_EQ(CableMatcher::patternOrDefault(QStringLiteral("  ")), QStringLiteral("1W\\d+"));
  EXPECT_EQ(CableMatcher::patternOrDefault(QStringLiteral(" W\\d+ ")), QStringLiteral("W\\d+"));

  // Header row 1 names both columns: they are chosen, data start on the second row.
  const PackedRows rows = packed(
      {{QStringLiteral("Nr"), QStringLiteral("Bemerkung intern"), QStringLiteral(" KABELBEZEICHNUNG ")},
       {QStringLiteral("1"), QStringLiteral("Pumpe"), QStringLiteral("1W5")}});
  // Header rows are counted from 1, as a user sees them, while the column numbers below start at
  // 0.
  const QStringList header = CableMatcher::headerRow(rows, 1);
  // The cable heading is found despite its capitals and blanks, and the remark heading although a
  // further word follows it.
  EXPECT_EQ(CableMatcher::guessCableColumn(header), 2);
  EXPECT_EQ(CableMatcher::guessRemarkColumn(header), 1);
  // The guesses are passed on as remark column 1 and cable column 2. The header is row 1, so the
  // second row is already data.
  const CableResult result = CableMatcher::match(rows, {point(QStringLiteral("pumpe"))}, 1, 2, 1, false,
                                                 CableMatcher::defaultPattern());
  EXPECT_EQ(assignedTexts(result), QStringList{QStringLiteral("0=1W5")});

  // Without the names: column A for the cable, column I for the remark when the header reaches it.
  EXPECT_TRUE(CableMatcher::headerRow(rows, 3).isEmpty());
  // Row 0 lies before the first row, as row 3 lies after the last of two. Either gives an empty
  // header instead of an error.
  EXPECT_TRUE(CableMatcher::headerRow(rows, 0).isEmpty());
  EXPECT_EQ(CableMatcher::guessCableColumn({}), 0);
  EXPECT_EQ(CableMatcher::guessRemarkColumn(QStringList(8, QStringLiteral("x"))), 0);
  EXPECT_EQ(CableMatcher::guessRemarkColumn(QStringList(9, QStringLiteral("x"))), 8);
}

TEST(CableMatcher, ColumnLettersAndChoices) {
  // The letters have no zero, so AA follows Z. For 30, 30 / 26 is 1 with 4 left, giving A and E.
  // 701 is the last column with two letters, and 702 needs a third.
  const QList<std::pair<int, const char*>> letters = {{0, "A"},     {25, "Z"},     {26, "AA"}, {27, "AB"},
                                                      {30, "AE"},   {51, "AZ"},    {52, "BA"}, {701, "ZZ"},
                                                      {702, "AAA"}, {16383, "XFD"}};
  for (const auto& [column, text] : letters)
    EXPECT_EQ(CableMatcher::columnLetters(column), QString::fromLatin1(text)) << column;
  EXPECT_EQ(CableMatcher::columnChoice(8, QStringLiteral("Bemerkung")), QStringLiteral("I: Bemerkung"));
  // A heading of blanks alone counts as empty, so the choice shows a placeholder after the letter.
  EXPECT_EQ(CableMatcher::columnChoice(2, QStringLiteral(" ")), QStringLiteral("C: (empty)"));
}
