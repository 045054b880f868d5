// The variable panels' rules without widgets: the number texts, the active mode with its tolerance,
// the values an HVAC field and a panel write accept per type, and the filter.

#include "core/panels/panel_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmora;

namespace {

// The order of `modes` is kept as given, which matters because the active mode is reported as an
// index into this list.
ModeTag selector(DataType type, const QList<ModeOption>& modes) {
  ModeTag tag;
  tag.id = QStringLiteral("mt_1");
  tag.dataType = type;
  tag.modes = modes;
  return tag;
}

}  // namespace

TEST(PanelRules, PlainNumberPrintsWholeValuesAsIntegersAndOthersInTheirShortestForm) {
  // The table compares texts, so NaN can sit among the rows although it equals no number, itself
  // included. 1e20 is whole as well, yet its shortest form is the exponent one, not 21 digits.
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.0, "1"},   {16, "16"},      {0.5, "0.5"},       {2.5, "2.5"},         {-3, "-3"},
               {0.1, "0.1"}, {1e20, "1e+20"}, {100.25, "100.25"}, {std::nan(""), "nan"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(panels::plainNumber(value), QLatin1String(text)) << text;
  // A mode's value may be held as an integer or as a double; 1.0 held as a double reads like the
  // integer 1, with no trailing ".0".
  EXPECT_EQ(panels::plainNumber(ModeValue{qint64{32}}), QStringLiteral("32"));
  EXPECT_EQ(panels::plainNumber(ModeValue{1.0}), QStringLiteral("1"));
}

TEST(PanelRules, ReadingsShowRealsWithFixedDecimalsAndOtherTypesAsIntegers) {
  EXPECT_EQ(panels::readingText(21.456, true), QStringLiteral("21.46"));
  EXPECT_EQ(panels::readingText(qint64{7}, false), QStringLiteral("7"));
  // The flag decides the format, not the type the value is held in: an integer 7 shown as a real
  // gets the two default decimals.
  EXPECT_EQ(panels::readingText(qint64{7}, true), QStringLiteral("7.00"));
  EXPECT_EQ(panels::readingText(3.14159, true, 3), QStringLiteral("3.142"));
}

TEST(PanelRules, TheActiveModeIsTheFirstMatchWithinTheToleranceForRealsAndEqualOtherwise) {
  // The integer 2 at index 0 and the real 2.0 at index 2 overlap on purpose, so a read near 2 has
  // two candidates and only the list order settles which index comes back.
  const QList<ModeOption> modes = {
      {QStringLiteral("AUTO"), qint64{2}}, {QStringLiteral("HALB"), 0.5}, {QStringLiteral("ZWEI"), 2.0}};
  const ModeTag real = selector(DataType::real, modes);
  const ModeTag dint = selector(DataType::doubleInt, modes);
  const struct {
    const ModeTag* tag;
    std::optional<PlcValue> read;
    std::optional<int> active;
  } cases[] = {
      {&real, 2.00005, 0},  // within 1e-4, and the first of the two twos
      {&real, 2.0002, std::nullopt},
      {&real, 0.50009, 1},
      {&dint, qint64{2}, 0},
      {&dint, 2.00005, std::nullopt},  // an integer selector matches exactly only
      {&dint, qint64{3}, std::nullopt},
      {&dint, std::nullopt, std::nullopt},  // nothing read yet
  };
  // 2.0002 is 0.0002 away from both twos and matches neither, while 0.50009 is 0.00009 away from
  // 0.5 and gives index 1.
  for (const auto& c : cases) EXPECT_EQ(panels::activeMode(*c.tag, c.read), c.active);
}

TEST(PanelRules, HvacFieldsTakeEmptyAsTheDefaultAndRefuseWhatTheTypeCannotHold) {
  const struct {
    const char* text;
    DataType type;
    std::optional<double> value;  // none: refused
  } cases[] = {
      {"", DataType::boolean, 1.0},  // the fallback given
      {"  ", DataType::real, 1.0},
      {"100", DataType::longInt, 100.0},
      {"2,5", DataType::real, 2.5},
      {"2.5", DataType::longInt, std::nullopt},  // not a whole number
      {"2", DataType::boolean, std::nullopt},    // BOOL takes 0 or 1
      {"abc", DataType::real, std::nullopt},
      {"inf", DataType::real, std::nullopt},
  };
  for (const auto& c : cases) {
    // The last argument is the fallback, so the two blank rows expect 1.0 even for different
    // types. The "2,5" row shows that a decimal comma is read like a point.
    const WriteValue::Result result = panels::hvacValue(QString::fromLatin1(c.text), c.type, 1.0);
    // Fatal, because the branch below dereferences the result on the strength of the row's own
    // value.
    ASSERT_EQ(result.value.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
      // An accepted value is held as a double for integer and BOOL fields too; std::get throws if
      // it holds another alternative.
      EXPECT_EQ(std::get<double>(*result.value), *c.value) << c.text;
    } else {
      EXPECT_FALSE(result.refusal.isEmpty()) << c.text;
    }
  }
}

TEST(PanelRules, IntegerHvacComponentsAreWrittenByTheTagsOwnWidthAsWholeNumbers) {
  HvacSymbol symbol = panels::newHvac();
  symbol.tag = QStringLiteral("Fan1");
  symbol.dataType = DataType::integer;  // "INT / DINT"
  // An integer symbol's reference carries no type, whereas the real one further down names its
  // type. The entered value is still treated as longInt.
  EXPECT_EQ(panels::hvacTagRef(symbol), (PlcTagRef{QStringLiteral("Fan1"), {}}));
  EXPECT_EQ(panels::hvacWriteType(symbol), DataType::longInt);
  symbol.dataType = DataType::real;
  EXPECT_EQ(panels::hvacTagRef(symbol), (PlcTagRef{QStringLiteral("Fan1"), DataType::real}));
  // A type that is no number at all, such as STRING, also ends up as longInt.
  EXPECT_EQ(panels::writeType(TagType::fromName(QStringLiteral("STRING"))), DataType::longInt);
}

TEST(PanelRules, NewRecordsAndLabels) {
  const ModeTag added = panels::newSelector(2);
  // The argument counts from zero and the label from one, so 2 gives "Steuerung 3".
  EXPECT_EQ(added.label, QStringLiteral("Steuerung 3"));
  EXPECT_EQ(added.modes, ModeTag::defaultModes());
  EXPECT_EQ(added.dataType, DataType::doubleInt);
  EXPECT_FALSE(added.technicianWritable);
  // Two records made back to back must still get different ids.
  EXPECT_NE(panels::newAnalog().id, panels::newAnalog().id);
  // toLongLong gives 0 for text that does not parse, so a positive result shows that the id is a
  // number.
  EXPECT_TRUE(panels::newAnalog().id.toLongLong() > 0);  // bare digits
  // A label is trimmed first; if nothing is left, the number passed in names the mode.
  EXPECT_EQ(panels::modeLabel(QStringLiteral("  "), 4), QStringLiteral("Modus 4"));
  EXPECT_EQ(panels::modeLabel(QStringLiteral(" Hand "), 1), QStringLiteral("Hand"));
  const QList<HvacSymbol> dummies = panels::simulationDummies();
  ASSERT_EQ(dummies.size(), 6);
  EXPECT_EQ(dummies[2].label, QStringLiteral("Kühler"));
  EXPECT_EQ(dummies[2].icon, HvacIcon::cooler);
  for (const HvacSymbol& dummy : dummies) EXPECT_TRUE(dummy.tag.isEmpty() && !dummy.simulatedOn);
}

TEST(PanelRules, TheFilterMatchesLabelOrTagInAnyCase) {
  // An empty filter lets the record through.
  EXPECT_TRUE(panels::matchesFilter(QStringLiteral("Vorlauf"), QStringLiteral("TT_01"), {}));
  EXPECT_TRUE(
      panels::matchesFilter(QStringLiteral("Vorlauf"), QStringLiteral("TT_01"), QStringLiteral("VOR")));
  EXPECT_TRUE(
      panels::matchesFilter(QStringLiteral("Vorlauf"), QStringLiteral("TT_01"), QStringLiteral("tt_")));
  EXPECT_FALSE(
      panels::matchesFilter(QStringLiteral("Vorlauf"), QStringLiteral("TT_01"), QStringLiteral("rück")));
}
