#include "core/plc/plc_status.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(PlcStatusReason, WordsBeforeTheLibrarysNameAndTheNameAloneWithoutWords) {
  EXPECT_EQ(plcStatusReason(-19, QStringLiteral("PLCTAG_ERR_NOT_FOUND")),
            QStringLiteral("tag not found / PLCTAG_ERR_NOT_FOUND"));
  EXPECT_EQ(plcStatusReason(-27, QStringLiteral("PLCTAG_ERR_OUT_OF_BOUNDS")),
            QStringLiteral("index out of bounds / PLCTAG_ERR_OUT_OF_BOUNDS"));
  EXPECT_EQ(plcStatusReason(-32, QStringLiteral("PLCTAG_ERR_TIMEOUT")),
            QStringLiteral("no answer in time / PLCTAG_ERR_TIMEOUT"));
  EXPECT_EQ(plcStatusReason(-31, QStringLiteral("PLCTAG_ERR_THREAD_JOIN")),
            QStringLiteral("PLCTAG_ERR_THREAD_JOIN"));
}

TEST(PlcStatusFault, TheTagIsToBlameOnlyWhenTheControllerAnsweredAboutIt) {
  const struct {
    int32_t status;
    PlcFault fault;
  } cases[] = {
      {-19, PlcFault::tag},   // NOT_FOUND: no such tag
      {-27, PlcFault::tag},   // OUT_OF_BOUNDS: an index past the array
      {-33, PlcFault::tag},   // TOO_LARGE
      {-34, PlcFault::tag},   // TOO_SMALL: the tag is smaller than its type
      {-7, PlcFault::tag},    // BAD_PARAM: a path the controller cannot resolve
      {-4, PlcFault::tag},    // BAD_DATA: how older libraries report a missing tag
      {-2, PlcFault::tag},    // BAD_CONFIG
      {-18, PlcFault::tag},   // NOT_ALLOWED
      {-35, PlcFault::tag},   // UNSUPPORTED
      {-32, PlcFault::link},  // TIMEOUT
      {-3, PlcFault::link},   // BAD_CONNECTION
      {-6, PlcFault::link},   // BAD_GATEWAY
      {-26, PlcFault::link},  // OPEN
      {-36, PlcFault::link},  // WINSOCK: refused, unreachable
      {-8, PlcFault::link},   // BAD_REPLY
      {-29, PlcFault::link},  // REMOTE_ERR: the session or connection was refused
      {-11, PlcFault::link},  // CREATE
      {-39, PlcFault::link},  // BUSY
      {-1, PlcFault::link},   // ABORT
      {-31, PlcFault::link},  // a status without words of ours
  };
  for (const auto& [status, fault] : cases) EXPECT_EQ(plcStatusFault(status), fault) << status;
}
