#pragma once

#include "core/plc/plc_value.h"

#include <QString>

#include <cstdint>

namespace velmora {

// libplctag's status codes that the program acts on.
namespace plc_status {
constexpr int32_t kOk = 0;
constexpr int32_t kPending = 1;  // an operation (or an automatic read) is still in flight
constexpr int32_t kNotFound = -19;
constexpr int32_t kOutOfBounds = -27;
constexpr int32_t kTimeout = -32;
constexpr int32_t kBusy = -39;  // the handle serves another operation
}  // namespace plc_status

// Why a status failed, in words a user understands followed by the library's own name of the
// status: "tag not found / PLCTAG_ERR_NOT_FOUND". `libraryName` is what plc_tag_decode_error
// gave; a status without words of ours shows that name alone.
QString plcStatusReason(int32_t status, const QString& libraryName);

// Whom a failed status is to blame on. The tag, when the controller answered about the request
// itself: no such tag, a type, size or index it does not have, an access it does not allow. The
// link for everything else: time-outs, lost or refused connections, errors of the session.
PlcFault plcStatusFault(int32_t status);

class LibPlcTag;
// The same with the name the library gives the status.
QString plcStatusReason(const LibPlcTag& lib, int32_t status);

}  // namespace velmora
