/*
 * Exercises KeyValueStore on SQLite files in temporary folders, often by writing through one store
 * and reading the same path through a second one. Setters change memory at once and the file
 * later; flush() forces the write and returns whether it worked, and destroying the store writes
 * what is left. Where the file cannot be read or written, values must stay usable in memory, with
 * a reason reported. Changes then reach a disk through setAside(), retry() or saveCopy(), which
 * finish later, so the tests wait for them.
 */
#include "core/store/key_value_store.h"
#include "support/await.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <functional>

using velmora::KeyValueStore;

TEST(KeyValueStore, KeepsEveryKindAcrossARestart) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  {
    // No flush() is called here: the end of this scope destroys the store, and that alone has to
    // bring the pending changes to the file before the next store opens it.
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
  // The number needs more than 32 bits, so a narrowing on the way to the file and back would show.
  EXPECT_EQ(again.getInt("i"), 1234567890123);
  EXPECT_EQ(again.getDouble("r"), 1.5);
  EXPECT_EQ(again.getString("big"), "[1,2,3]");
  EXPECT_FALSE(again.contains("gone"));
  // A key read as another kind gives nothing.
  EXPECT_FALSE(again.getInt("t").has_value());
  EXPECT_FALSE(again.getString("i").has_value());
  // Five keys were set and "gone" was removed again, which leaves t, i, r and big.
  EXPECT_EQ(again.keys().size(), 4);
}

TEST(KeyValueStore, CoalescesRepeatedWritesAndFlushes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  KeyValueStore store(path);
  for (int i = 0; i < 1000; ++i) store.setInt("n", i);
  // flush() returns only after the write, so the second store can open the same path while the
  // first is still open and find the last value, 999.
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
  // 200 values of 1000 characters each give roughly 200 kB.
  for (int i = 0; i < 200; ++i)
    store.setString(QStringLiteral("k%1").arg(i), QString(1000, QChar('a' + i % 26)));
  ASSERT_TRUE(store.flush());
}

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
    // SQLite can restore pages from a leftover write-ahead log, so it goes first and the damage
    // below is all the store finds.
    QFile::remove(path + "-wal");
    QFile file(path);
    // ReadWrite keeps the content and starts at position 0, so the zeroed and random cases
    // overwrite the file in place and keep its length. WriteOnly would empty it first, and
    // f.size() would be 0.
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
    QTest::qWait(50);                  // the damaged file is never written to
    EXPECT_TRUE(store.hasUnsavedChanges()) << c.name;
    EXPECT_FALSE(store.flush()) << c.name;

    // The spy has to exist before setAside(), whose result arrives as a signal: first the path the
    // file was kept under, then an error text that is empty on success.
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
    // WriteOnly empties whatever the previous round left at this path, so each round begins with a
    // file that is no database.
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
  // The rounds follow each other closely, so a name built from a coarse time alone could repeat
  // and the second file would replace the first.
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
  // The limit is what the database and its log take up already, so the 1,048,576 characters below
  // cannot fit.
  velmora::testing::FileSizeLimit limit(QFileInfo(path).size() + QFileInfo(path + "-wal").size());
  store.setString("big", QString(1 << 20, 'x'));  // more than the disk takes now
  store.setString("small", "after");
  ASSERT_TRUE(failed.wait(5000));
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_FALSE(store.writeError().isEmpty());
  // One signal for the change into the failed state. The failed flush() below adds none, since the
  // count is 2 only after the retry has worked.
  EXPECT_EQ(state.count(), 1);
  EXPECT_EQ(store.getString("small"), "after");  // memory keeps every change
  EXPECT_FALSE(store.flush());                   // still cannot be written

  limit.lift();
  // retry() returns before the write is done, so the test runs the event loop until no change is
  // pending.
  store.retry();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !store.hasUnsavedChanges(); }, 5000));
  EXPECT_EQ(state.count(), 2);
  ASSERT_TRUE(store.flush());
  KeyValueStore reader(path);
  EXPECT_EQ(reader.getString("small"), "after");
  EXPECT_EQ(reader.getString("big")->size(), 1 << 20);
}

namespace {

// Runs the body with the rights of an unprivileged user, as a user without write rights meets a
// read-only file or folder; the root user would write to them anyway. Every thread of the process
// takes the user on; the body must end before the store's threads do anything else.
void asUnprivilegedUser(const std::function<void()>& body) {
  if (::getuid() != 0) {
    body();
    return;
  }
  const uid_t nobody = 65534;
  // The saved ids stay 0, which is what allows the way back below. The group changes first,
  // because after giving up the root user the process could no longer set it.
  ASSERT_EQ(::setresgid(nobody, nobody, 0), 0);
  ASSERT_EQ(::setresuid(nobody, nobody, 0), 0);
  body();
  ASSERT_EQ(::setresuid(0, 0, 0), 0);
  ASSERT_EQ(::setresgid(0, 0, 0), 0);
}

QStringList journals(const QString& path) {
  QStringList found;
  for (const char* suffix : {"-wal", "-shm"})
    if (QFileInfo::exists(path + suffix)) found.append(path + suffix);
  return found;
}

}  // namespace

TEST(KeyValueStore, AFileThatCannotBeWrittenIsReadAndSaysSoBeforeAnyChange) {
  struct Case {
    const char* name;
    QFile::Permissions file;
    QFile::Permissions folder;
    const char* reason;
  };
  // Under root the files belong to root, so the unprivileged user is judged by the Other bits.
  // These let it list and enter the folder but not create files there, which SQLite needs for its
  // journals.
  const auto all =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
  const Case cases[] = {
      {"read-only file", QFile::ReadOwner | QFile::ReadOther, all | QFile::WriteOther,
       "the file is read-only"},
      {"read-only folder", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther, all,
       "its folder is read-only"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite3");
    {
      KeyValueStore store(path);
      store.setString("project", "Anlage Nord");
      ASSERT_TRUE(store.flush());
    }
    ASSERT_TRUE(journals(path).isEmpty());
    QFile::setPermissions(path, c.file);
    QFile::setPermissions(dir.path(), c.folder);
    asUnprivilegedUser([&] {
      KeyValueStore store(path);
      EXPECT_TRUE(store.openError().isEmpty()) << store.openError().toStdString();
      EXPECT_EQ(store.getString("project"), "Anlage Nord");
      EXPECT_EQ(store.writeError(), c.reason);
      // The content is readable, so there is nothing to set aside, unlike with the empty file in
      // the next test.
      EXPECT_FALSE(store.canSetAside());
      store.setString("project", "Anlage Süd");
      EXPECT_FALSE(store.flush());
      EXPECT_EQ(store.unsavedChangeCount(), 1);
      EXPECT_EQ(store.getString("project"), "Anlage Süd");
    });
    // Nothing was written, and no journal with the file's rights is left to block the next start.
    EXPECT_TRUE(journals(path).isEmpty()) << journals(path).join(' ').toStdString();
    QFile::setPermissions(dir.path(), all | QFile::WriteOther);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(KeyValueStore(path).getString("project"), "Anlage Nord");
  }
}

TEST(KeyValueStore, AnEmptyFileIsNamedAndNotTakenForANewProject) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  // Opening for writing creates the file with 0 bytes, and the temporary QFile closes it again.
  // SQLite takes such a file for a valid new database, so the store has to notice the size itself.
  QFile(path).open(QIODevice::WriteOnly);
  KeyValueStore store(path);
  EXPECT_EQ(store.openError(), "the project file is empty");
  EXPECT_TRUE(store.canSetAside());
  store.setString("project", "Anlage Nord");
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_EQ(store.unsavedChangeCount(), 1);
}

TEST(KeyValueStore, ACopyHoldsEverythingInMemoryAndTheStoreGoesOnWithItsOwnFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.sqlite3");
  QFile(path).open(QIODevice::WriteOnly);  // cannot be read: every change waits in memory
  KeyValueStore store(path);
  store.setString("project", "Anlage Nord");
  store.setInt("count", 7);
  store.setDeferredString("list", [] { return QStringLiteral("[1,2]"); });
  const QString copy = dir.filePath("rescued.sqlite3");
  QFile(copy).open(QIODevice::WriteOnly);  // an older file there is replaced
  EXPECT_EQ(velmora::testing::await(store.saveCopy(copy)), "");
  EXPECT_EQ(velmora::testing::await(store.saveCopy(path)), "it is the project file itself");
  EXPECT_EQ(store.filePath(), path);
  // A copy does not count as saving: the three keys set above still wait for the store's own file.
  EXPECT_EQ(store.unsavedChangeCount(), 3);
  EXPECT_FALSE(QFileInfo::exists(copy + ".partial"));
  KeyValueStore reader(copy);
  EXPECT_TRUE(reader.lastError().isEmpty()) << reader.lastError().toStdString();
  EXPECT_EQ(reader.getString("project"), "Anlage Nord");
  EXPECT_EQ(reader.getInt("count"), 7);
  EXPECT_EQ(reader.getString("list"), "[1,2]");
}
