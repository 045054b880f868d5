#pragma once

#include <QString>

#include <optional>

// The cells of exported and imported sheets: what a flag, a number and an integer look like in a
// CSV or workbook cell, the same for every list.
namespace velmora::sheet_cells {

// A flag cell: "yes", "1", "true", "ja", "x" or "✓" after trimming, in any case.
bool parseFlag(const QString& cell);
// A decimal number with "," taken as "."; none for anything else, empty and non-finite texts too.
std::optional<double> parseNumber(const QString& text);
// An integer in decimal; none for anything else.
std::optional<qint64> parseInteger(const QString& text);
// The shortest form that reads back to the same value, with at least one decimal ("0.0", "2.5",
// "100.0"); exponent form beyond 1e21 and below 1e-6.
QString formatNumber(double value);

}  // namespace velmora::sheet_cells
