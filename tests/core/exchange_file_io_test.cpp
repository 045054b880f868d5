/*
 * Exercises saving and sharing of exported files inside throwaway home and temp folders. Saving
 * tries the downloads folder, falls back to the documents folder, and reports the path that was
 * used. Sharing writes into the temp folder and then starts a program through a launcher, replaced
 * here by two recording functions. Environment variables steer where files land, so the fixture
 * sets them before each test and restores them afterwards.
 */
#include "core/exchange/file_io.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/exchange/file_stamp.h"
#include "core/exchange/share_helper.h"

using velmora::FileIo;
using velmora::ShareHelper;
using velmora::ShareLauncher;

namespace {

// The marker text keeps a file that cannot be opened from passing as an empty one.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A home folder of the test's own, so nothing lands in the real user's folders.
class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stored in the order of kVariables, because TearDown pairs names and values by index. This
    // must come before the first qputenv, or the test's own values would be saved.
    for (const char* name : kVariables) m_saved.append(qgetenv(name));
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("TMPDIR", m_temp.path().toUtf8());
    qunsetenv("USERPROFILE");
    qunsetenv("XDG_CONFIG_HOME");  // the documents folder becomes {HOME}/Documents
  }
  void TearDown() override {
    // The bound has to match the length of kVariables. A null entry stands for a variable that was
    // not set, so it is removed again and not set to an empty text.
    for (int i = 0; i < 4; ++i) {
      if (m_saved[i].isNull())
        qunsetenv(kVariables[i]);
      else
        qputenv(kVariables[i], m_saved[i]);
    }
  }
  QString home(const QString& sub) const { return QDir(m_home.path()).filePath(sub); }

  static constexpr const char* kVariables[] = {"HOME", "TMPDIR", "USERPROFILE", "XDG_CONFIG_HOME"};
  QTemporaryDir m_home;
  QTemporaryDir m_temp;
  QList<QByteArray> m_saved;
};

}  // namespace

TEST_F(FileIoTest, SavesIntoDownloadsAndReplacesAnOlderFile) {
  QDir().mkpath(home("Downloads"));
  // Leaves an older file in place, so the second save has to replace it under the same name.
  ASSERT_TRUE(FileIo::saveBytes("export.xlsx", "old").result().ok());
  const auto result = FileIo::saveBytes("export.xlsx", "new").result();
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.path, home("Downloads/export.xlsx"));
  EXPECT_EQ(contentOf(result.path), "new");
  EXPECT_FALSE(QFileInfo::exists(home("Documents/export.xlsx")));
}

TEST_F(FileIoTest, TakesUserProfileWhenHomeIsNotSet) {
  // Swaps the roles SetUp gave the two variables, while the folder itself stays the same.
  qunsetenv("HOME");
  qputenv("USERPROFILE", m_home.path().toUtf8());
  QDir().mkpath(home("Downloads"));
  const auto result = FileIo::saveText("a.csv", "x").result();
  EXPECT_EQ(result.path, home("Downloads/a.csv")) << result.error.toStdString();
}

TEST_F(FileIoTest, FallsBackToTheDocumentsFolder) {
  // No downloads folder: the documents folder is made and used.
  const auto withoutDownloads = FileIo::saveText("Log_1.csv", "Grün").result();
  ASSERT_TRUE(withoutDownloads.ok()) << withoutDownloads.error.toStdString();
  EXPECT_EQ(withoutDownloads.path, home("Documents/Log_1.csv"));
  EXPECT_EQ(contentOf(withoutDownloads.path), "Gr\xC3\xBCn") << "UTF-8 without byte order mark";

  // A downloads folder the file cannot be written into (a folder already has its name).
  QDir().mkpath(home("Downloads/blocked.csv"));
  // The failed first attempt must not show in the result: it is a success, and its path names the
  // folder that worked.
  const auto blocked = FileIo::saveText("blocked.csv", "x").result();
  ASSERT_TRUE(blocked.ok()) << blocked.error.toStdString();
  EXPECT_EQ(blocked.path, home("Documents/blocked.csv"));
}

TEST_F(FileIoTest, ReportsAFailureInTheDocumentsFolder) {
  // There is no downloads folder either, so both targets fail and the error has to name the last
  // one tried.
  QFile(home("Documents")).open(QIODevice::WriteOnly);  // a file where the folder should be
  const auto result = FileIo::saveBytes("x.pdf", "x").result();
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.path.isEmpty());
  EXPECT_TRUE(result.error.contains("Documents")) << result.error.toStdString();
}

TEST_F(FileIoTest, SharesThroughTheMailProgramElseTheFileManager) {
  struct Call {
    QString program;
    QStringList arguments;
  };
  auto calls = std::make_shared<QList<Call>>();
  // Builds a launcher whose lookup knows only the installed names and whose start function records
  // the call and reports success, so no real program runs. The list is captured by value because
  // the parameter is gone once this returns.
  auto launcher = [calls](QStringList installed) {
    return ShareLauncher{[installed](const QString& program) {
                           return installed.contains(program) ? "/usr/bin/" + program : QString();
                         },
                         [calls](const QString& program, const QStringList& arguments) {
                           calls->append({program, arguments});
                           return true;
                         }};
  };
  const QString file = QDir(m_temp.path()).filePath("Stoerungen_2026-03-01.csv");

  // With both programs installed, only the mail program may be started.
  auto result = ShareHelper(launcher({"xdg-email", "xdg-open"}))
                    .shareText("Stoerungen_2026-03-01.csv", "ä", "Störungen")
                    .result();
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.path, file);
  EXPECT_EQ(contentOf(file), "\xC3\xA4");
  ASSERT_EQ(calls->size(), 1);
  EXPECT_EQ(calls->at(0).program, "/usr/bin/xdg-email");
  EXPECT_EQ(calls->at(0).arguments, (QStringList{"--utf8", "--subject", "Störungen", "--attach", file}));

  calls->clear();
  // Reuses the file name, so the earlier shared copy must be overwritten. The file manager is
  // given the folder, not the file, which xdg-open would open in its own program.
  result = ShareHelper(launcher({"xdg-open"}))
               .shareBytes("Stoerungen_2026-03-01.csv", "new", "Störungen")
               .result();
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(contentOf(file), "new");
  ASSERT_EQ(calls->size(), 1);
  EXPECT_EQ(calls->at(0).program, "/usr/bin/xdg-open");
  EXPECT_EQ(calls->at(0).arguments, QStringList{m_temp.path()});

  calls->clear();
  // With neither program there is an error and no start, yet the written file stays on disk.
  result = ShareHelper(launcher({})).shareBytes("IOs.pdf", "%PDF", "I/Os").result();
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(calls->isEmpty());
  EXPECT_TRUE(QFileInfo::exists(QDir(m_temp.path()).filePath("IOs.pdf")));
}

TEST(FileStamp, FormsTheThreeStampsFromLocalTime) {
  // Without a zone this is local time, so the expected digits do not depend on the machine's
  // offset.
  const QDateTime at(QDate(2026, 3, 1), QTime(14, 5, 9));
  EXPECT_EQ(velmora::fileStamp(at), "20260301_140509");
  EXPECT_EQ(velmora::dateTimeStamp(at), "2026-03-01T14-05-09");
  EXPECT_EQ(velmora::dateStamp(at), "2026-03-01");
  // The same instant with another clock reading wherever local time differs from UTC.
  EXPECT_EQ(velmora::fileStamp(at.toUTC()), "20260301_140509") << "a UTC time is shown in local time";
  EXPECT_TRUE(QRegularExpression("^\\d{8}_\\d{6}$").match(velmora::fileStamp()).hasMatch());
}
