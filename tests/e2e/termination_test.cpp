// The program flushes its store when it is ended by SIGTERM or SIGINT.

#include "core/store/key_value_store.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using velmora::KeyValueStore;

class Termination : public ::testing::TestWithParam<int> {};

TEST_P(Termination, EndsCleanlyWithEverythingOnDisk) {
  QTemporaryDir data;
  const QString storePath = data.filePath(QStringLiteral("store.sqlite3"));
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VELMORA_DATA_DIR"), data.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("VELMORA_ADMIN_PASSWORD"), QStringLiteral("a-password"));
  env.insert(QStringLiteral("VELMORA_MONTEUR_PASSWORD"), QStringLiteral("m-password"));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(VELMORA_BINARY_DIR "/src/app/velmora"), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  // The first start writes the two default accounts; wait until the program is up.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storePath), 10000);
  QTest::qWait(500);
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
