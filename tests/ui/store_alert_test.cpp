// The window says when the project is not being saved, and why, until it is saved again.

#include "core/store/key_value_store.h"
#include "support/app_fixture.h"
#include "support/file_size_limit.h"
#include "ui/frame/store_alert.h"
#include "ui/screens/login/login_screen.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using velmora::KeyValueStore;
using velmora::LoginScreen;
using velmora::StoreAlert;
using velmora::testing::AppFixture;

namespace {

QPushButton* action(StoreAlert* alert) {
  return alert->findChild<QPushButton*>(QStringLiteral("storeAlertAction"));
}

}  // namespace

TEST(StoreAlert, ADamagedProjectFileIsNamedOnTheLoginScreenAndKeptAsideOnRequest) {
  AppFixture f;
  const QByteArray damaged("this is no project file");
  f.restart([&](const QString& path) {
    for (const char* journal : {"-wal", "-shm"}) QFile::remove(path + journal);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
  });
  f.window()->show();
  ASSERT_TRUE(qobject_cast<LoginScreen*>(f.window()->currentScreen()));
  auto* alert = f.window()->findChild<StoreAlert*>();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(alert->text().contains(QDir::toNativeSeparators(f.storePath()))) << alert->text().toStdString();
  // The accounts made at this start stay in memory; the damaged file is not written to.
  QTest::qWait(100);
  EXPECT_TRUE(f.ctx()->store->hasUnsavedChanges());

  action(alert)->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return alert->isHidden(); }, 5000));
  EXPECT_TRUE(f.window()->currentMessage().contains(QStringLiteral(".damaged-")));
  const QStringList kept =
      QDir(QFileInfo(f.storePath()).path()).entryList({QStringLiteral("store.sqlite3.damaged-*")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  QFile keptFile(QFileInfo(f.storePath()).dir().filePath(kept.first()));
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(keptFile.readAll(), damaged);

  // The new file holds the project as it was in memory: the accounts sign in after a restart.
  f.restart();
  EXPECT_TRUE(f.ctx()->store->openError().isEmpty());
  f.signIn();
  EXPECT_TRUE(f.ctx()->auth->currentUser().has_value());
}

TEST(StoreAlert, AFailedWriteStaysShownWithItsReasonUntilSavingWorksAgain) {
  AppFixture f;
  f.signIn();
  f.window()->show();
  KeyValueStore* store = f.ctx()->store;
  ASSERT_TRUE(store->flush());
  auto* alert = f.window()->findChild<StoreAlert*>();
  EXPECT_TRUE(alert->isHidden());
  {
    velmora::testing::FileSizeLimit full(QFileInfo(f.storePath()).size() +
                                         QFileInfo(f.storePath() + QStringLiteral("-wal")).size());
    store->setString(QStringLiteral("notes"), QString(1 << 20, QLatin1Char('x')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->isVisible(); }, 5000));
    EXPECT_TRUE(alert->text().contains(store->writeError())) << alert->text().toStdString();
    // It stays while nothing is done about it, and memory keeps the change.
    QTest::qWait(300);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(store->getString(QStringLiteral("notes"))->size(), 1 << 20);
  }
  action(alert)->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return alert->isHidden(); }, 5000));
  EXPECT_FALSE(store->hasUnsavedChanges());

  // Ending the program while a change cannot be written is a failure (a non-zero exit code).
  velmora::testing::FileSizeLimit nothingFits(1024);
  store->setString(QStringLiteral("more notes"), QString(1 << 20, QLatin1Char('y')));
  EXPECT_FALSE(f.close());
}
