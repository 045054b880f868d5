// The tag access service's identity request to the connected controller, over loopback only.

#include "core/plc/eip_service.h"
#include "support/plcsim_process.h"

#include <QFutureWatcher>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Waits with the event loop running, so that work delivered to this thread can finish the future.
// An empty result means that time ran out or that the future ended without a value. When T is
// itself optional there are two levels to check: the outer one for the wait, the inner one for the
// answer.
template <typename T>
std::optional<T> waitFor(const QFuture<T>& future, int timeoutMs = 5000) {
  (void)QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
  // result() would block on an unfinished future, and a finished one may hold no result, as after
  // a cancellation.
  if (!future.isFinished() || future.resultCount() == 0) return std::nullopt;
  return future.result();
}

}  // namespace

TEST(FetchIdentity, NotConnectedGivesNoneAtOnce) {
  EipService eip;
  const auto future = eip.fetchIdentity();
  EXPECT_TRUE(future.isFinished());
  EXPECT_FALSE(future.result());
  EXPECT_FALSE(eip.latencyMs());
}

TEST(FetchIdentity, AnswerOfTheConnectedControllerSetsTheLatencyWithoutNotifying) {
  velmora::testing::PlcSimProcess sim(QStringLiteral(VELMORA_FIXTURES "/plc/info_tags.json"));
  ASSERT_NE(sim.port(), 0) << sim.errors().toStdString();
  EipService eip;
  ASSERT_EQ(waitFor(eip.connectTo({sim.address(), 0, sim.port()})), true);

  int notifications = 0;
  // Connected only after connectTo has finished, so its notifications are not counted here.
  QObject::connect(&eip, &EipService::changed, [&] { ++notifications; });
  const auto info = waitFor(eip.fetchIdentity());
  ASSERT_TRUE(info && *info);
  const ControllerInfo& identity = **info;
  EXPECT_EQ(identity.name, "1769-L33ER/A LOGIX5333ER");
  EXPECT_EQ(identity.serial, 1234567);
  EXPECT_EQ(identity.status, 0x34);
  EXPECT_EQ(identity.revision(), "33.11");
  ASSERT_TRUE(eip.latencyMs());
  EXPECT_EQ(*eip.latencyMs(), identity.rttMs);
  EXPECT_EQ(notifications, 0);
}

TEST(FetchIdentity, SilentControllerGivesNoneAfterTwoSeconds) {
  // A TCP port that accepts the connection test, with nothing answering ListIdentity.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
  EipService eip;
  ASSERT_EQ(waitFor(eip.connectTo({QStringLiteral("127.0.0.2"), 0, server.serverPort()})), true);

  QElapsedTimer clock;
  clock.start();
  const auto info = waitFor(eip.fetchIdentity());
  // The outer value shows that the future finished within the 5 seconds of waitFor; the empty
  // inner one is the service's own answer.
  ASSERT_TRUE(info);
  EXPECT_FALSE(*info);
  // The bound leaves 100 ms of slack below the two seconds for timer inaccuracy.
  EXPECT_GE(clock.elapsed(), 1900);
  EXPECT_FALSE(eip.latencyMs());
}
