#include "core/store/key_value_store.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <functional>

using velmora::KeyValueStore;

TEST(KeyValueStore, KeepsEveryKindAcrossARestart) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.lastError().isEmpty()) << store.lastError().toStdString();
    store.setString("t", "text ä");
    store.setInt("i", 1234567890123);
    store.setDouble("r", 1.5);
    store.setString("gone", "x");
    store.remove("gone");
    store.setDeferredString("big", [] { return QStringLiteral("[1,2,3]"); });
    // Memory is updated at once.
    EXPECT_EQ(store.getString("t"), "text ä");
    EXPECT_EQ(store.getString("big"), "[1,2,3]");
  }
  KeyValueStore again(path);
  EXPECT_EQ(again.getString("t"), "text ä");
  EXPECT_EQ(again.getUtf8("t"), QByteArray("text \xc3\xa4"));
  EXPECT_EQ(again.getInt("i"), 1234567890123);
  EXPECT_EQ(again.getDouble("r"), 1.5);
  EXPECT_EQ(again.getString("big"), "[1,2,3]");
  EXPECT_FALSE(again.contains("gone"));
  // A key read as another kind gives nothing.
  EXPECT_FALSE(again.getInt("t").has_value());
  EXPECT_FALSE(again.getString("i").has_value());
  EXPECT_EQ(again.keys().size(), 4);
}

TEST(KeyValueStore, CoalescesRepeatedWritesAndFlushes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  KeyValueStore store(path);
  for (int i = 0; i < 1000; ++i) store.setInt("n", i);
  store.flush();
  KeyValueStore reader(path);
  EXPECT_EQ(reader.getInt("n"), 999);
}

TEST(KeyValueStore, UnopenableFileKeepsWorkingInMemory) {
  QTemporaryDir dir;
  // A folder where the file should be cannot be opened as a database.
  QDir(dir.path()).mkpath("store.sqlite3/inner");
  KeyValueStore store(dir.filePath("store.sqlite3"));
  EXPECT_FALSE(store.lastError().isEmpty());
  store.setString("k", "v");
  EXPECT_EQ(store.getString("k"), "v");
}

namespace {

// A store file with enough keys to span many pages.
void writeProject(const QString& path) {
  KeyValueStore store(path);
  for (int i = 0; i < 200; ++i)
    store.setString(QStringLiteral("k%1").arg(i), QString(1000, QChar('a' + i % 26)));
  ASSERT_TRUE(store.flush());
}

// The soft limit on the size of files this process writes; writing beyond it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { lift(); }
  void lift() { setrlimit(RLIMIT_FSIZE, &m_old); }

 private:
  rlimit m_old{};
};

}  // namespace

TEST(KeyValueStore, ADamagedFileIsNamedStartsEmptyAndIsKeptAsideForANewOne) {
  struct Case {
    const char* name;
    std::function<void(QFile&)> damage;
  };
  const Case cases[] = {
      {"truncated", [](QFile& f) { f.resize(f.size() / 3); }},
      {"zeroed", [](QFile& f) { f.write(QByteArray(int(f.size()), '\0')); }},
      {"random",
       [](QFile& f) {
         QByteArray noise(int(f.size()), Qt::Uninitialized);
         for (char& c : noise) c = char(std::rand());
         f.write(noise);
       }},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite3");
    writeProject(path);
    QFile::remove(path + "-wal");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    c.damage(file);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray damaged = file.readAll();
    file.close();

    KeyValueStore store(path);
    EXPECT_FALSE(store.openError().isEmpty()) << c.name;
    EXPECT_FALSE(store.contains("k0")) << c.name;
    store.setString("after", "kept");  // made while the file was damaged

    QSignalSpy done(&store, &KeyValueStore::setAsideDone);
    store.setAside();
    ASSERT_TRUE(done.wait(5000)) << c.name;
    const QString keptAs = done.at(0).at(0).toString();
    EXPECT_TRUE(done.at(0).at(1).toString().isEmpty()) << c.name << done.at(0).at(1).toString().toStdString();
    EXPECT_TRUE(keptAs.startsWith(path + ".damaged-")) << c.name;
    EXPECT_TRUE(store.openError().isEmpty()) << c.name;
    QFile kept(keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
    EXPECT_EQ(kept.readAll(), damaged) << c.name;  // the damaged file as it was

    store.setString("later", "too");
    ASSERT_TRUE(store.flush());
    KeyValueStore fresh(path);
    EXPECT_TRUE(fresh.openError().isEmpty()) << c.name;
    EXPECT_EQ(fresh.getString("after"), "kept") << c.name;
    EXPECT_EQ(fresh.getString("later"), "too") << c.name;
  }
}

TEST(KeyValueStore, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  QStringList names;
  for (int round = 0; round < 2; ++round) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("not a database, round ") + QByteArray::number(round));
    file.close();
    KeyValueStore store(path);
    ASSERT_FALSE(store.openError().isEmpty());
    QSignalSpy done(&store, &KeyValueStore::setAsideDone);
    store.setAside();
    ASSERT_TRUE(done.wait(5000));
    names.append(done.at(0).at(0).toString());
  }
  EXPECT_NE(names[0], names[1]);
  for (int round = 0; round < 2; ++round) {
    QFile kept(names[round]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a database, round ") + QByteArray::number(round));
  }
}

TEST(KeyValueStore, AFailedWriteKeepsTheChangesSaysWhyAndSucceedsOnRetry) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  KeyValueStore store(path);
  store.setString("small", "before");
  ASSERT_TRUE(store.flush());

  QSignalSpy failed(&store, &KeyValueStore::writeFailed);
  QSignalSpy state(&store, &KeyValueStore::stateChanged);
  FileSizeLimit limit(QFileInfo(path).size() + QFileInfo(path + "-wal").size());
  store.setString("big", QString(1 << 20, 'x'));  // more than the disk takes now
  store.setString("small", "after");
  ASSERT_TRUE(failed.wait(5000));
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_FALSE(store.writeError().isEmpty());
  EXPECT_EQ(state.count(), 1);
  EXPECT_EQ(store.getString("small"), "after");  // memory keeps every change
  EXPECT_FALSE(store.flush());                   // still cannot be written

  limit.lift();
  store.retry();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !store.hasUnsavedChanges(); }, 5000));
  EXPECT_EQ(state.count(), 2);
  ASSERT_TRUE(store.flush());
  KeyValueStore reader(path);
  EXPECT_EQ(reader.getString("small"), "after");
  EXPECT_EQ(reader.getString("big")->size(), 1 << 20);
}
