/*
 * Converts between text, QDateTime and a single count of microseconds since the epoch. Text is
 * matched against one pattern, checked as a date and a time, then resolved through QDateTime to
 * milliseconds, with the last three microsecond digits added afterwards. The way back splits the
 * count again with floorDiv, so toDateTime and toIsoText agree on the millisecond, before 1970 as
 * well.
 */
#include "core/model/micro_date_time.h"

#include <QRegularExpression>

#include <chrono>

namespace velmora {

namespace {

// Floor division, so times before the epoch split into milliseconds and a remainder of 0..999.
qint64 floorDiv(qint64 a, qint64 b) {
  // C++ division rounds toward zero, so one is taken off when a remainder is left and the signs
  // differ: -1500 / 1000 gives -1, corrected to -2, which leaves a remainder of 500.
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

MicroDateTime MicroDateTime::fromDateTime(const QDateTime& dateTime) {
  return MicroDateTime(dateTime.toMSecsSinceEpoch() * 1000);
}

MicroDateTime MicroDateTime::currentDateTime() {
  return MicroDateTime(std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count());
}

std::optional<MicroDateTime> MicroDateTime::fromIsoText(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                     R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // A group that took no part in the match is empty and reads as 0, so a date alone means midnight
  // and "Z" an offset of 0.
  const auto number = [&](int group) { return match.captured(group).toInt(); };

  const QDate date(number(1), number(2), number(3));
  // The fraction is read to the microsecond; further digits are dropped.
  const QString fraction = match.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
  const int micros = fraction.toInt();
  const QTime time(number(4), number(5), number(6), micros / 1000);
  if (!date.isValid() || !time.isValid()) return std::nullopt;

  QDateTime dateTime;
  if (match.captured(8).isEmpty()) {
    dateTime = QDateTime(date, time, Qt::LocalTime);
  } else {
    int offsetSeconds = (number(10) * 60 + number(11)) * 60;
    if (match.captured(9) == QLatin1String("-")) offsetSeconds = -offsetSeconds;
    dateTime = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds);
  }
  if (!dateTime.isValid()) return std::nullopt;  // e.g. a local time skipped by a clock change
  // QTime took only the whole milliseconds. For ".123456" it holds 123 and the remaining 456 are
  // added here.
  return MicroDateTime(dateTime.toMSecsSinceEpoch() * 1000 + micros % 1000);
}

QDateTime MicroDateTime::toDateTime() const {
  return QDateTime::fromMSecsSinceEpoch(floorDiv(m_micros, 1000), Qt::LocalTime);
}

QString MicroDateTime::toIsoText() const {
  QString text = toDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
  const qint64 withinMilli = m_micros - floorDiv(m_micros, 1000) * 1000;
  // Padded to three digits, since 7 must become "007" to stay in the microsecond places.
  if (withinMilli != 0) text += QStringLiteral("%1").arg(withinMilli, 3, 10, QLatin1Char('0'));
  return text;
}

}  // namespace velmora
