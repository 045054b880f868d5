/*
 * Checks the conversion of user text and of numbers into the value sent to a controller for a
 * given data type. The result holds either a value or a refusal text, and the tests compare both.
 * Text for integer types must be plain digits, while a number such as 1.0 is accepted if it is
 * whole. REAL and LREAL also refuse non-finite input, overflow and non-zero values that would
 * collapse to 0.
 */
#include "core/plc/write_value.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

using T = DataType;

// A row without a sent value expects a refusal that contains the reason. The empty default reason
// is found in any text, so a row that leaves it out would check the refusal alone.
struct Case {
  const char* text;
  T type;
  std::optional<PlcValue> sent;  // none: refused
  const char* reason = "";       // a part of the refusal
};

}  // namespace

TEST(WriteValue, EachTypeTakesItsRangeAndRefusesTheRestWithItsReason) {
  // The argument type decides what the PlcValue is built from: qint64 for BOOL and the integer
  // types, double for REAL and LREAL. So "7" as LREAL is expected as 7.0, not as an integer.
  const auto i = [](qint64 v) { return std::optional<PlcValue>(v); };
  const auto r = [](double v) { return std::optional<PlcValue>(v); };
  // Some rows sit where a detour through double would go wrong: 9007199254740993 is 2^53 + 1,
  // which a double rounds to 9007199254740992. For REAL the limit is judged after rounding to
  // float: 3.4028235e38 lies slightly above the largest float but rounds to it, while
  // 3.40282357e38 would round to infinity.
  const Case cases[] = {
      {"0", T::boolean, i(0)},
      {"1", T::boolean, i(1)},
      {"2", T::boolean, {}, "2 is outside the range of a BOOL (0 … 1)"},
      {"-1", T::boolean, {}, "(0 … 1)"},
      {"-128", T::shortInt, i(-128)},
      {"127", T::shortInt, i(127)},
      {"200", T::shortInt, {}, "200 is outside the range of a SINT (-128 … 127)"},
      {"-129", T::shortInt, {}, "SINT"},
      {"-32768", T::integer, i(-32768)},
      {"32767", T::integer, i(32767)},
      {"70000", T::integer, {}, "70000 is outside the range of an INT (-32768 … 32767)"},
      {"-2147483648", T::doubleInt, i(-2147483648LL)},
      {" 2147483647 ", T::doubleInt, i(2147483647LL)},
      {"2147483648",
       T::doubleInt,
       {},
       "2147483648 is outside the range of a DINT (-2147483648 … 2147483647)"},
      {"-2147483649", T::doubleInt, {}, "DINT"},
      {" +42 ", T::doubleInt, i(42)},
      // Integer types take whole numbers in digits alone: no fraction, however close to whole.
      {"7.0", T::doubleInt, {}, "7.0 is not a whole number in digits; DINT holds whole numbers (-2147483648"},
      {"1e3", T::doubleInt, {}, "not a whole number in digits"},
      {"2.5", T::doubleInt, {}, "2.5 is not a whole number in digits"},
      {"0.99999999999999999999", T::doubleInt, {}, "not a whole number in digits"},
      {"32767.00000000000001", T::integer, {}, "not a whole number in digits"},
      {"2,5", T::integer, {}, "2,5 is not a whole number in digits"},
      {"1,000", T::doubleInt, {}, "\"1,000\" is ambiguous"},
      {"nan", T::doubleInt, {}, "nan is not a finite number"},
      {"FOO", T::doubleInt, {}, "\"FOO\" is not a number"},
      {"", T::boolean, {}, "is not a number"},
      {"-9223372036854775808", T::longInt, i(std::numeric_limits<qint64>::min())},
      {"9223372036854775807", T::longInt, i(std::numeric_limits<qint64>::max())},
      {"9007199254740993", T::longInt, i(9007199254740993LL)},
      {"9007199254740993.0", T::longInt, {}, "not a whole number in digits"},
      {"4294967297", T::longInt, i(4294967297LL)},
      {"9223372036854775808", T::longInt, {}, "9223372036854775808 is outside the range of a LINT"},
      {"-9223372036854775809", T::longInt, {}, "-9223372036854775809 is outside the range of a LINT"},
      {"99999999999999999999999", T::shortInt, {}, "outside the range of a SINT"},
      {"1e19", T::longInt, {}, "not a whole number in digits"},
      {"2.5", T::real, r(2.5)},
      {"2,5", T::real, r(2.5)},
      {"1,000", T::real, {}, "\"1,000\" is ambiguous"},
      {"-3.4028234663852886e38", T::real, r(-3.4028234663852886e38)},
      {"3.4028235e38", T::real, r(3.4028235e38)},  // the largest REAL as it is printed
      {"3.5e38", T::real, {}, "3.5e38 is outside the range of a REAL (-3.4028235e+38 … 3.4028235e+38)"},
      {"3.40282357e38", T::real, {}, "outside the range of a REAL"},
      {"1e39", T::real, {}, "REAL"},
      {"1.4e-45", T::real, r(1.4e-45)},  // the smallest REAL
      {"1e-46", T::real, {}, "1e-46 is too close to 0 for a REAL: it would become 0"},
      {"-1e-61", T::real, {}, "too close to 0"},
      {"0e-99", T::real, r(0.0)},
      {"nan", T::real, {}, "nan is not a finite number"},
      {"inf", T::real, {}, "inf is not a finite number"},
      {"-inf", T::longReal, {}, "not a finite number"},
      {"1e39", T::longReal, r(1e39)},
      {"1e400", T::longReal, {}, "1e400 is outside the range of an LREAL"},
      {"1e-400", T::longReal, {}, "1e-400 is too close to 0 for an LREAL"},
      {"7", T::longReal, r(7.0)},
      {"1.2.3", T::real, {}, "is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " as " + enumName(c.type).toStdString());
    const WriteValue::Result result = WriteValue::fromText(QString::fromUtf8(c.text), c.type);
    // Comparing the optionals also catches a value that was accepted where a refusal is expected,
    // and the reverse.
    EXPECT_EQ(result.value, c.sent);
    if (!c.sent) {
      EXPECT_TRUE(result.refusal.contains(QString::fromUtf8(c.reason))) << result.refusal.toStdString();
    }
  }
}

TEST(WriteValue, NumbersFollowTheSameRule) {
  // The target type decides the stored kind, not the argument: the double 1.0 becomes an integer
  // for BOOL, and the integer 5 becomes 5.0 for REAL.
  EXPECT_EQ(WriteValue::fromNumber(1.0, T::boolean).value, PlcValue(qint64{1}));
  EXPECT_EQ(WriteValue::fromNumber(qint64{5}, T::real).value, PlcValue(5.0));
  EXPECT_EQ(WriteValue::fromNumber(qint64{-1}, T::boolean).refusal,
            QStringLiteral("-1 is outside the range of a BOOL (0 … 1)"));
  // The wording differs from that for text, because a number has no digits to complain about.
  EXPECT_EQ(WriteValue::fromNumber(0.5, T::shortInt).refusal,
            QStringLiteral("0.5 is not a whole number (SINT holds whole numbers only)"));
  EXPECT_FALSE(WriteValue::fromNumber(std::numeric_limits<double>::quiet_NaN(), T::real));
  EXPECT_FALSE(WriteValue::fromNumber(1e-46, T::real));  // would become 0 as a float
  EXPECT_TRUE(WriteValue::fromNumber(1e-46, T::longReal));
  EXPECT_FALSE(WriteValue::fromNumber(1e19, T::longInt));
  // The lower limit is -2^63, about -9.223e18, so -9.3e18 lies just outside it.
  EXPECT_FALSE(WriteValue::fromNumber(-9.3e18, T::longInt));
  // -2^63 is exact as a double, so the lowest LINT must be accepted from a double without loss.
  EXPECT_EQ(WriteValue::fromNumber(-9223372036854775808.0, T::longInt).value,
            PlcValue(std::numeric_limits<qint64>::min()));
}
