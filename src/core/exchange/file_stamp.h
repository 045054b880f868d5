#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

// Local-time stamps for the names of exported files.

// "20260301_140509": year, month, day, "_", hour (0 to 23), minute, second.
QString fileStamp(const QDateTime& at = QDateTime::currentDateTime());
// "2026-03-01T14-05-09": the ISO form cut after the seconds, ":" replaced by "-".
QString dateTimeStamp(const QDateTime& at = QDateTime::currentDateTime());
// "2026-03-01".
QString dateStamp(const QDateTime& at = QDateTime::currentDateTime());

}  // namespace velmora
