#pragma once

// Waiting for a QFuture or a service's stored data in a test while the event loop runs.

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

// Waits until a service's stored data is in (SettingsService, ActionLogger); one that is not
// loaded within the time-out fails the test.
template <typename Service>
void awaitLoaded(const Service& service, int timeoutMs = 10000) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return service.isLoaded(); }, timeoutMs));
}

}  // namespace velmora::testing
