// Which I/O points the list shows and in which order, the summary's counts and percentages, and the
// data-type rules of the edit dialog.

#include "core/io_check/io_list_rules.h"
#include "support/language.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::io_check;

namespace {

// The id is built from the tag, so points that share a tag would share an id. The data type stays
// at the default of the kind unless the caller overwrites it.
IoPoint listPoint(IoKind kind, const QString& label, const QString& tag,
                  IoCheckStatus status = IoCheckStatus::open) {
  IoPoint p(QStringLiteral("io_") + tag, kind);
  p.label = label;
  p.tag = tag;
  p.status = status;
  return p;
}

// Five points that differ in every field a filter looks at.
QList<IoPoint> plant() {
  // A point's position in the returned list is the row number the tests expect: pump 0, flow 1,
  // level 2, valve 3, alarm 4. Inserting or reordering points shifts every expected list below.
  IoPoint pump = listPoint(IoKind::digitalOut, QStringLiteral("Pumpe HK1"), QStringLiteral("P1_Run"),
                           IoCheckStatus::checked);
  pump.plantId = QStringLiteral("HK1.P01");
  pump.terminal = QStringLiteral("X1:12");
  pump.cable = QStringLiteral("1W123");
  pump.marked = true;
  IoPoint flow =
      listPoint(IoKind::tempIn, QStringLiteral("Vorlauf"), QStringLiteral("TT01"), IoCheckStatus::problem);
  flow.unit = QStringLiteral("°C");
  flow.comment = QStringLiteral("Fühler TAUSCHEN");
  IoPoint level = listPoint(IoKind::analogIn, QStringLiteral("Füllstand"), QStringLiteral("LT01"));
  // Replaces the default type of an analog input, so that a search for "dint" finds this row and
  // no other.
  level.dataType = DataType::doubleInt;
  level.plantId = QStringLiteral("HK2.L01");
  IoPoint valve = listPoint(IoKind::analogOut, QStringLiteral("Ventil HK1"), QStringLiteral("Y1_Set"),
                            IoCheckStatus::notPresent);
  valve.marked = true;
  valve.cable = QStringLiteral("1W124");
  // The label is empty and "HK1" occurs only in the tag, at its very start. A search for "hk1"
  // therefore finds this row, while " hk1" with a leading blank does not.
  IoPoint alarm =
      listPoint(IoKind::digitalIn, QString(), QStringLiteral("HK1_Alarm"), IoCheckStatus::problem);
  return {pump, flow, level, valve, alarm};
}

}  // namespace

TEST(IoListSelection, FiltersKeepTheMatchingPointsInListOrder) {
  struct Case {
    const char* what;
    IoFilter filter;
    QList<int> rows;
  };
  // The text goes through UTF-8 because some cases search for characters such as the degree sign;
  // a Latin-1 conversion would split them into two characters.
  auto columns = [](IoColumn column, const char* text) {
    IoFilter f;
    f.column(column) = QString::fromUtf8(text);
    return f;
  };
  auto search = [](const char* text) {
    IoFilter f;
    f.search = QString::fromUtf8(text);
    return f;
  };
  IoFilter kind;
  kind.kind = IoKind::analogIn;
  IoFilter marked;
  marked.markedOnly = true;
  // A copy of the marked-only filter, so both conditions must hold: "hk1" alone gives rows 0, 3
  // and 4, and row 4 drops out because it is not marked.
  IoFilter markedHk1 = marked;
  markedHk1.search = QStringLiteral("hk1");
  // "1w" matches the cables of rows 0 and 3, and "VENTIL" only the label of row 3. Filters joined
  // by "or" would wrongly give both rows.
  IoFilter two = columns(IoColumn::cable, "1w");
  two.column(IoColumn::label) = QStringLiteral("VENTIL");
  const QList<Case> cases = {
      {"nothing set", {}, {0, 1, 2, 3, 4}},
      {"search in any case", search("HK1"), {0, 3, 4}},
      {"search in the data type", search("dint"), {2}},
      {"search in the unit", search("°c"), {1}},
      {"search in the comment, lower-cased", search("fühler tau"), {1}},
      {"a blank in the search counts", search(" hk1"), {0, 3}},
      {"search in terminal", search("x1:"), {0}},
      {"kind", kind, {2}},
      {"marked only", marked, {0, 3}},
      {"marked and search", markedHk1, {0, 3}},
      {"AKS column", columns(IoColumn::plantId, "hk2"), {2}},
      {"label column skips other fields", columns(IoColumn::label, "hk1_"), {}},
      {"tag column", columns(IoColumn::tag, "hk1_"), {4}},
      {"terminal column", columns(IoColumn::terminal, "12"), {0}},
      {"unit column", columns(IoColumn::unit, "°"), {1}},
      {"comment column", columns(IoColumn::comment, "tauschen"), {1}},
      {"column filters are not trimmed", columns(IoColumn::cable, "1w12 "), {}},
      {"column filters all apply", two, {3}},
  };
  // The result holds indices into the list passed in, not copies of points, which is why plain row
  // numbers can be compared.
  for (const Case& c : cases) EXPECT_EQ(visibleRows(plant(), c.filter), c.rows) << c.what;
}

// The order is problem, open, not present, checked. Rows 1 and 4 are both problems and keep their
// list order, followed by 2 (open), 3 (not present) and 0 (checked).
TEST(IoListSelection, SortByStatusPutsProblemsFirstAndCheckedLast) {
  IoFilter filter;
  filter.sortByStatus = true;
  EXPECT_EQ(visibleRows(plant(), filter), (QList<int>{1, 4, 2, 3, 0}));
  // The search narrows the rows to 0, 3 and 4 and the status order still applies: 4 is a problem,
  // 3 not present, 0 checked.
  filter.search = QStringLiteral("hk1");
  EXPECT_EQ(visibleRows(plant(), filter), (QList<int>{4, 3, 0}));

  QList<IoPoint> points = plant();
  points[0].status = IoCheckStatus::problem;  // a new problem moves up with the others
  EXPECT_EQ(visibleRows(points, filter), (QList<int>{0, 4, 3}));
  EXPECT_TRUE(visibleRows({}, filter).isEmpty());
}

TEST(IoListSelection, ColumnFilterKeysAndTheOpenRow) {
  // Keys are compared as literal text because they do not always follow the enumerator: plantId
  // gives "aks" and terminal gives "anschluss".
  EXPECT_EQ(filterKey(IoColumn::plantId), QStringLiteral("ios.aks"));
  EXPECT_EQ(filterKey(IoColumn::terminal), QStringLiteral("ios.anschluss"));
  EXPECT_EQ(filterKey(IoColumn::comment), QStringLiteral("ios.comment"));
  IoFilter filter;
  filter.search = QStringLiteral("x");
  // The general search is no column filter, so setting it alone must not count as one.
  EXPECT_FALSE(filter.anyColumnFilter());
  filter.column(IoColumn::unit) = QStringLiteral("bar");
  EXPECT_TRUE(filter.anyColumnFilter());
}

TEST(IoSummary, PercentagesRoundHalfAwayFromZero) {
  // Each entry is part, whole and expected percent. 1 of 8 is 12.5 and becomes 13, while 1 of 201
  // is just under 0.5 and becomes 0. A whole of 0 gives 0 instead of a division by zero.
  const QList<std::tuple<int, int, int>> cases = {
      {0, 0, 0},   {1, 8, 13},  {3, 8, 38}, {1, 3, 33},  {2, 3, 67}, {1, 200, 1},
      {1, 201, 0}, {5, 5, 100}, {0, 7, 0},  {7, 16, 44}, {1, 400, 0}};  // 12.5, 37.5, 0.5, 43.75, 0.25
  for (const auto& [part, whole, percent] : cases)
    EXPECT_EQ(roundedPercent(part, whole), percent) << part << "/" << whole;
}

TEST(IoSummary, CountsEveryPointNotOnlyTheShownOnes) {
  // The summary is taken from the full list; the number of shown rows comes from the caller, so "2
  // / 5" pairs an outside 2 with the total of 5.
  const IoSummary summary = summarize(plant());
  EXPECT_EQ(summary.total, 5);
  EXPECT_EQ(summary.shownText(2), QStringLiteral("2 / 5"));
  QStringList chips;
  // The chips run from checked to problem, which is not the order the list sorts by.
  for (IoCheckStatus status : kSummaryOrder) chips << summary.chipText(status);
  EXPECT_EQ(chips, (QStringList{QStringLiteral("Checked 1 · 20%"), QStringLiteral("Open 1 · 20%"),
                                QStringLiteral("Not present 1 · 20%"), QStringLiteral("Problem 2 · 40%")}));

  const IoSummary empty = summarize({});
  EXPECT_EQ(empty.shownText(0), QStringLiteral("0 / 0"));
  EXPECT_EQ(empty.chipText(IoCheckStatus::checked), QStringLiteral("Checked 0 · 0%"));
  // The statuses speak the user's language; the stored ones keep their names.
  const velmora::testing::LanguageScope german(velmora::testing::germanCatalogue());
  // The summary was made before the language changed, so its chip text must be looked up at the
  // call and not stored with the counts.
  EXPECT_EQ(summary.chipText(IoCheckStatus::checked), QStringLiteral("Geprüft 1 · 20%"));
  EXPECT_EQ(summary.chipText(IoCheckStatus::notPresent), QStringLiteral("NV 1 · 20%"));
  EXPECT_EQ(enumName(IoCheckStatus::notPresent), QStringLiteral("notPresent"));
}

TEST(IoDataTypes, KindsAndTheirDefaultTypes) {
  // Going through the enum's own values means a newly added kind is checked here without editing
  // the test.
  for (IoKind kind : enumValues<IoKind>()) {
    EXPECT_EQ(isAnalog(kind), IoPoint(QStringLiteral("io"), kind).isAnalog()) << enumName(kind).toStdString();
    // The record's own default agrees with the dialog's.
    EXPECT_EQ(defaultDataType(kind), IoPoint(QStringLiteral("io"), kind).dataType);
    EXPECT_FALSE(kindLabel(kind).isEmpty());
  }
  EXPECT_EQ(defaultDataType(IoKind::digitalOut), DataType::boolean);
  EXPECT_EQ(defaultDataType(IoKind::tempIn), DataType::real);
  EXPECT_EQ(kindLabel(IoKind::tempIn), QStringLiteral("Temperature Input"));
}

TEST(IoDataTypes, AKindChangeBringsTheDefaultTypeButKeepsOneChosenByHand) {
  // The type is replaced only if it equals the default of the old kind. BOOL on a digital input
  // becomes REAL for an analog input, but DINT on an analog input stays DINT, since REAL would be
  // the default there.
  struct Case {
    const char* chosen;
    IoKind from;
    IoKind to;
    const char* after;
  };
  const QList<Case> cases = {
      {"BOOL", IoKind::digitalIn, IoKind::analogIn, "REAL"},
      {"REAL", IoKind::analogOut, IoKind::digitalOut, "BOOL"},
      {"REAL", IoKind::analogIn, IoKind::tempIn, "REAL"},
      {"BOOL", IoKind::digitalIn, IoKind::digitalOut, "BOOL"},
      {"DINT", IoKind::analogIn, IoKind::digitalIn, "DINT"},  // chosen by hand
      {"BOOL", IoKind::analogIn, IoKind::digitalIn, "BOOL"},
      {"LREAL", IoKind::analogIn, IoKind::digitalIn, "LREAL"},  // unknown stored type
  };
  for (const Case& c : cases)
    EXPECT_EQ(dataTypeAfterKindChange(TagType::fromName(QString::fromLatin1(c.chosen)), c.from, c.to).name(),
              QString::fromLatin1(c.after))
        << c.chosen << " " << enumName(c.from).toStdString() << " → " << enumName(c.to).toStdString();

  // The choices come in this fixed order. A stored type outside them, such as LREAL, is appended
  // at the end so that it stays selectable; DINT is already among them and is not listed twice.
  const QStringList known{QStringLiteral("BOOL"), QStringLiteral("SINT"), QStringLiteral("INT"),
                          QStringLiteral("DINT"), QStringLiteral("REAL")};
  const auto names = [](const QList<TagType>& types) {
    QStringList names;
    for (const TagType& type : types) names.append(type.name());
    return names;
  };
  EXPECT_EQ(names(dataTypeChoices(DataType::doubleInt)), known);
  EXPECT_EQ(names(dataTypeChoices(TagType::fromName(QStringLiteral("LREAL")))),
            known + QStringList{QStringLiteral("LREAL")});
}
