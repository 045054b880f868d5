#pragma once

#include "core/model/data_type.h"
#include "core/plc/plc_value.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace velmora {

// The one rule for what may be written to a controller tag, shared by every writer (velmora-cli,
// the HMI, the faults screen's acknowledge, the panels and the I/O outputs): it takes what the user
// entered, as text or as a number, and the tag's type, and gives either the exact value to send or
// the reason it is refused, before anything goes to the controller. Nothing is ever wrapped,
// truncated or saturated into range:
// - BOOL takes 0 or 1; SINT, INT, DINT and LINT take whole numbers within their signed range; a
//   text for them is a whole number in digits, read as an integer (never through a double), and
//   anything with a fraction or an exponent is refused, however close to whole;
// - REAL takes a finite number that rounds to a 32-bit float (so 3.4028235e38 but not 1e39), LREAL
//   any finite number; a number other than 0 that would become 0 (1e-46 as a REAL) is refused;
// - a text is read by readNumber(): a decimal comma counts as a point where it cannot be a
//   thousands separator, and "1,000" is refused as ambiguous.
// The refusal names the value and, for a value out of range, the type's range:
// "2147483648 is outside the range of a DINT (-2147483648 … 2147483647)".
class WriteValue {
  Q_DECLARE_TR_FUNCTIONS(velmora::WriteValue)
 public:
  // The value to send, or why there is none.
  struct Result {
    std::optional<PlcValue> value;  // qint64 for the integer types, double for REAL and LREAL
    QString refusal;
    explicit operator bool() const { return value.has_value(); }
  };

  static Result fromText(const QString& text, DataType type);
  static Result fromNumber(const PlcValue& number, DataType type);

  // "(-2147483648 … 2147483647)": the range as the refusals show it.
  static QString rangeText(DataType type);

 private:
  // `shown` is the value as the refusal names it: the text as typed, or the number.
  static Result check(const PlcValue& number, DataType type, const QString& shown);
  static Result outside(const QString& shown, DataType type);
  static Result tooSmall(const QString& shown, DataType type);
};

}  // namespace velmora
