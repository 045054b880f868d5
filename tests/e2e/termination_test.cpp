// The program flushes its store when it is ended by SIGTERM or SIGINT.

#include "core/store/key_value_store.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include "support/await.h"

using velmora::KeyValueStore;

namespace {

// The program offscreen on its own data folder, with the accounts' first passwords set.
void start(QProcess& program, const QString& dataDir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VELMORA_DATA_DIR"), dataDir);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("VELMORA_ADMIN_PASSWORD"), QStringLiteral("a-password"));
  env.insert(QStringLiteral("VELMORA_MONTEUR_PASSWORD"), QStringLiteral("m-password"));
  env.insert(QStringLiteral("VELMORA_SAY_READY"), QStringLiteral("1"));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(VELMORA_BINARY_DIR "/src/app/velmora"), {});
}

// Waits until the program says it is up (its window shown, signals handled); what it said is
// gathered into `said`.
bool awaitReady(QProcess& program, QByteArray& said) {
  return QTest::qWaitFor([&] { return (said += program.readAllStandardError()).contains("Velmora: ready"); }, 10000);
}

}  // namespace

class Termination : public ::testing::TestWithParam<int> {};

TEST_P(Termination, EndsCleanlyWithEverythingOnDisk) {
  QTemporaryDir data;
  const QString storePath = data.filePath(QStringLiteral("store.sqlite3"));
  QProcess program;
  start(program, data.path());
  ASSERT_TRUE(program.waitForStarted(10000));
  QByteArray said;
  ASSERT_TRUE(awaitReady(program, said)) << said.toStdString();
  // The first start writes the two default accounts.
  WAIT_TRUE(QFile::exists(storePath), 10000);
  ::kill(pid_t(program.processId()), GetParam());
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);

  KeyValueStore store(storePath);
  const auto users = store.getString(QStringLiteral("users"));
  ASSERT_TRUE(users.has_value());
  EXPECT_TRUE(users->contains(QStringLiteral("\"monteur\"")));
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, ::testing::Values(SIGTERM, SIGINT));

// A project file that cannot be read is named at the start, never written, and the end says that
// the changes made meanwhile were not saved.
TEST(Termination, ADamagedProjectFileIsNamedAndTheExitCodeSaysNothingWasSaved) {
  QTemporaryDir data;
  const QString storePath = data.filePath(QStringLiteral("store.sqlite3"));
  const QByteArray damaged(4096, '\0');
  {
    QFile file(storePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
  }
  QProcess program;
  start(program, data.path());
  ASSERT_TRUE(program.waitForStarted(10000));
  QByteArray said;
  ASSERT_TRUE(awaitReady(program, said)) << said.toStdString();
  EXPECT_TRUE(said.contains(storePath.toUtf8())) << said.toStdString();
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  said += program.readAllStandardError();
  EXPECT_TRUE(said.contains("could not be saved")) << said.toStdString();
  QFile file(storePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), damaged);
}
