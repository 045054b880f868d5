// The window says when the project is not being saved, and why, until it is saved again.

#include "ui/frame/store_alert.h"
#include "core/store/key_value_store.h"
#include "support/app_fixture.h"
#include "support/file_size_limit.h"
#include "ui/screens/login/login_screen.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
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
  const QStringList kept = QDir(QFileInfo(f.storePath()).path())
                               .entryList({QStringLiteral("store.sqlite3.damaged-*")}, QDir::Files);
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
    EXPECT_TRUE(alert->text().contains(KeyValueStore::reasonText(store->writeError())))
        << alert->text().toStdString();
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

TEST(StoreAlert, AnEmptyProjectFileIsNamedAndClosingWithUnsavedChangesAsksFirst) {
  AppFixture f;
  f.restart([](const QString& path) {
    for (const char* journal : {"-wal", "-shm"}) QFile::remove(path + journal);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  });
  f.window()->show();
  auto* alert = f.window()->findChild<StoreAlert*>();
  ASSERT_TRUE(alert);
  WAIT_TRUE(alert->text().contains(QStringLiteral("die Projektdatei ist leer")));
  EXPECT_TRUE(action(alert)->isVisibleTo(alert));  // the folder takes a new file: keeping aside works
  EXPECT_TRUE(alert->findChild<QPushButton*>(QStringLiteral("storeAlertSaveAs"))->isVisibleTo(alert));

  // The accounts of this start wait in memory: closing asks, and Cancel keeps the window.
  const int unsaved = f.ctx()->store->unsavedChangeCount();
  ASSERT_GT(unsaved, 0);
  EXPECT_FALSE(f.window()->close());
  QMessageBox* box = nullptr;
  WAIT_TRUE((box = f.window()->findChild<QMessageBox*>(QStringLiteral("unsavedChanges"))) != nullptr);
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("%1 Änderung").arg(unsaved)))
      << box->text().toStdString();
  EXPECT_TRUE(box->informativeText().contains(QStringLiteral("die Projektdatei ist leer")));
  box->button(QMessageBox::Cancel)->click();
  EXPECT_TRUE(f.window()->isVisible());

  EXPECT_FALSE(f.window()->close());
  WAIT_TRUE((box = f.window()->findChild<QMessageBox*>(QStringLiteral("unsavedChanges"))) != nullptr);
  for (QAbstractButton* button : box->buttons())
    if (button->text() == QStringLiteral("Trotzdem beenden")) button->click();
  WAIT_TRUE(!f.window()->isVisible());
}
