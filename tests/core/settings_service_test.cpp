/*
 * Checks that settings and project lists reach the store file and come back from it, and that each
 * change is announced by the right object. A test writes through the setters or the lists, then
 * calls open(), which ends the service and loads a new one on the same file, as a restart would.
 * The lists arrive some time after load(), so nothing may be read from them before the wait in
 * open() is over. Some tests also read or plant raw text in the store, which separates what is
 * stored from what is in memory.
 */
#include "core/store/settings_service.h"
#include "core/model/ids.h"
#include "core/store/key_value_store.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace velmora;

namespace {

// A settings service on a store file that survives restarts of the service.
class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override { open(); }

  void open() {
    // The service holds a plain pointer to the store, so it has to go first.
    settings.reset();
    // Closed before the next line opens the same file. Assigning alone would build the new store
    // while the old one still had the file open.
    store.reset();
    store = std::make_unique<KeyValueStore>(dir.filePath(QStringLiteral("store.sqlite3")));
    settings = std::make_unique<SettingsService>(store.get());
    settings->load();
    // load() only starts the reading of the lists; they are complete once this returns.
    velmora::testing::awaitLoaded(*settings);
  }

  // Sets just ip and slot. Everything else keeps its default, so comparing with a target() also
  // checks the port and the other fields.
  static PlcConfig target(const QString& ip, qint64 slot) {
    PlcConfig config;
    config.ip = ip;
    config.slot = slot;
    return config;
  }

  // A fresh id per point lets setIoMarked() pick out a single one.
  static IoPoint io(const QString& label) {
    IoPoint point(newId(QStringLiteral("io_")), IoKind::digitalOut);
    point.label = label;
    return point;
  }

  // The order of these members matters: they are destroyed from the bottom up, so the service goes
  // before its store and the store before the directory with its file.
  QTemporaryDir dir;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<SettingsService> settings;
};

}  // namespace

TEST_F(SettingsFixture, NewInstallationStartsWithTheDefaults) {
  EXPECT_EQ(settings->locale(), QStringLiteral("de"));
  ASSERT_EQ(settings->modeTags().size(), 1);
  EXPECT_EQ(settings->modeTags()[0].label, QStringLiteral("Steuerung 1"));
  EXPECT_EQ(settings->modeTags()[0].tag, QStringLiteral("DIOTZ03.LA100.AN001.WDCE"));
  EXPECT_EQ(settings->config(), target(QStringLiteral("192.168.1.10"), 0));
  EXPECT_EQ(settings->config().port, 44818);
  EXPECT_EQ(settings->uiScale(), 1.0);
  EXPECT_EQ(settings->hmiPollMs(), 500);
  EXPECT_EQ(settings->autoSyncMs(), 250);
  // The default selector lives in memory only until the mode list changes.
  EXPECT_FALSE(store->contains(QStringLiteral("mode_tags")));
}

TEST_F(SettingsFixture, EveryValueSurvivesARestart) {
  // The values below differ from the defaults of a new installation, so a lost write cannot go
  // unnoticed.
  settings->setLocale(QStringLiteral("en"));
  settings->setUiScale(1.3);
  settings->setHmiPollMs(200);
  // 0 is a valid value and must come back as 0, not as the default 250.
  settings->setAutoSyncMs(0);
  settings->setProjectName(QStringLiteral("  Anlage 3  "));
  settings->setControlTag(QStringLiteral(" Start "));
  settings->setClockTag(QStringLiteral("Clock"));
  settings->setConfig(target(QStringLiteral("10.0.0.5"), 3));
  settings->setTagDescription(QStringLiteral("Pump1.Run"), QStringLiteral(" Pumpe läuft "));
  settings->ioPoints().add(io(QStringLiteral("Q1")));
  Fault fault;
  fault.id = QStringLiteral("f_1");
  fault.label = QStringLiteral("Motorschutz");
  settings->faults().add(fault);
  settings->setFaultMarked(fault.id, true);
  // The blanks are removed when the name is set, so memory holds the trimmed text before any
  // restart.
  EXPECT_EQ(settings->projectName(), QStringLiteral("Anlage 3"));

  open();
  EXPECT_EQ(settings->locale(), QStringLiteral("en"));
  EXPECT_EQ(settings->uiScale(), 1.3);
  EXPECT_EQ(settings->hmiPollMs(), 200);
  EXPECT_EQ(settings->autoSyncMs(), 0);
  EXPECT_EQ(settings->projectName(), QStringLiteral("Anlage 3"));
  EXPECT_EQ(settings->controlTag(), QStringLiteral("Start"));
  EXPECT_EQ(settings->clockTag(), QStringLiteral("Clock"));
  EXPECT_EQ(settings->config(), target(QStringLiteral("10.0.0.5"), 3));
  EXPECT_EQ(settings->tagDescription(QStringLiteral("Pump1.Run")), QStringLiteral("Pumpe läuft"));
  EXPECT_EQ(settings->tagDescription(QStringLiteral("unknown")), QString());
  ASSERT_EQ(settings->ioPoints().size(), 1);
  EXPECT_EQ(settings->ioPoints()[0].label, QStringLiteral("Q1"));
  ASSERT_EQ(settings->faults().size(), 1);
  // The mark was set by id after the fault had been added, so it has to be written as a second
  // change of the list.
  EXPECT_TRUE(settings->faults()[0].marked);
}

TEST_F(SettingsFixture, HistoryKeepsTheTwentyMostRecentControllers) {
  // One more than the history holds. The newest goes to the front, so 21 is first and 1 falls out
  // at the end.
  for (int i = 1; i <= 21; ++i) settings->markConnected(target(QStringLiteral("10.0.0.%1").arg(i), 0));
  ASSERT_EQ(settings->history().size(), 20);
  EXPECT_EQ(settings->history().first().ip, QStringLiteral("10.0.0.21"));
  EXPECT_EQ(settings->history().last().ip, QStringLiteral("10.0.0.2"));  // the first one dropped

  // Still in the history, so this moves the entry to the front instead of adding one, and the size
  // stays 20.
  const HistoryEntry again = settings->markConnected(target(QStringLiteral("10.0.0.5"), 0));
  EXPECT_TRUE(again.lastConnected.has_value());
  EXPECT_EQ(settings->history().size(), 20);
  EXPECT_EQ(settings->history().first().ip, QStringLiteral("10.0.0.5"));
  // Same ip on another slot is another controller.
  settings->markConnected(target(QStringLiteral("10.0.0.5"), 1));
  // The new slot goes in front of the old entry, which stays: ip and slot together name a
  // controller.
  EXPECT_EQ(settings->history()[0].slot, 1);
  EXPECT_EQ(settings->history()[1].slot, 0);
}

TEST_F(SettingsFixture, ConnectionDurationAddsOnlyToAKnownControllerAndPositiveTime) {
  settings->markConnected(target(QStringLiteral("10.0.0.1"), 0));
  store->flush();
  // The stored text is kept for comparison, as the spy alone would miss a write made without a
  // signal.
  const QString before = *store->getString(QStringLiteral("history"));
  QSignalSpy spy(&settings->history(), &ProjectListBase::changed);
  // The first controller is not in the history and the second call adds no time. Neither may add
  // an entry, write or signal.
  settings->addConnectionDuration(target(QStringLiteral("10.0.0.9"), 0), 30);
  settings->addConnectionDuration(target(QStringLiteral("10.0.0.1"), 0), 0);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(*store->getString(QStringLiteral("history")), before);

  settings->addConnectionDuration(target(QStringLiteral("10.0.0.1"), 0), 30);
  settings->addConnectionDuration(target(QStringLiteral("10.0.0.1"), 0), 12);
  open();
  // The durations add up, 30 + 12 = 42, and the sum is stored with the entry.
  EXPECT_EQ(settings->history()[0].totalSeconds, 42);
}

TEST_F(SettingsFixture, TagDescriptionOfBlanksRemovesIt) {
  settings->setTagDescription(QStringLiteral("A"), QStringLiteral("text"));
  settings->setTagDescription(QStringLiteral("A"), QStringLiteral("   "));
  EXPECT_EQ(settings->tagDescription(QStringLiteral("A")), QString());
  // The entry itself is gone, not kept with an empty text; the key stays with an empty object.
  EXPECT_EQ(*store->getString(QStringLiteral("tag_descriptions")), QStringLiteral("{}"));
}

TEST_F(SettingsFixture, AssignCableSkipsIndexesOutsideTheListAndStillWrites) {
  settings->ioPoints().add({io(QStringLiteral("A")), io(QStringLiteral("B"))});
  // The list has two points, so only indexes 0 and 1 exist. The pairs with 2 and -1 are skipped
  // without holding up the valid one.
  settings->assignCable({{1, QStringLiteral("W12")}, {2, QStringLiteral("W99")}, {-1, QStringLiteral("W0")}});
  EXPECT_EQ(settings->ioPoints()[0].cable, QString());
  EXPECT_EQ(settings->ioPoints()[1].cable, QStringLiteral("W12"));
  open();
  EXPECT_EQ(settings->ioPoints()[1].cable, QStringLiteral("W12"));
}

TEST_F(SettingsFixture, ListOperationsChangeMemoryAtOnceAndPersist) {
  settings->ioPoints().add(io(QStringLiteral("A")));
  settings->ioPoints().add(io(QStringLiteral("B")));
  // A copy: the list changes only when updateAt() puts the record back.
  IoPoint changed = settings->ioPoints()[0];
  changed.comment = QStringLiteral("geprüft");
  settings->ioPoints().updateAt(0, changed);
  settings->ioPoints().removeAt(1);
  // Comes after updateAt(), because that replaces the whole record and the copy does not carry the
  // mark. Marking in turn must leave the comment as it is.
  settings->setIoMarked(changed.id, true);
  ASSERT_EQ(settings->ioPoints().size(), 1);
  EXPECT_EQ(settings->ioPoints()[0].comment, QStringLiteral("geprüft"));
  open();
  ASSERT_EQ(settings->ioPoints().size(), 1);
  EXPECT_TRUE(settings->ioPoints()[0].marked);
  EXPECT_EQ(settings->ioPoints()[0].comment, QStringLiteral("geprüft"));
}

TEST_F(SettingsFixture, ClearAllVariablesKeepsHistoryAndBringsBackTheDefaultSelector) {
  settings->markConnected(target(QStringLiteral("10.0.0.1"), 0));
  settings->ioPoints().add(io(QStringLiteral("A")));
  SavedVariable saved;
  saved.name = QStringLiteral("Sollwert");
  settings->savedVars().add(saved);
  settings->setProjectName(QStringLiteral("P"));
  QSignalSpy spy(&settings->ioPoints(), &ProjectListBase::changed);
  settings->clearAllVariables();
  EXPECT_EQ(spy.count(), 1);
  // The default selector does not return at once; the list stays empty until the next load.
  EXPECT_TRUE(settings->modeTags().isEmpty());
  EXPECT_TRUE(settings->ioPoints().isEmpty());
  // Clearing removes the keys instead of storing empty lists. Without mode_tags the next open()
  // meets the same state as a new installation, and the default selector appears.
  for (const char* key : {"mode_tags", "analog_tags", "hvac", "schemas", "hmi_screens", "logic_pages",
                          "faults", "ios", "saved_vars"})
    EXPECT_FALSE(store->contains(QString::fromLatin1(key))) << key;

  open();
  ASSERT_EQ(settings->modeTags().size(), 1);
  EXPECT_EQ(settings->modeTags()[0].id, QStringLiteral("default"));
  // History and project name are not variables of the project and outlast the clearing.
  EXPECT_EQ(settings->history().size(), 1);
  EXPECT_EQ(settings->projectName(), QStringLiteral("P"));
}

TEST_F(SettingsFixture, UnreadableListStartsEmptyAndKeepsItsTextUntilChanged) {
  // Valid JSON with a wrong type inside, while the text for the faults below is no JSON at all.
  // Both must count as unreadable.
  const QString broken = QStringLiteral("[{\"id\": 5}]");  // an id that is not a text
  store->setString(QStringLiteral("ios"), broken);
  store->setString(QStringLiteral("faults"), QStringLiteral("not json"));
  // An array where an object belongs. This key is not expected in unreadableKeys() below.
  store->setString(QStringLiteral("tag_descriptions"), QStringLiteral("[1,2]"));
  // The running service does not look at the planted texts; it takes a new load to meet them.
  open();
  EXPECT_TRUE(settings->ioPoints().isEmpty());
  EXPECT_TRUE(settings->faults().isEmpty());
  EXPECT_EQ(settings->unreadableKeys(), (QStringList{QStringLiteral("faults"), QStringLiteral("ios")}));

  // Other changes leave the unreadable text alone, across a restart too.
  settings->setProjectName(QStringLiteral("x"));
  open();
  EXPECT_EQ(*store->getString(QStringLiteral("ios")), broken);

  // The first change to the list replaces the unreadable text, and its key leaves
  // unreadableKeys(). The faults were not touched and stay listed.
  settings->ioPoints().add(io(QStringLiteral("new")));
  EXPECT_EQ(settings->unreadableKeys(), QStringList{QStringLiteral("faults")});
  open();
  ASSERT_EQ(settings->ioPoints().size(), 1);
  EXPECT_EQ(settings->ioPoints()[0].label, QStringLiteral("new"));
}

TEST_F(SettingsFixture, EachListAnnouncesOnlyItsOwnChangesAndTheServiceOnlyItsSettings) {
  QSignalSpy service(settings.get(), &SettingsService::changed);
  QSignalSpy appearance(settings.get(), &SettingsService::appearanceChanged);
  QSignalSpy projectName(settings.get(), &SettingsService::projectNameChanged);
  QSignalSpy faults(&settings->faults(), &ProjectListBase::changed);
  QSignalSpy ios(&settings->ioPoints(), &ProjectListBase::changed);
  settings->ioPoints().add(io(QStringLiteral("A")));
  settings->setIoMarked(settings->ioPoints()[0].id, true);
  // No fault has this id, so nothing changes and no signal may come.
  settings->setFaultMarked(QStringLiteral("f_missing"), true);
  // One signal for the added point and one for its mark.
  EXPECT_EQ(ios.count(), 2);
  EXPECT_EQ(faults.count(), 0);
  EXPECT_EQ(service.count(), 0);
  settings->clearAllVariables();
  EXPECT_EQ(ios.count(), 3);
  // Clearing announces the faults as well, although that list was already empty.
  EXPECT_EQ(faults.count(), 1);
  EXPECT_EQ(service.count(), 0);

  settings->setProjectName(QStringLiteral("P"));
  settings->setHmiPollMs(1000);
  EXPECT_EQ(projectName.count(), 1);
  EXPECT_EQ(appearance.count(), 0);
  settings->setLocale(QStringLiteral("en"));
  settings->setUiScale(1.2);
  EXPECT_EQ(appearance.count(), 2);
  // Project name, poll time, language and scale give one signal each; the last two also count as
  // appearance.
  EXPECT_EQ(service.count(), 4);
  EXPECT_EQ(ios.count(), 3);

  // Loading: the single values at once, each list when they are in.
  settings = std::make_unique<SettingsService>(store.get());
  // The new service needs spies of its own, attached before load(), because its changed signal
  // already comes during that call.
  QSignalSpy changed(settings.get(), &SettingsService::changed);
  QSignalSpy loaded(settings.get(), &SettingsService::loaded);
  QSignalSpy loadedIos(&settings->ioPoints(), &ProjectListBase::changed);
  settings->load();
  EXPECT_EQ(changed.count(), 1);
  velmora::testing::awaitLoaded(*settings);
  // The arrival of the lists adds no further signal from the service; each list announces itself,
  // as the next check shows for the points.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(loadedIos.count(), 1);
  EXPECT_EQ(loaded.count(), 1);
}
