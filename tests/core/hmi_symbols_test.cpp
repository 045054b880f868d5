/*
 * Checks how an element and its latest value become what a symbol shows: whether it is on, how far
 * it is filled, its text, its lamps and its colour. The single rules are tested on their own
 * first, then together through the state that deriveState builds from them. Small builders make
 * the elements, and most tests walk a table of named cases, so a failure names its case. The tests
 * share no changing state. The label test switches the language for part of each pass and relies
 * on the scope object to switch it back.
 */
#include "core/hmi/hmi_symbols.h"
#include "support/language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmora;
using velmora::testing::germanCatalogue;
using velmora::testing::LanguageScope;

namespace {

// An optional without a value, so the tables can tell "nothing read" from a reading of 0.
constexpr std::optional<double> kNone;

// ON is fixed at 1, because the on rule goes by OFF and the tables vary just that. No colour is
// set, so the element has its kind's default colour until a test chooses one.
HmiWidget symbolElement(HmiWidgetKind kind, const QString& dataType, double offValue = 0.0, double min = 0.0,
                        double max = 100.0, const QString& unit = {}) {
  HmiWidget w;
  w.kind = kind;
  w.dataType = TagType::fromName(dataType);
  w.offValue = offValue;
  w.onValue = 1.0;
  w.min = min;
  w.max = max;
  w.unit = unit;
  return w;
}

// For tests in which type and OFF value matter. The range stays 0 to 100.
HmiWidget typed(const QString& dataType, double offValue = 0.0) {
  return symbolElement(HmiWidgetKind::lamp, dataType, offValue);
}

// For tests in which the range matters. The bounds are passed on as given, so equal and reversed
// ones reach the code under test.
HmiWidget ranged(double min, double max, const QString& dataType = "REAL") {
  return symbolElement(HmiWidgetKind::gauge, dataType, 0.0, min, max);
}

}  // namespace

TEST(HmiSymbols, OnFollowsTheOffValueExceptForReals) {
  struct Case {
    const char* name;
    HmiWidget element;
    std::optional<double> value;
    bool on;
  };
  // Two rules are at work. BOOL and DINT are on when the value differs from OFF, so a BOOL of 0
  // with OFF 1 is on. REAL ignores OFF and is on for anything but 0: with OFF at 1, a 0 is off and
  // a 1 is on. An absent value is off in either case, even with OFF at 5.
  const Case cases[] = {
      {"absent BOOL", typed("BOOL"), kNone, false},
      {"absent REAL", typed("REAL", 5.0), kNone, false},
      {"BOOL 1, OFF 0", typed("BOOL"), 1.0, true},
      {"BOOL negative, OFF 0", typed("BOOL"), -3.0, true},
      {"BOOL 0, OFF 0", typed("BOOL"), 0.0, false},
      {"BOOL 0, OFF 1", typed("BOOL", 1.0), 0.0, true},
      {"BOOL 1, OFF 1", typed("BOOL", 1.0), 1.0, false},
      // The ON value plays no part: 2 is neither ON (1) nor OFF, and counts as on.
      {"DINT 2, OFF 0", typed("DINT"), 2.0, true},
      {"DINT equal to OFF 5", typed("DINT", 5.0), 5.0, false},
      {"DINT fraction beside OFF", typed("DINT", 5.0), 5.5, true},
      {"REAL 0 with OFF 1", typed("REAL", 1.0), 0.0, false},
      {"REAL equal to OFF 1", typed("REAL", 1.0), 1.0, true},
      {"REAL small negative", typed("REAL"), -0.01, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HmiSymbols::isOn(c.element, c.value), c.on);
  }
}

TEST(HmiSymbols, FractionIsClampedAndZeroWithoutARange) {
  struct Case {
    const char* name;
    HmiWidget element;
    std::optional<double> value;
    double fraction;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The fraction is (value - min) / (max - min), held within 0 and 1. In -10 to 10 a 5 gives 15 /
  // 20 = 0.75. The same formula serves reversed bounds: (25 - 100) / (0 - 100) is 0.75 too. Equal
  // bounds would divide by zero and give 0 whatever the value is.
  const Case cases[] = {
      {"absent", ranged(0, 100), kNone, 0.0},
      {"inside", ranged(0, 100), 25.0, 0.25},
      {"offset range", ranged(-10, 10), 5.0, 0.75},
      {"below minimum", ranged(0, 100), -40.0, 0.0},
      {"above maximum", ranged(0, 100), 250.0, 1.0},
      {"minimum equals maximum", ranged(50, 50), 50.0, 0.0},
      {"minimum equals maximum, value above", ranged(50, 50), 80.0, 0.0},
      {"reversed range", ranged(100, 0), 25.0, 0.75},
      {"not a number", ranged(0, 100), nan, 0.0},
      {"infinite", ranged(0, 100), inf, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares with a small tolerance for rounding in the last digits, which a plain equality
    // check would not allow.
    EXPECT_DOUBLE_EQ(HmiSymbols::fraction(c.element, c.value), c.fraction);
  }
}

TEST(HmiSymbols, ValueTextShowsOneDecimalForRealsAndTheTruncatedIntegerOtherwise) {
  struct Case {
    const char* name;
    HmiWidget element;
    std::optional<double> value;
    const char* text;
  };
  // An absent value drops the unit as well, so no "-- %" appears. Integers are cut toward zero,
  // and -0.5 must give "0" without a minus sign. The text is not clamped: 250 in a range up to 100
  // stays 250, although the fraction stops at 1.
  const Case cases[] = {
      {"absent", ranged(0, 100), kNone, "--"},
      {"absent with unit", symbolElement(HmiWidgetKind::tank, "REAL", 0, 0, 100, "%"), kNone, "--"},
      {"REAL", ranged(0, 100), 12.5, "12.5"},
      {"REAL integral", ranged(0, 100), 12.0, "12.0"},
      {"REAL rounded", ranged(0, 100), 3.14159, "3.1"},
      {"REAL with unit", symbolElement(HmiWidgetKind::gauge, "REAL", 0, 0, 100, "°C"), 12.5, "12.5 °C"},
      {"DINT truncated", ranged(0, 100, "DINT"), 12.9, "12"},
      {"DINT negative truncated", ranged(0, 100, "DINT"), -3.9, "-3"},
      {"DINT truncated to zero", ranged(0, 100, "DINT"), -0.5, "0"},
      {"DINT with unit", symbolElement(HmiWidgetKind::digitalDisplay, "DINT", 0, 0, 100, "bar"), 7.0,
       "7 bar"},
      {"BOOL", typed("BOOL"), 1.0, "1"},
      {"out of range keeps the true value", ranged(0, 100), 250.0, "250.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected texts contain a degree sign, so they have to be decoded as UTF-8.
    EXPECT_EQ(HmiSymbols::valueText(c.element, c.value), QString::fromUtf8(c.text));
  }
}

TEST(HmiSymbols, TrafficLightLampsFromValueOrLampList) {
  using Lamps = std::array<bool, 3>;
  // The places are red, yellow and green from left to right, the same order as in a lamp list.
  const Lamps dark{false, false, false}, red{true, false, false}, yellow{false, true, false},
      green{false, false, true};
  struct Case {
    const char* name;
    HmiWidget element;
    std::optional<double> value;
    std::optional<QList<bool>> list;
    Lamps lit;
  };
  const HmiWidget dint = symbolElement(HmiWidgetKind::trafficLight, "DINT");
  const HmiWidget real = symbolElement(HmiWidgetKind::trafficLight, "REAL");
  // Equal bounds give the fraction 0, which leaves the light dark although its value is 2.5.
  const HmiWidget flat = symbolElement(HmiWidgetKind::trafficLight, "REAL", 0, 5, 5);
  const HmiWidget boolLight = symbolElement(HmiWidgetKind::trafficLight, "BOOL");
  // A lamp list comes first, then a whole number as lamp number held within 0 to 3, then the
  // fraction. The steps lie between 0.335 and 0.345 and between 0.665 and 0.675, so 0.335 is still
  // red although it is just above a third. A REAL of 2.0 is lamp 2, yellow, while 2.5 is the
  // fraction 0.025 and red. A short list leaves the remaining lamps dark.
  const Case cases[] = {
      {"absent", dint, kNone, std::nullopt, dark},
      {"0", dint, 0.0, std::nullopt, dark},
      {"1", dint, 1.0, std::nullopt, red},
      {"2", dint, 2.0, std::nullopt, yellow},
      {"3", dint, 3.0, std::nullopt, green},
      {"7 clamps to green", dint, 7.0, std::nullopt, green},
      {"-2 clamps to dark", dint, -2.0, std::nullopt, dark},
      {"REAL 2.0 is integral", real, 2.0, std::nullopt, yellow},
      // With a fraction the lamp follows the position in 0..100.
      {"REAL 2.5 -> fraction 0.025", real, 2.5, std::nullopt, red},
      {"REAL 33.5 -> fraction 0.335", real, 33.5, std::nullopt, red},
      {"REAL 34.5 -> fraction 0.345", real, 34.5, std::nullopt, yellow},
      {"REAL 66.5 -> fraction 0.665", real, 66.5, std::nullopt, yellow},
      {"REAL 67.5 -> fraction 0.675", real, 67.5, std::nullopt, green},
      {"REAL below minimum", real, -0.5, std::nullopt, dark},
      {"REAL without a range", flat, 2.5, std::nullopt, dark},
      {"REAL not a number", real, std::numeric_limits<double>::quiet_NaN(), std::nullopt, dark},
      {"list red and yellow", boolLight, kNone, QList<bool>{true, true, false}, Lamps{true, true, false}},
      {"list all", boolLight, kNone, QList<bool>{true, true, true}, Lamps{true, true, true}},
      {"list green", boolLight, kNone, QList<bool>{false, false, true}, green},
      {"empty list", boolLight, kNone, QList<bool>{}, dark},
      {"short list", boolLight, kNone, QList<bool>{true}, red},
      {"list wins over the value", dint, 3.0, QList<bool>{true, false, false}, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lamps are taken from a derived state and not from the raw value, so this also checks
    // that deriveState passes value and list on.
    EXPECT_EQ(HmiSymbols::trafficLightLamps(HmiSymbols::deriveState(c.element, c.value, c.list, 0.0)), c.lit);
  }
  // Looks at the number and not at the data type: a negative whole number counts as integral.
  EXPECT_TRUE(HmiSymbols::kindIsInt(-3.0));
  EXPECT_FALSE(HmiSymbols::kindIsInt(2.5));
}

TEST(HmiSymbols, PaletteColoursAndLabels) {
  // The order counts too, as the lists are compared place by place.
  EXPECT_EQ(HmiSymbols::paletteKeys(),
            QStringList({"red", "green", "yellow", "amber", "blue", "cyan", "white", "magenta"}));
  struct Case {
    const char* key;
    quint32 color;
    const char* english;
    const char* german;
  };
  // Keys must match exactly, including case: "Red" is as unknown as "purple" and gets the pump's
  // default colour with the label for the default.
  const Case cases[] = {
      {"red", 0xFFFF5252, "Red", "Rot"},
      {"green", 0xFF69F0AE, "Green", "Grün"},
      {"yellow", 0xFFFFD740, "Yellow", "Gelb"},
      {"amber", 0xFFFFAB40, "Amber", "Bernstein"},
      {"blue", 0xFF448AFF, "Blue", "Blau"},
      {"cyan", 0xFF18FFFF, "Cyan", "Türkis"},
      {"white", 0xFFF5F5F5, "White", "Weiß"},
      {"magenta", 0xFFFF4081, "Magenta", "Magenta"},
      // Outside the palette: the kind's default (a pump's light blue).
      {"", 0xFF40C4FF, "Default", "Standard"},
      {"purple", 0xFF40C4FF, "Default", "Standard"},
      {"Red", 0xFF40C4FF, "Default", "Standard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    HmiWidget pump = symbolElement(HmiWidgetKind::pump, "BOOL");
    pump.color = QString::fromUtf8(c.key);
    EXPECT_EQ(HmiSymbols::colorOf(pump), c.color);
    EXPECT_EQ(HmiSymbols::paletteLabel(pump.color), QString::fromUtf8(c.english));
    // Placed after the English check, since it changes the language from here to the end of the
    // pass. The next pass expects English again.
    const LanguageScope german(germanCatalogue());
    EXPECT_EQ(HmiSymbols::paletteLabel(pump.color), QString::fromUtf8(c.german));
  }
}

TEST(HmiSymbols, KindDefaults) {
  struct Case {
    HmiWidgetKind kind;
    quint32 color;
    const char* dataType;
  };
  // The type given here is the one a new element of the kind starts with. A traffic light starts
  // as DINT, with one tag for its lamps, and the text label has a type although it displays no
  // value.
  const Case cases[] = {
      {HmiWidgetKind::lamp, 0xFFFFD740, "BOOL"},          {HmiWidgetKind::button, 0xFF18FFFF, "BOOL"},
      {HmiWidgetKind::toggle, 0xFFB2FF59, "BOOL"},        {HmiWidgetKind::checkbox, 0xFF40C4FF, "BOOL"},
      {HmiWidgetKind::gauge, 0xFFFFAB40, "REAL"},         {HmiWidgetKind::trafficLight, 0xFFFF5252, "DINT"},
      {HmiWidgetKind::conveyor, 0xFF607D8B, "BOOL"},      {HmiWidgetKind::digitalDisplay, 0xFF64FFDA, "DINT"},
      {HmiWidgetKind::analogDisplay, 0xFF64FFDA, "REAL"}, {HmiWidgetKind::slider, 0xFFE040FB, "REAL"},
      {HmiWidgetKind::motor, 0xFF18FFFF, "BOOL"},         {HmiWidgetKind::pump, 0xFF40C4FF, "BOOL"},
      {HmiWidgetKind::valve, 0xFF69F0AE, "BOOL"},         {HmiWidgetKind::tank, 0xFF448AFF, "REAL"},
      {HmiWidgetKind::textLabel, 0xB3FFFFFF, "BOOL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.kind).toStdString());
    EXPECT_EQ(HmiSymbols::defaultColor(c.kind), c.color);
    // Compares the name of the type, so a mismatch is reported as readable text.
    EXPECT_EQ(enumName(HmiSymbols::defaultDataType(c.kind)), QString::fromLatin1(c.dataType));
  }
}

TEST(HmiSymbols, DerivedStateCarriesEverythingThePainterDraws) {
  HmiWidget tank = symbolElement(HmiWidgetKind::tank, "REAL", 0, 0, 200, "l");
  tank.color = "amber";
  // The chosen amber must win over the tank's own blue, and the range of 200 makes 50 a quarter.
  const HmiSymbolState state = HmiSymbols::deriveState(tank, 50.0, std::nullopt, 0.3);
  EXPECT_EQ(state.kind, HmiWidgetKind::tank);
  EXPECT_EQ(state.color, 0xFFFFAB40u);
  EXPECT_EQ(state.value, 50.0);
  // On follows the REAL rule here: 50 is not 0.
  EXPECT_TRUE(state.on);
  EXPECT_DOUBLE_EQ(state.fraction, 0.25);
  EXPECT_EQ(state.valueText, "50.0 l");
  EXPECT_DOUBLE_EQ(state.phase, 0.3);
  // No list was passed, and the state says so instead of holding an empty one.
  EXPECT_FALSE(state.lamps.has_value());

  // Any difference in what is drawn makes the states differ, a lamp list element by element.
  EXPECT_EQ(state, HmiSymbols::deriveState(tank, 50.0, std::nullopt, 0.3));
  // Just the phase differs, so an animation step alone makes a new state.
  EXPECT_NE(state, HmiSymbols::deriveState(tank, 50.0, std::nullopt, 0.4));
  EXPECT_NE(state, HmiSymbols::deriveState(tank, std::nullopt, std::nullopt, 0.3));
  const HmiWidget light = symbolElement(HmiWidgetKind::trafficLight, "BOOL");
  // Neither light has a value and both lists have the same length and first lamp, so the second
  // lamp alone must tell the states apart.
  EXPECT_NE(HmiSymbols::deriveState(light, kNone, QList<bool>{true, false, false}, 0),
            HmiSymbols::deriveState(light, kNone, QList<bool>{true, true, false}, 0));
}
