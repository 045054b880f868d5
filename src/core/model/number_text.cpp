#include "core/model/number_text.h"

#include <QCoreApplication>

#include <algorithm>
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

// The parts of a decimal number as written: [sign] digits [separator digits] [e [sign] digits].
struct Written {
  bool negative = false;
  QString whole;     // the digits before the separator
  QString fraction;  // the digits after it
  QChar separator;   // '.', ',' or none
  QString exponent;  // its sign and digits; empty without one

  // A comma that could group thousands: "1,000", "-12,500"; not "0,125", "1234,567" or "1,5".
  bool isAmbiguous() const {
    return separator == u',' && exponent.isEmpty() && !whole.isEmpty() && whole.size() <= 3 &&
           whole.front() != u'0' && fraction.size() == 3;
  }

  // The exact value of a whole number written in digits, when it fits 64 bits.
  std::optional<qint64> integer() const {
    const QByteArray ascii = whole.toLatin1();
    quint64 magnitude = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), magnitude);
    if (error != std::errc() || end != ascii.constData() + ascii.size()) return std::nullopt;
    constexpr quint64 kMaxPositive = quint64(std::numeric_limits<qint64>::max());
    if (!negative) return magnitude <= kMaxPositive ? std::optional<qint64>(qint64(magnitude)) : std::nullopt;
    if (magnitude > kMaxPositive + 1) return std::nullopt;
    return magnitude == kMaxPositive + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
  }

  // The nearest double; beyond the double range ±inf or ±0.
  double real() const {
    QString normal = negative ? QStringLiteral("-") : QString();
    normal += (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + fraction;
    if (!exponent.isEmpty()) normal += u'e' + exponent;
    const QByteArray ascii = normal.toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (error == std::errc()) return value;
    // Out of range: the position of the first digit that is not 0 says which way.
    const QString digits = whole + fraction;
    const qsizetype first =
        std::find_if(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; }) - digits.begin();
    const double sign = negative ? -1.0 : 1.0;
    const qint64 scale = qint64(whole.size()) - 1 - first + exponentValue();
    return scale > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
  }

  // The exponent, held within ±10^18.
  qint64 exponentValue() const {
    const QByteArray ascii = exponent.toLatin1();
    const char* begin = ascii.constData() + (ascii.startsWith('+') ? 1 : 0);
    qint64 value = 0;
    const auto [end, error] = std::from_chars(begin, ascii.constData() + ascii.size(), value);
    if (error == std::errc::result_out_of_range)
      return ascii.startsWith('-') ? -kHugeExponent : kHugeExponent;
    return value;
  }

  static constexpr qint64 kHugeExponent = 1000000000000000000LL;
};

bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The parts of the text, or none when it is not written as a decimal number.
std::optional<Written> scan(const QString& text) {
  Written written;
  qsizetype i = 0;
  const qsizetype n = text.size();
  const auto digits = [&](QString& into) {
    while (i < n && isAsciiDigit(text[i])) into += text[i++];
  };
  if (i < n && (text[i] == u'+' || text[i] == u'-')) written.negative = text[i++] == u'-';
  digits(written.whole);
  if (i < n && (text[i] == u'.' || text[i] == u',')) {
    written.separator = text[i++];
    digits(written.fraction);
  }
  if (written.whole.isEmpty() && written.fraction.isEmpty()) return std::nullopt;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) written.exponent += text[i++];
    const qsizetype signLength = written.exponent.size();
    digits(written.exponent);
    if (written.exponent.size() == signLength) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  return written;
}

// "inf", "-infinity", "nan" in any case.
std::optional<double> nonFiniteValue(const QString& text) {
  QString word = text.toLower();
  const bool negative = word.startsWith(u'-');
  if (negative || word.startsWith(u'+')) word.remove(0, 1);
  const double inf = std::numeric_limits<double>::infinity();
  if (word == u"inf" || word == u"infinity") return negative ? -inf : inf;
  if (word == u"nan") return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

}  // namespace

QString decimalText(double value) {
  return shortestText(value, 1e21);
}

QString realText(double value) {
  return shortestText(float(value), 1e16f);
}

NumberReading readNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  const auto notANumber = [&] {
    return NumberReading{
        std::nullopt,
        QCoreApplication::translate("velmora::NumberText", "\"%1\" is not a number").arg(trimmed)};
  };
  const std::optional<Written> written = scan(trimmed);
  if (!written) {
    if (const std::optional<double> special = nonFiniteValue(trimmed)) {
      TypedNumber number;
      number.real = *special;
      number.nonFinite = true;
      return {number, {}};
    }
    return notANumber();
  }
  if (written->isAmbiguous()) {
    return {std::nullopt,
            QCoreApplication::translate("velmora::NumberText",
                                        "\"%1\" is ambiguous: the comma may separate thousands or "
                                        "decimals; write the number without thousands separators "
                                        "and with a decimal point")
                .arg(trimmed)};
  }
  TypedNumber number;
  number.digitsOnly = written->separator.isNull() && written->exponent.isEmpty();
  if (number.digitsOnly) number.integer = written->integer();
  number.real = written->real();
  const QString digits = written->whole + written->fraction;
  number.nonZero = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
  return {number, {}};
}

std::optional<double> decimalNumber(const QString& text) {
  const NumberReading reading = readNumber(text);
  if (!reading.number || reading.number->nonFinite || !std::isfinite(reading.number->real))
    return std::nullopt;
  return reading.number->real;
}

}  // namespace velmora
