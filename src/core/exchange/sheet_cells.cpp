/*
 * Converts between cell texts and values. The parsers trim with SheetReader::trimCell() first, so
 * surrounding white space or a byte order mark does not change the result.
 */
#include "core/exchange/sheet_cells.h"

#include "core/exchange/sheet_reader.h"
#include "core/model/number_text.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace velmora::sheet_cells {

bool parseFlag(const QString& cell) {
  static const QStringList yes = {QStringLiteral("yes"), QStringLiteral("1"), QStringLiteral("true"),
                                  QStringLiteral("ja"),  QStringLiteral("x"), QStringLiteral("✓")};
  return yes.contains(SheetReader::trimCell(cell).toLower());
}

std::optional<double> parseNumber(const QString& text) {
  return decimalNumber(SheetReader::trimCell(text));
}

std::optional<qint64> parseInteger(const QString& text) {
  bool ok = false;
  const qint64 value = SheetReader::trimCell(text).toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

QString formatNumber(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  const double magnitude = std::abs(value);
  // Zero is excluded because it is below 1e-6 too and would come out as "0" instead of "0.0".
  if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21))
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  // Fixed notation gives "100" for 100.0, so the decimal is added here; "2.5" stays as it is.
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

}  // namespace velmora::sheet_cells
