/*
 * Decides whether a value may go to a tag of a given type and produces either that value or a
 * refusal text. fromText and fromNumber are the two entries: the first reads the text and settles
 * what can only be judged from its written form, the second just adds a printed form, and both
 * then pass through check(), which holds the range rules. Having no integer range is what marks a
 * type as REAL or LREAL throughout.
 */
#include "core/plc/write_value.h"

#include <QLocale>

#include "core/model/number_text.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

struct IntegerRange {
  qint64 min;
  qint64 max;
};

std::optional<IntegerRange> integerRange(DataType type) {
  switch (type) {
    case DataType::boolean:
      return IntegerRange{0, 1};
    case DataType::shortInt:
      return IntegerRange{-128, 127};
    case DataType::integer:
      return IntegerRange{-32768, 32767};
    case DataType::doubleInt:
      return IntegerRange{-2147483648LL, 2147483647LL};
    case DataType::longInt:
      return IntegerRange{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    case DataType::real:
    case DataType::longReal:
      return std::nullopt;
  }
  // Reached only by a value that matches none of the cases.
  return std::nullopt;
}

// 2^128 - 2^103: from here on a double rounds to infinity as a 32-bit float; below it, to at most
// the largest REAL, so its printed form 3.4028235e38 is taken.
constexpr double kRealRoundsToInfinity = 3.4028235677973366e38;
// 2^63: the first double above every qint64.
constexpr double kLongLimit = 9223372036854775808.0;

// Gives the fewest digits that read back as the same double, so 0.1 is shown as "0.1".
QString shortest(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool startsWithVowel(DataType type) {
  return type == DataType::integer || type == DataType::longReal;  // "an INT", "an LREAL"
}

}  // namespace

QString WriteValue::rangeText(DataType type) {
  if (const auto range = integerRange(type))
    return QStringLiteral("(%1 … %2)").arg(range->min).arg(range->max);
  if (type == DataType::real) {
    const double max = std::numeric_limits<float>::max();
    return QStringLiteral("(%1 … %2)").arg(realText(-max), realText(max));
  }
  const double max = std::numeric_limits<double>::max();
  return QStringLiteral("(%1 … %2)").arg(shortest(-max), shortest(max));
}

WriteValue::Result WriteValue::check(const PlcValue& number, DataType type, const QString& shown) {
  const auto refuse = [](const QString& reason) { return Result{std::nullopt, reason}; };
  const double real = plcValueToDouble(number);
  // An integer is finite by nature, so only the double alternative is tested.
  if (std::holds_alternative<double>(number) && !std::isfinite(real))
    return refuse(tr("%1 is not a finite number").arg(shown));
  const std::optional<IntegerRange> range = integerRange(type);
  if (!range) {
    // 1e39 is refused here, while 3.4028235e38 lies below the limit and passes.
    if (type == DataType::real && std::fabs(real) >= kRealRoundsToInfinity) return outside(shown, type);
    // 1e-46 becomes 0 as a float and is refused, but a real 0 is fine. The limit test comes first,
    // so the cast sees only values that round to a finite float.
    if (type == DataType::real && real != 0 && static_cast<float>(real) == 0) return tooSmall(shown, type);
    // The double is returned as it came, not rounded to a float, for a REAL too.
    return {real, {}};
  }
  qint64 integer = 0;
  // An integer is taken directly and not through `real`, because a double cannot hold every whole
  // number above 2^53: 9007199254740993 would turn into 9007199254740992.
  if (const auto* given = std::get_if<qint64>(&number)) {
    integer = *given;
  } else {
    // 2.5 is refused, while 2.0 goes on as the integer 2.
    if (real != std::trunc(real))
      return refuse(tr("%1 is not a whole number (%2 holds whole numbers only)").arg(shown, enumName(type)));
    // Compared as a double first: a whole real beyond 2^63 has no qint64 to compare.
    if (real < -kLongLimit || real >= kLongLimit) return outside(shown, type);
    // The cast is defined only for values within the qint64 range, which the test above
    // guarantees.
    integer = static_cast<qint64>(real);
  }
  if (integer < range->min || integer > range->max) return outside(shown, type);
  return {integer, {}};
}

WriteValue::Result WriteValue::fromNumber(const PlcValue& number, DataType type) {
  const auto* integer = std::get_if<qint64>(&number);
  return check(number, type, integer ? QString::number(*integer) : shortest(std::get<double>(number)));
}

// Each article has its own complete sentence for translators. The values go into a single arg()
// call, so a "%2" inside the shown text is not taken for a placeholder.
WriteValue::Result WriteValue::outside(const QString& shown, DataType type) {
  return {std::nullopt, (startsWithVowel(type) ? tr("%1 is outside the range of an %2 %3")
                                               : tr("%1 is outside the range of a %2 %3"))
                            .arg(shown, enumName(type), rangeText(type))};
}

WriteValue::Result WriteValue::tooSmall(const QString& shown, DataType type) {
  return {std::nullopt, (startsWithVowel(type) ? tr("%1 is too close to 0 for an %2: it would become 0")
                                               : tr("%1 is too close to 0 for a %2: it would become 0"))
                            .arg(shown, enumName(type))};
}

WriteValue::Result WriteValue::fromText(const QString& text, DataType type) {
  const NumberReading reading = readNumber(text);
  if (!reading.number) return {std::nullopt, reading.problem};
  const TypedNumber& number = *reading.number;
  const QString shown = text.trimmed();
  // Placed before the split by type, so that such an entry meets the finite test in check() for an
  // integer type as well, not the rule about digits.
  if (number.nonFinite) return check(number.real, type, shown);
  if (integerRange(type)) {
    // Whole numbers in digits only, read as integers: a LINT keeps every one of its 64 bits, and
    // no fraction is rounded away, however close to whole.
    if (!number.digitsOnly)
      return {std::nullopt, tr("%1 is not a whole number in digits; %2 holds whole numbers %3")
                                .arg(shown, enumName(type), rangeText(type))};
    if (!number.integer) return outside(shown, type);  // beyond 64 bits
    return check(*number.integer, type, shown);
  }
  // 1e-400 is not 0 as typed but reads as 0 even in a double. check() sees the number alone and
  // would let it through as a genuine 0.
  if (number.nonZero && number.real == 0) return tooSmall(shown, type);
  // Without this test 1e400, read as infinity, would be refused by check() as not finite instead
  // of as out of range.
  if (std::isinf(number.real)) return outside(shown, type);  // beyond the double range
  return check(number.real, type, shown);
}

}  // namespace velmora
