/*
 * Judges a dialog field's text and answers with a fine verdict or a blocking one that gives the
 * first problem found. The number checks build on each other: isWholeNumber starts from isNumber,
 * while notBelow leaves text without a number to them.
 */
#include "core/model/field_rules.h"

#include "core/model/number_text.h"

#include <cmath>

namespace velmora {

FieldVerdict FieldRules::required(const QString& text) {
  return text.trimmed().isEmpty() ? FieldVerdict::error(tr("Required")) : FieldVerdict::fine();
}

FieldVerdict FieldRules::isNumber(const QString& text, bool optional) {
  if (text.trimmed().isEmpty())
    return optional ? FieldVerdict::fine() : FieldVerdict::error(tr("Enter a number"));
  const NumberReading reading = readNumber(text);
  if (!reading.number) return FieldVerdict::error(reading.problem);  // names an ambiguous comma
  if (!decimalNumber(text)) return FieldVerdict::error(tr("\"%1\" is not a number").arg(text.trimmed()));
  return FieldVerdict::fine();
}

FieldVerdict FieldRules::isWholeNumber(const QString& text, qint64 min, qint64 max, bool optional) {
  const FieldVerdict numeric = isNumber(text, optional);
  // Blank optional text is fine but holds no number, so it leaves here. Past this line isNumber
  // has made sure that decimalNumber gives a value to dereference.
  if (!numeric.isFine() || text.trimmed().isEmpty()) return numeric;
  const double value = *decimalNumber(text);
  if (value != std::floor(value)) return FieldVerdict::error(tr("Enter a whole number"));
  if (value < double(min) || value > double(max))
    return FieldVerdict::error(tr("Enter a number from %1 to %2").arg(min).arg(max));
  return FieldVerdict::fine();
}

FieldVerdict FieldRules::notBelow(const QString& text, const QString& lowerText, const QString& lowerName) {
  const std::optional<double> value = decimalNumber(text);
  const std::optional<double> lower = decimalNumber(lowerText);
  // Equal values pass, and so does a pair in which either text is not a number.
  if (value && lower && *value < *lower) return FieldVerdict::error(tr("Below %1").arg(lowerName));
  return FieldVerdict::fine();
}

}  // namespace velmora
