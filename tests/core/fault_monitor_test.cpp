// The fault monitor: the activation rule, the tags a poll reads, and polling against the simulated
// controller as the link and the fault list change.

#include "core/faults/fault_monitor.h"
#include "core/plc/eip_service.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "support/await.h"
#include "support/sim_tag_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora;

namespace {

// The id comes from the tag alone, so faults on the same tag share an id in these tests.
Fault digital(const QString& tag, bool inverted = false) {
  Fault f;
  f.id = QStringLiteral("f_") + tag;
  f.tag = tag;
  f.inverted = inverted;
  return f;
}

// An empty limit leaves that side open.
Fault analog(const QString& tag, std::optional<double> min, std::optional<double> max) {
  Fault f = digital(tag);
  f.analog = true;
  f.min = min;
  f.max = max;
  return f;
}

}  // namespace

TEST(FaultActivation, RuleTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  FaultValues values;
  // "Both" has a value of each kind, and they lead to different answers, so a lookup in the wrong
  // map would show. "Unread" is in neither map.
  values.ints = {{"Neg", -1}, {"Two", 2}, {"Zero", 0}, {"Five", 5}, {"Both", 0}};
  values.reals = {{"T9", 9.9}, {"T10", 10.0}, {"T1000", 1000.0}, {"TNaN", nan}, {"Both", 80.0}};
  struct Case {
    const char* name;
    Fault fault;
    bool active;
  };
  // A digital fault is active above 0, an inverted one at exactly 0, so -1 activates neither.
  // Analog limits are exclusive: with a minimum of 10, 9.9 is active and 10.0 is not. Comparisons
  // with NaN are false, so NaN activates nothing, as value or as limit.
  const Case cases[] = {
      {"no tag", digital(QString()), false},
      {"negative value", digital("Neg"), false},
      {"positive value", digital("Two"), true},
      {"zero", digital("Zero"), false},
      {"never read", digital("Unread"), false},
      {"inverted, never read", digital("Unread", true), false},
      {"inverted, 0", digital("Zero", true), true},
      {"inverted, 5", digital("Five", true), false},
      {"inverted, -1", digital("Neg", true), false},
      {"below min", analog("T9", 10.0, std::nullopt), true},
      {"at min", analog("T10", 10.0, std::nullopt), false},
      {"far above min, no max", analog("T1000", 10.0, std::nullopt), false},
      {"above max", analog("T1000", std::nullopt, 999.5), true},
      {"at max", analog("T10", std::nullopt, 10.0), false},
      {"no limits", analog("T1000", std::nullopt, std::nullopt), false},
      {"NaN value", analog("TNaN", 0.0, 100.0), false},
      {"NaN limits", analog("T9", nan, nan), false},
      {"analog, never read", analog("Unread", 10.0, 20.0), false},
      {"analog reads only reals", analog("Two", 5.0, std::nullopt), false},
      // A tag used both ways keeps a value of each kind.
      {"both ways, digital", digital("Both", true), true},
      {"both ways, analog", analog("Both", std::nullopt, 50.0), true},
  };
  for (const Case& c : cases) EXPECT_EQ(faultActive(c.fault, values), c.active) << c.name;
  // A tag without a value also gives 0, the very value that activates an inverted fault. The rule
  // therefore can't rely on valueFor alone and has to know whether the tag was read.
  EXPECT_EQ(values.valueFor(QStringLiteral("Unread")), 0);
  EXPECT_FALSE(values.realValueFor(QStringLiteral("Unread")));
}

TEST(FaultActivation, AFaultIsUnknownWhileItsTagCannotBeReadTheWayItReadsIt) {
  FaultValues values;
  values.ints = {{"Both", 0}};
  // Failures are kept per kind of read, like the values: "Both" has a digital value but fails as a
  // real, "Gone" fails both ways.
  values.intFailures = {{"Gone", "tag not found"}};
  values.realFailures = {{"Both", "bad data"}, {"Gone", "tag not found"}};
  EXPECT_EQ(faultState(digital("Gone"), values), FaultState::unknown);
  EXPECT_EQ(faultState(digital("Gone", true), values), FaultState::unknown);  // never active by "no value"
  EXPECT_EQ(faultState(digital("Both", true), values), FaultState::active);   // its digital read works
  EXPECT_EQ(faultState(analog("Both", 1.0, 2.0), values), FaultState::unknown);
  // Without a tag there is nothing to read, so the fault is inactive and not unknown.
  EXPECT_EQ(faultState(digital(QString()), values), FaultState::inactive);
  EXPECT_EQ(values.failureFor(analog("Both", 1.0, 2.0)), QStringLiteral("bad data"));
  EXPECT_EQ(values.failureFor(digital("Both")), std::nullopt);
}

TEST(FaultActivation, PollReadsEachTagOnceInOrderOfFirstUse) {
  const QList<Fault> faults = {digital("B"),         analog("T", 1.0, 2.0), digital("A"),
                               digital("B", true),   digital(QString()),    analog("B", 0.0, 1.0),
                               analog("T", 3.0, 4.0)};
  const FaultPollTags tags = faultPollTags(faults);
  // Repeats are dropped within each kind only: the second "B" and "T" disappear, as does the empty
  // tag, but "B" is in both lists because it is read once as an integer and once as a real.
  EXPECT_EQ(tags.digital, QStringList({"B", "A"}));
  EXPECT_EQ(tags.analog, QStringList({"T", "B"}));
}

namespace {

// A monitor over a project store and a tag access service whose controller is the simulator with
// a fresh copy of the fault tags (the simulator keeps one controller per tag file).
class FaultMonitorSim : public ::testing::Test {
 protected:
  // If an ASSERT fails in here, gtest skips the test body, so the tests can count on the store,
  // the settings and the service being there.
  void SetUp() override {
    // The counter lives as long as the process, so the file name differs from test to test.
    static int copies = 0;
    const QString tags = dir.filePath(QStringLiteral("monitor_tags_%1.json").arg(++copies));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_FIXTURES "/faults/monitor_tags.json"), tags));
    // Both variables are set before the service is created below, so its library and tags are in
    // place whenever it first looks for them.
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
    // Port 0 lets the system choose a free port; connectLink asks the listener which one it got.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    store = std::make_unique<KeyValueStore>(dir.filePath(QStringLiteral("store.sqlite3")));
    settings = std::make_unique<SettingsService>(store.get());
    settings->load();
    velmora::testing::awaitLoaded(*settings);
    eip = std::make_unique<EipService>(EipServiceOptions{.useWorker = false});
  }

  void connectLink() {
    const QFuture<bool> done = eip->connectTo({QStringLiteral("127.0.0.1"), 0, listener.serverPort()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
    ASSERT_TRUE(done.result());
  }

  // One poll, run now, to its end (reads that are over before their continuations are attached
  // end it at once).
  void poll() {
    // The spy has to be there before pollNow, which may finish the poll within the call. Waiting
    // without the check below would then wait for a second signal and run into the timeout.
    QSignalSpy finished(monitor.get(), &FaultMonitor::pollFinished);
    monitor->pollNow();
    if (finished.isEmpty()) {
      ASSERT_TRUE(finished.wait(10000));
    }
  }

  // Changes the value in the controller, not in the monitor, which learns of it from its next
  // poll.
  void write(const QString& tag, qint64 value) {
    const QFuture<PlcWriteResult> done = eip->write({tag, {}}, value, PlcRoute::oneShot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
    ASSERT_TRUE(done.result()) << tag.toStdString();
  }

  // The monitor is declared last and so destroyed first, while the service and the settings it
  // points to still exist.
  QTemporaryDir dir;
  QTcpServer listener;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<SettingsService> settings;
  std::unique_ptr<EipService> eip;
  std::unique_ptr<FaultMonitor> monitor;
};

}  // namespace

TEST_F(FaultMonitorSim, PollsWhileConnectedAndForgetsEverythingOnDisconnect) {
  const Fault alarm = digital("Alarm");
  const Fault minus = digital("Minus");
  const Fault healthy = digital("Healthy", true);
  const Fault broken = digital("Broken", true);
  const Fault temp = analog("Temp", 10.0, std::nullopt);
  settings->faults().add({alarm, minus, healthy, broken, temp, analog("Pressure", 0.0, 10.0)});
  monitor = std::make_unique<FaultMonitor>(eip.get(), settings.get());
  // There are faults to watch but no link yet; polling needs both.
  EXPECT_FALSE(monitor->polling());

  connectLink();
  EXPECT_TRUE(monitor->polling());
  // The timer's first poll comes one period after the start.
  QSignalSpy changed(monitor.get(), &FaultMonitor::changed);
  ASSERT_TRUE(changed.wait(FaultMonitor::kPollMs + 3000));
  EXPECT_EQ(monitor->valueFor(QStringLiteral("Alarm")), 0);
  EXPECT_EQ(monitor->valueFor(QStringLiteral("Minus")), -1);
  EXPECT_EQ(monitor->valueFor(QStringLiteral("Healthy")), 1);
  // A 32-bit REAL can't hold 9.9 exactly, hence the tolerance; 5.0 below is exact and can be
  // compared directly. A missing value becomes 0 and fails the check.
  EXPECT_NEAR(monitor->realValueFor(QStringLiteral("Temp")).value_or(0), 9.9, 1e-5);
  EXPECT_EQ(monitor->realValueFor(QStringLiteral("Pressure")), 5.0);
  EXPECT_FALSE(monitor->values().ints.contains(QStringLiteral("Broken")));
  EXPECT_FALSE(monitor->faultActive(minus));
  EXPECT_FALSE(monitor->faultActive(healthy));
  EXPECT_FALSE(monitor->faultActive(broken));  // never read
  EXPECT_TRUE(monitor->faultActive(temp));
  // Only "Temp" makes this true, with 9.9 below its minimum of 10. "Pressure" lies within its
  // limits, and the digital faults are all inactive.
  EXPECT_TRUE(monitor->anyActive());

  // A poll that finds nothing new does not notify.
  changed.clear();
  poll();
  EXPECT_EQ(changed.count(), 0);

  write(QStringLiteral("Alarm"), 2);
  write(QStringLiteral("Healthy"), 0);
  poll();
  // Two values changed, but the poll notifies once for the whole result.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(monitor->faultActive(alarm));
  EXPECT_TRUE(monitor->faultActive(healthy));

  changed.clear();
  eip->disconnect();
  // No event loop runs between the disconnect and this check, so the monitor has to clear its
  // values and notify within the call.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(monitor->polling());
  EXPECT_TRUE(monitor->values().isEmpty());
  EXPECT_FALSE(monitor->anyActive());
}

TEST_F(FaultMonitorSim, TheFaultListStartsAndStopsPolling) {
  monitor = std::make_unique<FaultMonitor>(eip.get(), settings.get());
  connectLink();
  EXPECT_FALSE(monitor->polling());  // connected, but nothing to watch

  // The monitor follows the list without being told: adding the first fault starts polling before
  // the call returns. "Alarm" reads 0, which makes the inverted fault active.
  settings->faults().add(digital("Alarm", true));
  EXPECT_TRUE(monitor->polling());
  poll();
  EXPECT_TRUE(monitor->anyActive());

  QSignalSpy changed(monitor.get(), &FaultMonitor::changed);
  settings->faults().removeAt(0);
  EXPECT_FALSE(monitor->polling());
  EXPECT_TRUE(monitor->values().isEmpty());
  // Removing the last fault drops its value as well, and that is one change to report.
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(FaultMonitorSim, APollRunningAtDisconnectLeavesNoValuesBehind) {
  // "Slow" stalls its reads, so the poll is still running when the link goes.
  settings->faults().add({digital("Slow"), analog("Temp", 10.0, std::nullopt)});
  monitor = std::make_unique<FaultMonitor>(eip.get(), settings.get());
  connectLink();
  QSignalSpy finished(monitor.get(), &FaultMonitor::pollFinished);
  monitor->pollNow();
  EXPECT_TRUE(monitor->busy());
  monitor->pollNow();  // skipped while the first runs
  eip->disconnect();
  // The poll outlives the link: its end is reported only after the disconnect, once the event loop
  // runs.
  ASSERT_TRUE(finished.wait(10000));
  // Delivers whatever is still queued, so that a late result would show up before the checks
  // below.
  QCoreApplication::sendPostedEvents();
  // One signal for two calls: the second pollNow was dropped and not put off until later.
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(monitor->busy());
  EXPECT_TRUE(monitor->values().isEmpty());
  EXPECT_FALSE(monitor->anyActive());
}

TEST_F(FaultMonitorSim, ATagThatCannotBeReadMakesItsFaultsUnknownUntilItReadsAgain) {
  const Fault alarm = digital("Alarm");
  const Fault broken = digital("Broken", true);
  // The tag file has no "Tmep", so this read fails because the tag is missing, while "Broken"
  // stands for a tag whose read fails.
  const Fault typo = analog("Tmep", 10.0, std::nullopt);
  settings->faults().add({alarm, broken, typo});
  monitor = std::make_unique<FaultMonitor>(eip.get(), settings.get());
  connectLink();
  write(QStringLiteral("Alarm"), 2);
  poll();
  EXPECT_EQ(monitor->state(alarm), FaultState::active);
  EXPECT_EQ(monitor->state(broken), FaultState::unknown);
  EXPECT_EQ(monitor->state(typo), FaultState::unknown);
  EXPECT_EQ(monitor->failureFor(typo), QStringLiteral("tag not found / PLCTAG_ERR_NOT_FOUND"));
  EXPECT_TRUE(monitor->failureFor(broken).has_value());
  EXPECT_EQ(monitor->unknownCount(), 2);
  EXPECT_TRUE(monitor->anyActive());

  QSignalSpy changed(monitor.get(), &FaultMonitor::changed);
  poll();  // the same failures again are no news
  EXPECT_EQ(changed.count(), 0);

  // The controller now has "Tmep" but no "Alarm": the active alarm must not stay active on its
  // old value, and the typo's fault reads again at once.
  const velmora::testing::SimTagFile tags(
      R"({"tags": [{"name": "Tmep", "type": "REAL", "value": 4.5},
                   {"name": "Broken", "type": "DINT", "fail": "read"}]})");
  ASSERT_TRUE(tags.ok());
  poll();
  // "Alarm" lost its value and "Tmep" gained one in the same poll, which again makes a single
  // notification.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(monitor->state(alarm), FaultState::unknown);
  // 4.5 lies below the minimum of 10.
  EXPECT_EQ(monitor->state(typo), FaultState::active);
  EXPECT_EQ(monitor->realValueFor(QStringLiteral("Tmep")), 4.5);
  // Still two, but not the same two: "Alarm" has taken the place of the typo beside "Broken".
  EXPECT_EQ(monitor->unknownCount(), 2);
  EXPECT_TRUE(monitor->anyActive());  // by the typo's fault alone

  eip->disconnect();  // idle: no value and no failure stays
  EXPECT_TRUE(monitor->values().isEmpty());
  EXPECT_EQ(monitor->unknownCount(), 0);
}
