#pragma once

#include <QString>

#include <optional>

namespace velmora {

// A number in its shortest form that reads back the same, with at least one decimal: 12.0, 3.25,
// 100000000.0; scientific only below 1e-6 or from 1e21 on.
QString decimalText(double value);

// A REAL as the user reads it: the shortest text that reads back to the same 32-bit float the
// controller holds, so 6.675 rather than 6.675000190734863. Whole numbers keep one decimal (12.0)
// to read as reals; scientific notation only below 1e-6 and from 1e16 on; "nan", "inf", "-inf".
QString realText(double value);

// A number as the user typed it, read exactly.
struct TypedNumber {
  // Written as a whole number in digits alone (a sign allowed): "42", "-7", "+3".
  bool digitsOnly = false;
  // Then its exact value, when it fits 64 bits; never read through a double.
  std::optional<qint64> integer;
  // The nearest double: ±inf beyond the double range, 0 below it; nan and ±inf when the text
  // says so ("nan", "inf", "-infinity").
  double real = 0;
  // The text names infinity or nan rather than a decimal number.
  bool nonFinite = false;
  // A digit other than 0 was typed: a value that comes out as 0 was too small for its type.
  bool nonZero = false;
};

// What reading a typed number gave: the number, or why the text is not one.
struct NumberReading {
  std::optional<TypedNumber> number;
  QString problem;
};

// The one reading of every number the user types or a sheet's cell holds: the screens' fields,
// the values written to the controller and velmora-cli's arguments. White space around it is
// ignored. A decimal comma counts as a point where it cannot be a thousands separator: "2,5" and
// "1234,567" are decimals, "1,000" is refused as ambiguous. No other separators are taken.
NumberReading readNumber(const QString& text);

// A finite number read by readNumber(), for the fields that take any number.
std::optional<double> decimalNumber(const QString& text);

}  // namespace velmora
