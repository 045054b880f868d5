#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/plc/plc_value.h"

namespace velmora {

// The bits of a controller's 16-bit identity status word that the information screen shows.
struct ControllerStatusFlags {
  bool configured = false;  // 0x0004
  bool owned = false;       // 0x0001
  bool minorFault = false;  // 0x0100 or 0x0200
  bool majorFault = false;  // 0x0400 or 0x0800

  static ControllerStatusFlags fromStatusWord(qint64 status);
};

// How long the link has been up: "{h}h {m}m {s}s" from one hour, "{m}m {s}s" from one minute,
// else "{s}s". Negative durations count as 0.
QString formatUptime(qint64 seconds);

// "{ok} / {failed}", followed by "  ({percent} %)" with one decimal once anything was counted.
QString formatOperationCounts(qint64 okCount, qint64 failCount);

// The seven element tags "{tag}[0]" … "{tag}[6]" of a Logix DINT[7] wall clock.
QStringList clockElementTags(const QString& clockTag);

// The controller's local time from the read elements of its DINT[7] clock (year, month, day, hour,
// minute, second, µs). None when year, month or day is missing or the fields make no valid time;
// a missing hour, minute or second counts as 0 and the microseconds are not used.
std::optional<QDateTime> controllerClockTime(const PlcValues& elements, const QString& clockTag);

// "yyyy-MM-dd HH:mm:ss".
QString formatClockTime(const QDateTime& time);

// now − controller in whole seconds, truncated toward zero.
qint64 clockDriftSeconds(const QDateTime& now, const QDateTime& controller);

}  // namespace velmora
