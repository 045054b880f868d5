#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

namespace velmora {

// A point in time with microsecond precision, shown and stored in local time.
//
// QDateTime keeps milliseconds only, while stored connection times may carry microseconds; this
// value keeps the microseconds since the epoch and converts to QDateTime (milliseconds) for
// display and arithmetic.
class MicroDateTime {
 public:
  constexpr MicroDateTime() = default;  // the epoch
  static constexpr MicroDateTime fromMicrosSinceEpoch(qint64 micros) { return MicroDateTime(micros); }
  static MicroDateTime fromDateTime(const QDateTime& dateTime);
  static MicroDateTime currentDateTime();

  // Reads an ISO-8601 date-time: "2024-05-01T10:20:30.123456", also with a blank for the T,
  // without seconds or fraction, a date alone, or with a zone ("Z", "+02:00"; converted to local
  // time). Nothing for a text of any other form or an impossible date or time.
  static std::optional<MicroDateTime> fromIsoText(const QString& text);

  qint64 microsSinceEpoch() const { return m_micros; }
  QDateTime toDateTime() const;  // local time, microseconds dropped

  // Local time without zone: "2024-05-01T10:20:30.123", with three more digits when the
  // microseconds within the millisecond are not zero ("2024-05-01T10:20:30.123456").
  QString toIsoText() const;

  auto operator<=>(const MicroDateTime&) const = default;

 private:
  constexpr explicit MicroDateTime(qint64 micros) : m_micros(micros) {}

  qint64 m_micros = 0;
};

}  // namespace velmora
