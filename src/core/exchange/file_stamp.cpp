/*
 * Formats moments as local time in zero-padded patterns without colons, which Windows does not
 * allow in file names.
 */
#include "core/exchange/file_stamp.h"

namespace velmora {

QString fileStamp(const QDateTime& at) {
  return at.toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString dateTimeStamp(const QDateTime& at) {
  return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss"));
}

QString dateStamp(const QDateTime& at) {
  return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace velmora
