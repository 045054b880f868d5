#include "core/plc/plc_status.h"

#include "core/plc/lib_plctag.h"

#include <QCoreApplication>

namespace velmora {

namespace {

// Words for the statuses a user meets, in the user's language; the numbers are libplctag's PLCTAG_ERR_… codes.
const char* statusWords(int32_t status) {
  switch (status) {
    case plc_status::kPending:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "still in progress");
    case -1:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "aborted");  // ABORT
    case -2:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "bad attributes");  // BAD_CONFIG
    case -3:                    // BAD_CONNECTION
    case -6:                    // BAD_GATEWAY
    case -26:                   // OPEN
    case -36:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "no connection to the controller");  // WINSOCK
    case -4:                                     // BAD_DATA
    case -8:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "the controller's answer cannot be read");  // BAD_REPLY
    case -7:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "bad parameter");  // BAD_PARAM
    case -9:                   // BAD_STATUS
    case -29:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "the controller refused");  // REMOTE_ERR
    case -11:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "tag cannot be created");  // CREATE
    case -18:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "not allowed");  // NOT_ALLOWED
    case plc_status::kNotFound:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "tag not found");
    case -21:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "no data");  // NO_DATA
    case plc_status::kOutOfBounds:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "index out of bounds");
    case plc_status::kTimeout:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "no answer in time");
    case -33:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "too large");  // TOO_LARGE
    case -34:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "too small");  // TOO_SMALL
    case -35:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "not supported");  // UNSUPPORTED
    case plc_status::kBusy:
      return QT_TRANSLATE_NOOP("velmora::PlcStatus", "tag busy");
    default:
      return nullptr;
  }
}

}  // namespace

PlcFault plcStatusFault(int32_t status) {
  switch (status) {
    case -2:   // BAD_CONFIG: the attribute string, made from the tag's name
    case -4:   // BAD_DATA: older libraries' answer to a tag the controller does not have
    case -7:   // BAD_PARAM: a path or index the controller cannot resolve
    case -18:  // NOT_ALLOWED
    case plc_status::kNotFound:
    case plc_status::kOutOfBounds:
    case -33:  // TOO_LARGE
    case -34:  // TOO_SMALL
    case -35:  // UNSUPPORTED
      return PlcFault::tag;
    default:
      return PlcFault::link;
  }
}

QString plcStatusReason(int32_t status, const QString& libraryName) {
  const char* words = statusWords(status);
  if (!words) return libraryName;
  return QStringLiteral("%1 / %2")
      .arg(QCoreApplication::translate("velmora::PlcStatus", words), libraryName);
}

QString plcStatusReason(const LibPlcTag& lib, int32_t status) {
  return plcStatusReason(status, lib.decodeError(status));
}

}  // namespace velmora
