/*
 * Exercises the tag service without a controller behind it, and the loading of the native library.
 * Loopback sockets take the controller's place: a port that was just closed makes the connection
 * test fail, and a listening one makes it pass. While disconnected, the service must hand back
 * finished futures, so their results are read directly; connection attempts go through await until
 * they finish. The library tests depend on an environment variable that the whole process shares,
 * so they clear it around their checks.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "core/plc/eip_service.h"
#include "core/plc/lib_plctag.h"
#include "support/await.h"

using namespace velmora;

namespace {

using velmora::testing::await;

// A loopback port where nothing listens: bound once, then closed.
quint16 closedLoopbackPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  // Port 0 lets the system choose a free port. The number has to be read before close(), because a
  // server that is not listening reports port 0.
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

}  // namespace

TEST(EipService, NotConnectedAnswersAtOnceAndChangesNothing) {
  EipService service;
  QSignalSpy changed(&service, &EipService::changed);
  EXPECT_EQ(service.config().ip, "192.168.1.10");
  EXPECT_EQ(service.autoSyncMs(), 250);

  EXPECT_TRUE(service.read({"A", {}}).isFinished());
  EXPECT_EQ(service.read({"A", {}}).result(), std::nullopt);
  EXPECT_EQ(service.read({"A", DataType::real}).result(), std::nullopt);
  EXPECT_EQ(service.read({"A", DataType::doubleInt}).result(), std::nullopt);
  EXPECT_TRUE(service.readBatch(untypedTagRefs({"A", "B"}), PlcRoute::oneShot).result().values.isEmpty());
  EXPECT_TRUE(service.readBatch({{"A", DataType::boolean}}, PlcRoute::worker).result().values.isEmpty());
  EXPECT_FALSE(service.write({"A", {}}, qint64(1), PlcRoute::oneShot).result());
  EXPECT_FALSE(service.write({"A", DataType::real}, 1.5, PlcRoute::oneShot).result());
  EXPECT_FALSE(service.write({"A", DataType::boolean}, 1.0, PlcRoute::worker).result());
  QCoreApplication::sendPostedEvents();  // a notification would be queued by now

  EXPECT_EQ(changed.count(), 0);
  // Requests refused for lack of a connection count neither as successes nor as failures, so one
  // sum covers all three counters.
  EXPECT_EQ(service.okCount() + service.failCount() + service.consecutiveFailures(), 0);
  EXPECT_FALSE(service.lifeBit());
  EXPECT_EQ(service.lastError(), std::nullopt);

  EXPECT_EQ(service.disconnect(), 0);  // still notifies
  // No events are run between the call and this check, so the notification has to be emitted
  // inside disconnect() itself.
  EXPECT_EQ(changed.count(), 1);
}

TEST(EipService, AutoSyncPeriodNotifiesOnlyOnChange) {
  EipService service;
  QSignalSpy changed(&service, &EipService::changed);
  // 250 is already the period of a new service, so this call changes nothing and stays silent,
  // while the 0 below differs and notifies once.
  service.setAutoSyncMs(250);
  EXPECT_EQ(changed.count(), 0);
  service.setAutoSyncMs(0);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(service.autoSyncMs(), 0);
  EXPECT_EQ(service.worker(), nullptr);  // no worker while disconnected
}

TEST(EipService, ConnectFailsOnAClosedLoopbackPortWithTheCheckList) {
  EipService service;
  service.read({"x", {}});  // not connected: nothing counted
  const PlcConfig target{"127.0.0.1", 0, closedLoopbackPort()};
  QSignalSpy changed(&service, &EipService::changed);
  EXPECT_FALSE(await(service.connectTo(target)));
  EXPECT_FALSE(service.connected());
  // The target is stored even when the attempt fails.
  EXPECT_EQ(service.config(), target);
  ASSERT_TRUE(service.lastError());
  const QStringList lines = service.lastError()->split(u'\n');
  // The text is a headline and three check points joined by newlines, hence four parts.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Connection to 127.0.0.1:%1 failed.").arg(target.port));
  EXPECT_EQ(lines[1], QStringLiteral("• Is the controller at 127.0.0.1 reachable (ping)?"));
  EXPECT_EQ(lines[2], QStringLiteral("• Is EtherNet/IP port %1 open? (default 44818)").arg(target.port));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("• Detail: "))) << lines[3].toStdString();
  // The prefix with its bullet and trailing blank is 10 characters long, so a longer line proves
  // that a detail follows it.
  EXPECT_GT(lines[3].size(), 10);
  EXPECT_EQ(service.failCount(), 0);  // the probe is not an operation
  EXPECT_EQ(changed.count(), 2);      // the attempt starts, then its outcome
}

TEST(EipService, ConnectSucceedsWhenThePortAnswersAndDisconnectEndsIt) {
  QTcpServer server;
  // Nothing here accepts the connection: the system completes the TCP handshake for a listening
  // socket, and that is enough for the test to pass.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  EipService service;
  EXPECT_TRUE(await(service.connectTo({"127.0.0.1", 1, server.serverPort()})));
  EXPECT_TRUE(service.connected());
  EXPECT_TRUE(service.lifeBit());
  EXPECT_TRUE(service.connectedSince());
  EXPECT_EQ(service.lastError(), std::nullopt);
  EXPECT_EQ(service.disconnect(), 0);  // right after connecting
  EXPECT_FALSE(service.connected());
  EXPECT_EQ(service.connectedSince(), std::nullopt);
  EXPECT_EQ(service.worker(), nullptr);
}

TEST(LibPlcTag, LoadFailuresNameTheFileAndAskForLibplctag) {
  const auto missing = LibPlcTag::load(QStringLiteral("/nonexistent/libplctag.so"));
  EXPECT_EQ(missing.lib, nullptr);
  EXPECT_TRUE(missing.error.contains("/nonexistent/libplctag.so")) << missing.error.toStdString();
  EXPECT_TRUE(missing.error.contains("libplctag must be installed")) << missing.error.toStdString();

  // A real library that is not libplctag: the first missing function is named.
  const auto foreign = LibPlcTag::load(QStringLiteral("libz.so.1"));
  EXPECT_EQ(foreign.lib, nullptr);
  EXPECT_TRUE(foreign.error.contains("libz.so.1")) << foreign.error.toStdString();
  EXPECT_TRUE(foreign.error.contains("plc_tag_create")) << foreign.error.toStdString();
  EXPECT_TRUE(foreign.error.contains("libplctag must be installed")) << foreign.error.toStdString();
}

TEST(LibPlcTag, LinuxNamesScanTheMinorVersionsDownwards) {
  // The list is built from the variable at each call, so a value inherited from the environment
  // would hide the default names.
  qunsetenv("VELMORA_PLCTAG_LIB");
  const QStringList names = LibPlcTag::candidateFileNames();
  ASSERT_GE(names.size(), 3);
  EXPECT_EQ(names.first(), "libplctag.so");
  EXPECT_EQ(names.at(1), "libplctag.so.2.20");
  EXPECT_EQ(names.last(), "libplctag.so.2.0");
  EXPECT_FALSE(names.contains("libplctag.so.2"));
  qputenv("VELMORA_PLCTAG_LIB", "/opt/x/libplctag.so");
  // A set variable replaces the whole list instead of going in front of it.
  EXPECT_EQ(LibPlcTag::candidateFileNames(), QStringList{"/opt/x/libplctag.so"});
  qunsetenv("VELMORA_PLCTAG_LIB");
}
