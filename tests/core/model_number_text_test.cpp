/*
 * Checks the conversion between numbers and text in both directions. realText writes a value as
 * the shortest text of its float, decimalNumber reads a typed decimal or refuses it, and
 * readNumber also reports how the number was typed and why a text was refused.
 */
#include "core/model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace velmora;

TEST(RealText, ShowsTheShortestTextThatReadsBackToTheSameFloat) {
  const double inf = std::numeric_limits<double>::infinity();
  // Values are narrowed to float first. 16777217 is 2^24 + 1, which a float cannot hold, so it
  // shows as 16777216.0.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {double(6.675f), "6.675"},  // 6.675000190734863 as a double
      {double(0.1f), "0.1"},
      {0.1, "0.1"},  // a double between floats reads as its float
      {double(21.53f), "21.53"},
      {12.0, "12.0"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {-273.15, "-273.15"},
      {double(16777217.0f), "16777216.0"},  // beyond the float's whole numbers
      {123456.7, "123456.7"},
      {0.000001, "0.000001"},
      {1.5e-7, "1.5e-07"},
      {1e16, "1e+16"},
      {double(std::numeric_limits<float>::max()), "3.4028235e+38"},
      {std::nan(""), "nan"},
      {inf, "inf"},
      {-inf, "-inf"},
  };
  // Comparing texts keeps -0.0 apart from 0.0 and lets nan be checked, which comparing the numbers
  // would not.
  for (const auto& [value, text] : cases) EXPECT_EQ(realText(value), QString::fromLatin1(text)) << text;
}

TEST(RealText, EveryTextReadsBackToItsFloat) {
  for (const float real : {3.14159274f, 1.0f / 3.0f, 9.99999f, 1e-5f, 0.30000001f, 65504.5f, -1e30f}) {
    const QString text = realText(real);
    EXPECT_EQ(text.toFloat(), real) << text.toStdString();
  }
}

// A comma is ambiguous when one to three digits, not starting with 0, stand before it and exactly
// three after it. So "1,000" is refused, while "0,125" and "1234,567" are read. Overflow such as
// "1e400" is refused too.
TEST(DecimalNumber, ReadsAPointOrACommaThatCannotGroupThousandsAndRefusesAnythingElse) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {" 3,5 ", 3.5},
      {"-7", -7.0},
      {"+4", 4.0},
      {"1e3", 1000.0},
      {".5", 0.5},
      {"0,000001", 1e-6},
      {"0,125", 0.125},
      {"1234,567", 1234.567},
      {"2,5e3", 2500.0},
      {"1,000", std::nullopt},
      {"-12,500", std::nullopt},
      {"1,000,000", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"12 V", std::nullopt},
      {"1.000,5", std::nullopt},
      {"1e", std::nullopt},
      {"0x10", std::nullopt},
      {"٣", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(decimalNumber(QString::fromUtf8(text)), value) << text;
}

TEST(ReadNumber, KeepsWholeNumbersExactAndSaysWhatATextCannotBe) {
  const auto read = [](const char* text) { return readNumber(QString::fromUtf8(text)); };
  // Whole numbers in digits are read as integers, never through a double.
  EXPECT_EQ(read(" 9007199254740993 ").number->integer, 9007199254740993LL);
  EXPECT_EQ(read("-9223372036854775808").number->integer, std::numeric_limits<qint64>::min());
  // One below the smallest qint64: still digits only, but without an integer value.
  const TypedNumber beyond = *read("-9223372036854775809").number;
  EXPECT_TRUE(beyond.digitsOnly);
  EXPECT_EQ(beyond.integer, std::nullopt);
  EXPECT_FALSE(read("9007199254740993.0").number->digitsOnly);
  EXPECT_FALSE(read("1e3").number->digitsOnly);
  // Beyond the double range: infinity above, 0 below, and the typed digits tell 0 from too small.
  EXPECT_EQ(read("-1e400").number->real, -std::numeric_limits<double>::infinity());
  // nonFinite marks a typed infinity, not a number that overflowed to one.
  EXPECT_FALSE(read("-1e400").number->nonFinite);
  EXPECT_EQ(read("1e-400").number->real, 0.0);
  EXPECT_TRUE(read("1e-400").number->nonZero);
  // Only the digits before the exponent count, so the 9 does not make this nonzero.
  EXPECT_FALSE(read("0,000e9").number->nonZero);
  EXPECT_TRUE(read("-Infinity").number->nonFinite);
  // A refusal names the text and, for a comma that may group thousands, the ambiguity.
  EXPECT_EQ(read(" FOO ").problem, QStringLiteral("\"FOO\" is not a number"));
  // Only the start of the message is fixed here; its remaining wording may change.
  EXPECT_TRUE(read("1,000").problem.startsWith(QStringLiteral("\"1,000\" is ambiguous")))
      << read("1,000").problem.toStdString();
}
