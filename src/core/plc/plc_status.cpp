#include "core/plc/plc_status.h"

#include "core/plc/lib_plctag.h"

namespace velmora {

namespace {

// Words for the statuses a user meets; the numbers are libplctag's PLCTAG_ERR_… codes.
const char* statusWords(int32_t status) {
  switch (status) {
    case plc_status::kPending:
      return "still in progress";
    case -1:
      return "aborted";  // ABORT
    case -2:
      return "bad attributes";  // BAD_CONFIG
    case -3:                    // BAD_CONNECTION
    case -6:                    // BAD_GATEWAY
    case -26:                   // OPEN
    case -36:
      return "no connection to the controller";  // WINSOCK
    case -4:                                     // BAD_DATA
    case -8:
      return "the controller's answer cannot be read";  // BAD_REPLY
    case -7:
      return "bad parameter";  // BAD_PARAM
    case -9:                   // BAD_STATUS
    case -29:
      return "the controller refused";  // REMOTE_ERR
    case -11:
      return "tag cannot be created";  // CREATE
    case -18:
      return "not allowed";  // NOT_ALLOWED
    case plc_status::kNotFound:
      return "tag not found";
    case -21:
      return "no data";  // NO_DATA
    case plc_status::kOutOfBounds:
      return "index out of bounds";
    case plc_status::kTimeout:
      return "no answer in time";
    case -33:
      return "too large";  // TOO_LARGE
    case -34:
      return "too small";  // TOO_SMALL
    case -35:
      return "not supported";  // UNSUPPORTED
    case plc_status::kBusy:
      return "tag busy";
    default:
      return nullptr;
  }
}

}  // namespace

QString plcStatusReason(int32_t status, const QString& libraryName) {
  const char* words = statusWords(status);
  if (!words) return libraryName;
  return QStringLiteral("%1 / %2").arg(QLatin1String(words), libraryName);
}

QString plcStatusReason(const LibPlcTag& lib, int32_t status) {
  return plcStatusReason(status, lib.decodeError(status));
}

}  // namespace velmora
