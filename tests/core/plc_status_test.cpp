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
