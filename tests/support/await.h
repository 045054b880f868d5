#pragma once

// Waiting for a QFuture in a test while the event loop runs.

#include <gtest/gtest.h>
#include <QFuture>
#include <QTest>

namespace velmora::testing {

// The future's result; a future not finished within the time-out fails the test.
template <typename T>
T await(const QFuture<T>& future, int timeoutMs = 10000) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs));
  return future.result();
}

}  // namespace velmora::testing
