#pragma once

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

class LibPlcTag;
// The same with the name the library gives the status.
QString plcStatusReason(const LibPlcTag& lib, int32_t status);

}  // namespace velmora
