#include "core/plc/write_value.h"

#include <QLocale>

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
  return std::nullopt;
}

constexpr double kFloatMax = std::numeric_limits<float>::max();
// 2^63: the first double above every qint64.
constexpr double kLongLimit = 9223372036854775808.0;

QString shortest(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A decimal point or a decimal comma; C locale otherwise (no group separators).
std::optional<double> parseReal(const QString& text) {
  QString normalised = text;
  if (!normalised.contains(QLatin1Char('.'))) normalised.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(normalised, &ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

QString WriteValue::rangeText(DataType type) {
  if (const auto range = integerRange(type))
    return QStringLiteral("(%1 … %2)").arg(range->min).arg(range->max);
  const double max = type == DataType::real ? kFloatMax : std::numeric_limits<double>::max();
  return QStringLiteral("(%1 … %2)").arg(shortest(-max), shortest(max));
}

WriteValue::Result WriteValue::check(const PlcValue& number, DataType type, const QString& shown) {
  const auto refuse = [](const QString& reason) { return Result{std::nullopt, reason}; };
  const auto outside = [&] {
    const bool vowel = type == DataType::integer || type == DataType::longReal;  // "an INT", "an LREAL"
    return refuse(
        (vowel ? tr("%1 is outside the range of an %2 %3") : tr("%1 is outside the range of a %2 %3"))
            .arg(shown, enumName(type), rangeText(type)));
  };
  const double real = plcValueToDouble(number);
  if (std::holds_alternative<double>(number) && !std::isfinite(real))
    return refuse(tr("%1 is not a finite number").arg(shown));
  const std::optional<IntegerRange> range = integerRange(type);
  if (!range) {
    if (type == DataType::real && std::fabs(real) > kFloatMax) return outside();
    return {real, {}};
  }
  qint64 integer = 0;
  if (const auto* given = std::get_if<qint64>(&number)) {
    integer = *given;
  } else {
    if (real != std::trunc(real))
      return refuse(tr("%1 is not a whole number (%2 holds whole numbers only)").arg(shown, enumName(type)));
    // Compared as a double first: a whole real beyond 2^63 has no qint64 to compare.
    if (real < -kLongLimit || real >= kLongLimit) return outside();
    integer = static_cast<qint64>(real);
  }
  if (integer < range->min || integer > range->max) return outside();
  return {integer, {}};
}

WriteValue::Result WriteValue::fromNumber(const PlcValue& number, DataType type) {
  const auto* integer = std::get_if<qint64>(&number);
  return check(number, type, integer ? QString::number(*integer) : shortest(std::get<double>(number)));
}

WriteValue::Result WriteValue::fromText(const QString& text, DataType type) {
  const QString trimmed = text.trimmed();
  if (integerRange(type)) {
    // Whole numbers go through as integers, so a LINT keeps every one of its 64 bits.
    bool ok = false;
    const qint64 integer = trimmed.toLongLong(&ok);
    if (ok) return check(integer, type, trimmed);
  }
  const std::optional<double> real = parseReal(trimmed);
  if (!real) return {std::nullopt, tr("\"%1\" is not a number").arg(trimmed)};
  return check(*real, type, trimmed);
}

}  // namespace velmora
