/*
 * Tests the action log against a real store file in a temporary directory. The fixture tests write
 * entries, call start() to open the file again and check what comes back, newest entry first. The
 * JSON form of a single entry is tested without a store. Each start() destroys the former logger,
 * so a reference taken earlier must not be used after it.
 */
#include "core/audit/action_logger.h"

#include "core/store/key_value_store.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace velmora;

namespace {

class ActionLoggerTest : public ::testing::Test {
 protected:
  // Opens the store file again, as a restart does, and loads a logger over it.
  ActionLogger& start() {
    // The new store opens the file before the assignment below destroys the old one, so the flush
    // cannot be left to the old store's destructor. The logger goes first because it was built on
    // a raw pointer to that store.
    if (store) store->flush();
    logger.reset();
    store = std::make_unique<KeyValueStore>(dir.filePath("store.sqlite3"));
    logger = std::make_unique<ActionLogger>(store.get());
    logger->load();
    velmora::testing::awaitLoaded(*logger);
    return *logger;
  }

  // Members are destroyed in reverse order: the logger, then the store, then the directory with
  // the file in it.
  QTemporaryDir dir;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<ActionLogger> logger;
};

}  // namespace

TEST_F(ActionLoggerTest, KeepsTheNewestTwoThousandAcrossARestart) {
  ActionLogger& log = start();
  // Counting from 0 to 2000 makes 2001 entries, one more than the log keeps, so a0 drops out and
  // a1 becomes the oldest.
  for (int i = 0; i <= 2000; ++i) log.log(std::nullopt, QStringLiteral("a%1").arg(i));
  ASSERT_EQ(log.entries().size(), 2000);
  EXPECT_EQ(log.entries().first().action, "a2000");
  EXPECT_EQ(log.entries().last().action, "a1");

  const auto entries = start().entries();
  ASSERT_EQ(entries.size(), 2000);
  EXPECT_EQ(entries.first().action, "a2000");
  EXPECT_EQ(entries.last().action, "a1");
}

TEST_F(ActionLoggerTest, RecordsUserRoleAndTime) {
  ActionLogger& log = start();
  log.log(std::nullopt, "login_failed", "ERIKA");
  log.log(AppUser{"Erika", UserRole::technician}, "io_write", "M1 = 1 → Q1");
  log.log(AppUser{"admin", UserRole::programmer}, "logout");

  const auto entries = start().entries();
  ASSERT_EQ(entries.size(), 3);
  // The rows run against the order of the calls, as the newest entry comes first. An entry without
  // a user gets a dash for both name and role.
  const struct {
    const char *user, *role, *action, *detail;
  } expected[] = {{"admin", "Programmer", "logout", ""},
                  {"Erika", "Technician", "io_write", "M1 = 1 → Q1"},
                  {"—", "—", "login_failed", "ERIKA"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].user, expected[i].user);
    EXPECT_EQ(entries[i].role, expected[i].role);
    EXPECT_EQ(entries[i].action, expected[i].action);
    EXPECT_EQ(entries[i].detail, expected[i].detail);
    EXPECT_LE(qAbs(entries[i].time.secsTo(QDateTime::currentDateTime())), 60);
  }
  const auto json = entries[0].toJson();
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}$)")
                  .match(QString::fromStdString(json["t"].get<std::string>()))
                  .hasMatch());
}

TEST(ActionEntry, ReadsTimesToTheMicrosecond) {
  // The fraction is padded or cut to six digits: .5 becomes .500000, and .1234567 loses its last
  // digit, where rounding would give .123457.
  const struct {
    const char *stored, *written;
  } cases[] = {{"2025-03-01T14:05:09.123456", "2025-03-01T14:05:09.123456"},
               {"2025-03-01T14:05:09.5", "2025-03-01T14:05:09.500000"},
               {"2025-03-01T14:05:09", "2025-03-01T14:05:09.000000"},
               {"2025-03-01T14:05:09.1234567", "2025-03-01T14:05:09.123456"}};
  for (const auto& c : cases) {
    nlohmann::ordered_json json = {{"t", c.stored}, {"u", "admin"}};
    EXPECT_EQ(ActionEntry::fromJson(json).toJson()["t"], c.written) << c.stored;
  }
  // Absent fields read as empty texts and are still written, in the order t, u, r, a, d.
  EXPECT_EQ(ActionEntry::fromJson({{"t", "2025-03-01T14:05:09"}}).toJson().dump(),
            R"({"t":"2025-03-01T14:05:09.000000","u":"","r":"","a":"","d":""})");

  // A missing or unparseable time reads as the time of loading.
  for (const char* text : {"gestern", "2025-13-01T14:05:09", ""}) {
    // Clock readings before and after the call enclose the time it may take, so no tolerance is
    // needed.
    const QDateTime before = QDateTime::currentDateTime();
    const ActionEntry entry = ActionEntry::fromJson({{"t", text}, {"a", "login"}});
    EXPECT_GE(entry.time, before) << text;
    EXPECT_LE(entry.time, QDateTime::currentDateTime()) << text;
    EXPECT_EQ(entry.action, "login");
  }
  // A value of the wrong type throws, unlike a text that is merely no valid time.
  EXPECT_THROW(ActionEntry::fromJson({{"u", 5}}), std::runtime_error);
  EXPECT_THROW(ActionEntry::fromJson({{"t", 5}}), std::runtime_error);
}

TEST_F(ActionLoggerTest, ClearRemovesTheStoredLog) {
  ActionLogger& log = start();
  log.log(std::nullopt, "connect", "127.0.0.1:0");
  log.clear();
  EXPECT_TRUE(log.entries().isEmpty());
  // Clearing removes the key instead of storing an empty list, and the load after the restart must
  // not create it again.
  EXPECT_FALSE(store->contains("action_log"));
  EXPECT_TRUE(start().entries().isEmpty());
  EXPECT_FALSE(store->contains("action_log"));
}

TEST_F(ActionLoggerTest, UnreadableLogIsKeptUntilTheNextWrite) {
  start();
  // The text breaks off inside the second entry; the complete first one is not rescued either.
  const QString broken = R"([{"t":"2025-03-01T14:05:09","u":"admin"},{"u":)";
  store->setString("action_log", broken);
  ActionLogger& log = start();
  EXPECT_TRUE(log.entries().isEmpty());
  EXPECT_EQ(log.unreadableKeys(), QStringList{"action_log"});
  // A second load shows that the first neither repaired nor replaced the text.
  ActionLogger& again = start();
  EXPECT_EQ(again.unreadableKeys(), QStringList{"action_log"});
  EXPECT_EQ(store->getString("action_log"), broken);

  // The first write replaces the broken text, so the key is no longer reported and only the new
  // entry remains.
  logger->log(std::nullopt, "connect");
  EXPECT_TRUE(logger->unreadableKeys().isEmpty());
  const auto entries = start().entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].action, "connect");
  EXPECT_TRUE(logger->unreadableKeys().isEmpty());
}

TEST_F(ActionLoggerTest, EntriesLoggedBeforeTheStoredLogIsInStayOnTop) {
  start().log(std::nullopt, "connect");
  store->flush();
  logger = std::make_unique<ActionLogger>(store.get());
  logger->load();
  logger->log(std::nullopt, "login");  // a sign-in while the stored log is still being read
  // A count of 1 proves that the stored entry has not arrived yet, so the merge really happens in
  // the wait below.
  ASSERT_EQ(logger->entries().size(), 1);
  velmora::testing::awaitLoaded(*logger);
  const auto entries = logger->entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].action, "login");
  EXPECT_EQ(entries[1].action, "connect");
  // The merged list must have reached the store as well, not just the memory.
  EXPECT_EQ(start().entries().size(), 2);
}
