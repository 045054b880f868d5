#pragma once

// libplctag's status codes, as far as the simulated controller answers with them.

namespace velmora::sim::status {

constexpr int kOk = 0;
constexpr int kPending = 1;
constexpr int kAbort = -1;
constexpr int kBadConfig = -2;
constexpr int kBadParam = -7;
constexpr int kCreate = -11;
constexpr int kNotAllowed = -18;
constexpr int kNotFound = -19;
constexpr int kOutOfBounds = -27;
constexpr int kRemoteErr = -29;
constexpr int kTimeout = -32;
constexpr int kBusy = -39;

}  // namespace velmora::sim::status
