/*
 * Turns raw controller readings into flags, times and display texts, without keeping any state.
 * For the clock, clockElementTags() gives the tags to read, controllerClockTime() looks the values
 * up under those same tags, and its result can go on to formatClockTime() or clockDriftSeconds().
 */
#include "core/plc/controller_health.h"

#include <algorithm>

namespace velmora {

ControllerStatusFlags ControllerStatusFlags::fromStatusWord(qint64 status) {
  ControllerStatusFlags flags;
  flags.configured = (status & 0x0004) != 0;
  flags.owned = (status & 0x0001) != 0;
  // Each fault mask spans two bits, and either one is enough: 0x0204 gives configured and
  // minorFault.
  flags.minorFault = (status & 0x0300) != 0;
  flags.majorFault = (status & 0x0C00) != 0;
  return flags;
}

QString formatUptime(qint64 seconds) {
  seconds = std::max<qint64>(seconds, 0);
  const qint64 h = seconds / 3600;
  // 3725 s leaves 125 s after the full hour, so the text is "1h 2m 5s".
  const qint64 m = seconds % 3600 / 60;
  const qint64 s = seconds % 60;
  if (h > 0) return QStringLiteral("%1h %2m %3s").arg(h).arg(m).arg(s);
  if (m > 0) return QStringLiteral("%1m %2s").arg(m).arg(s);
  return QStringLiteral("%1s").arg(s);
}

QString formatOperationCounts(qint64 okCount, qint64 failCount) {
  QString text = QStringLiteral("%1 / %2").arg(okCount).arg(failCount);
  const qint64 total = okCount + failCount;
  // Without any operation there is no percentage, which also avoids dividing by zero; 3 and 1 give
  // "3 / 1  (75.0 %)".
  if (total > 0)
    text += QStringLiteral("  (%1 %)")
                .arg(100.0 * static_cast<double>(okCount) / static_cast<double>(total), 0, 'f', 1);
  return text;
}

QStringList clockElementTags(const QString& clockTag) {
  QStringList tags;
  for (int i = 0; i < 7; ++i) tags << QStringLiteral("%1[%2]").arg(clockTag).arg(i);
  return tags;
}

std::optional<QDateTime> controllerClockTime(const PlcValues& elements, const QString& clockTag) {
  const QStringList tags = clockElementTags(clockTag);
  for (int i = 0; i < 3; ++i)
    if (!elements.contains(tags[i])) return std::nullopt;
  // Values far outside int would wrap on the narrowing below; refuse them as an invalid clock.
  auto field = [&](int i) -> std::optional<int> {
    const qint64 v = plcValueToInteger(elements.value(tags[i], qint64(0)));
    if (v < 0 || v > 99999) return std::nullopt;
    return static_cast<int>(v);
  };
  const auto year = field(0), month = field(1), day = field(2);
  const auto hour = field(3), minute = field(4), second = field(5);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const QDate date(*year, *month, *day);
  const QTime time(*hour, *minute, *second);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  // The fields are taken as local time in this computer's time zone, which is what the drift is
  // then measured against.
  const QDateTime result(date, time);
  if (!result.isValid()) return std::nullopt;
  return result;
}

QString formatClockTime(const QDateTime& time) {
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 clockDriftSeconds(const QDateTime& now, const QDateTime& controller) {
  // Positive when the controller is behind: 1500 ms gives 1, and -1500 ms gives -1.
  return controller.msecsTo(now) / 1000;
}

}  // namespace velmora
