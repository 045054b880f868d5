#include "core/model/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// The shortest text that reads back to the same T, fixed from 1e-6 up to scientificFrom, with at
// least one decimal when fixed.
template <typename T>
QString shortestText(T value, T scientificFrom) {
  const T magnitude = std::abs(value);
  const auto format = magnitude == 0 || (magnitude >= T(1e-6) && magnitude < scientificFrom)
                          ? std::chars_format::fixed
                          : std::chars_format::scientific;
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  if (error != std::errc()) return QString::number(double(value), 'g', std::numeric_limits<T>::max_digits10);
  QString text = QString::fromLatin1(buffer, end - buffer);
  if (format == std::chars_format::fixed && !text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

}  // namespace

QString decimalText(double value) {
  return shortestText(value, 1e21);
}

QString realText(double value) {
  return shortestText(float(value), 1e16f);
}

std::optional<double> decimalNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace velmora
