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

// A number as the user types it or a sheet's cell holds it: white space around it is ignored and a
// decimal comma counts as a point; finite only. Every field and cell that holds a number is read
// through this.
std::optional<double> decimalNumber(const QString& text);

}  // namespace velmora
