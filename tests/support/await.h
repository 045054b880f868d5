#pragma once

// Waiting for a QFuture or a service's stored data in a test while the event loop runs.

#include <gtest/gtest.h>
#include <QFuture>
#include <QTest>

namespace velmora::testing {

// The future's result; a future not finished within the time-out fails the test and gives a
// default result instead of blocking the run for good.
template <typename T>
T await(const QFuture<T>& future, int timeoutMs = 10000) {
  if (!QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs)) {
    ADD_FAILURE() << "the future did not finish within " << timeoutMs << " ms";
    return T{};
  }
  return future.result();
}

// Waits until a service's stored data is in (SettingsService, ActionLogger); one that is not
// loaded within the time-out fails the test.
template <typename Service>
void awaitLoaded(const Service& service, int timeoutMs = 10000) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return service.isLoaded(); }, timeoutMs));
}

}  // namespace velmora::testing

// Waits while the event loop runs until the condition holds (5 s unless a time-out in ms is
// given); one that never holds fails the test and ends it. Qt's QTRY_ macros report into
// QtTest's own log, which a gtest run never sees, so a test using them passes when they fail.
#define WAIT_TRUE(condition, ...)                                                  \
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); } __VA_OPT__(, ) __VA_ARGS__)) \
      << "waited in vain for: " #condition

// The same for two values that must become equal; a failure shows both.
#define WAIT_EQ(actual, expected, ...)                                                          \
  do {                                                                                          \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); } __VA_OPT__(, ) __VA_ARGS__);    \
    ASSERT_EQ(actual, expected);                                                                \
  } while (false)
