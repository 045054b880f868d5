// The demo's simulated controller started by the set-up script: it takes the first loopback
// address whose EtherNet/IP port is free and names it, or stops with a reason when none is free.

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

// The script's demo-controller command, with the demo port moved to the given one.
void startDemoController(QProcess& script, quint16 port) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VELMORA_BUILD_DIR"), QStringLiteral(VELMORA_BINARY_DIR));
  env.insert(QStringLiteral("VELMORA_DEMO_PORT"), QString::number(port));
  script.setProcessEnvironment(env);
  script.start(QStringLiteral("bash"),
               {QStringLiteral(VELMORA_SOURCE_DIR "/scripts/velmora"), QStringLiteral("demo-controller")});
}

void stop(QProcess& script) {
  if (script.state() == QProcess::NotRunning) return;
  script.terminate();
  if (!script.waitForFinished(5000)) script.kill();
  script.waitForFinished(3000);
}

TEST(DemoScript, TakesTheNextLoopbackAddressWhenThePortIsTakenAndNamesIt) {
  QTcpServer other;  // whatever else holds the port on 127.0.0.1
  ASSERT_TRUE(other.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
  QProcess script;
  startDemoController(script, other.serverPort());
  QString out;
  while (!out.contains(QLatin1Char('\n')) && script.waitForReadyRead(15000))
    out += QString::fromUtf8(script.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("enter 127.0.0.2,"))) << out.toStdString();

  QTcpSocket simulator;  // the simulated controller answers there
  simulator.connectToHost(QStringLiteral("127.0.0.2"), other.serverPort());
  EXPECT_TRUE(simulator.waitForConnected(3000));
  simulator.abort();
  stop(script);
}

TEST(DemoScript, StopsWithAReasonWhenNoLoopbackAddressIsFree) {
  std::vector<std::unique_ptr<QTcpServer>> taken;
  quint16 port = 0;
  for (int last = 1; last <= 8; ++last) {
    auto server = std::make_unique<QTcpServer>();
    ASSERT_TRUE(server->listen(QHostAddress(QStringLiteral("127.0.0.%1").arg(last)), port));
    port = server->serverPort();
    taken.push_back(std::move(server));
  }
  QProcess script;
  startDemoController(script, port);
  ASSERT_TRUE(script.waitForFinished(30000));
  EXPECT_EQ(script.exitCode(), 1);
  const QString err = QString::fromUtf8(script.readAllStandardError());
  EXPECT_TRUE(err.contains(QStringLiteral("port %1 is taken").arg(port))) << err.toStdString();
  stop(script);
}

}  // namespace
