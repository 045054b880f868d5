#include "core/store/key_value_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
