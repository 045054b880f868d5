// Controller access against the simulated controller, loaded through VELMORA_PLCTAG_LIB like
// libplctag: decoding, the service's counters and texts, and the worker's handle pool.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "core/plc/eip_service.h"
#include "core/plc/handle_batch.h"
#include "core/plc/handle_pool.h"
#include "core/plc/lib_plctag.h"
#include "core/plc/one_shot_ops.h"
#include "core/plc/plc_status.h"
#include "core/plc/plc_worker.h"
#include "core/plc/tag_attributes.h"
#include "support/await.h"
#include "support/plctag_sim.h"
#include "support/sim_tag_file.h"

using namespace velmora;

namespace {

using velmora::testing::await;

// The simulator with a fresh controller: it keeps one per tag file, so each test names a copy of
// its own and sees none of the values an earlier test wrote.
std::shared_ptr<const LibPlcTag> simulator() {
  static QTemporaryDir dir;
  static int copies = 0;
  const QString tags = dir.filePath(QStringLiteral("access_tags_%1.json").arg(++copies));
  EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_FIXTURES "/plc/access_tags.json"), tags));
  qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
  const LibPlcTag::Loaded loaded = LibPlcTag::shared();
  EXPECT_TRUE(loaded.lib) << loaded.error.toStdString();
  return loaded.lib;
}

PlcValue integer(qint64 v) {
  return PlcValue(v);
}

// Round trips of the simulated library so far.
int roundTrips() {
  return velmora::testing::PlcTagSim::instance().getIntAttribute(0, "sim_round_trips", -1);
}

// Fifty DINTs A[0] … A[49] of a controller 5 ms away.
QByteArray fiftyTagsAway() {
  return R"({"tags": [{"name": "A", "type": "DINT", "dims": [50], "value": [7]}], "latencyMs": 5})";
}

QList<PlcTagRef> fiftyTags() {
  QList<PlcTagRef> refs;
  for (int i = 0; i < 50; ++i) refs.append({QStringLiteral("A[%1]").arg(i), DataType::doubleInt});
  return refs;
}

// A service connected to a loopback listener (the probe's only test) with the simulator behind it.
class ConnectedService : public ::testing::Test {
 protected:
  void connectWith(const EipServiceOptions& options) {
    ASSERT_TRUE(simulator());
    ASSERT_TRUE(m_listener.listen(QHostAddress::LocalHost, 0));
    service = std::make_unique<EipService>(options);
    ASSERT_TRUE(await(service->connectTo({"127.0.0.1", 0, m_listener.serverPort()})));
  }

  QTcpServer m_listener;
  std::unique_ptr<EipService> service;
};

class OneShotService : public ConnectedService {
 protected:
  void SetUp() override { connectWith({.useWorker = false}); }
};

class WorkerService : public ConnectedService {
 protected:
  void SetUp() override { connectWith({}); }
};

}  // namespace

TEST_F(OneShotService, DecodesBySizeAndByType) {
  EXPECT_EQ(await(service->read({"Small", {}})), integer(255));  // size 1 reads unsigned
  EXPECT_EQ(await(service->read({"Small", DataType::shortInt})), integer(-1));
  EXPECT_EQ(await(service->read({"Neg", {}})), integer(-2));
  EXPECT_EQ(await(service->read({"Level", DataType::real})), PlcValue(42.5));
  EXPECT_EQ(await(service->read({"Count", {}})), integer(70000));
  EXPECT_EQ(await(service->read({"Counts[2]", {}})), integer(3));
  EXPECT_EQ(await(service->read({"Program:MainProgram.Step", {}})), integer(3));
  EXPECT_EQ(await(service->read({"Big", DataType::longInt})), integer(9000000000));
  EXPECT_EQ(await(service->read({"Big", {}})), integer(9000000000));  // 8 bytes without a type: 64-bit
  EXPECT_EQ(await(service->read({"Title", TagType::fromName("STRING")})), std::nullopt);
  // A type whose size the tag's data does not have is refused, with the sizes.
  const struct {
    PlcTagRef tag;
    const char* reason;
  } mismatches[] = {
      {{"Neg", DataType::doubleInt}, "the tag holds 2 bytes; a DINT needs 4"},
      {{"Big", DataType::doubleInt}, "the tag holds 8 bytes; a DINT needs 4"},
      {{"Count", DataType::integer}, "the tag holds 4 bytes; an INT needs 2"},
      {{"Neg", DataType::real}, "the tag holds 2 bytes; a REAL needs 4"},
      {{"Title", {}}, "the tag holds 88 bytes (a structure or a string), not one number"},
  };
  for (const auto& [tag, reason] : mismatches) {
    const PlcReading reading = await(service->readWithReason(tag));
    EXPECT_EQ(reading.value, std::nullopt) << reason;
    EXPECT_EQ(reading.failure, QString::fromUtf8(reason));
    EXPECT_TRUE(reading.refused) << reason;
  }
  EXPECT_FALSE(await(service->readWithReason({"Broken", {}})).refused);  // the controller's own failure
  const auto many = await(
      service->readBatch(untypedTagRefs({"Neg", "", "Broken", "Counts[1]", "Ghost"}), PlcRoute::oneShot));
  EXPECT_EQ(many.valuesByName(), (PlcValues{{"Neg", integer(-2)}, {"Counts[1]", integer(2)}}));
  // Each tag without a value says why.
  EXPECT_EQ(many.failuresByName().value("Broken"), "the controller refused / PLCTAG_ERR_REMOTE_ERR");
  EXPECT_EQ(many.failuresByName().value("Ghost"), "tag cannot be created / PLCTAG_ERR_CREATE");
  EXPECT_EQ(many.failuresByName().value(""), "no tag name");
}

TEST_F(OneShotService, WritesIntegersWithTheTagsWidth) {
  EXPECT_TRUE(await(service->write({"Start", {}}, qint64(1), PlcRoute::oneShot)));
  EXPECT_EQ(await(service->read({"Start", DataType::boolean})), integer(1));
  EXPECT_TRUE(await(service->write({"Neg", {}}, qint64(-300), PlcRoute::oneShot)));
  EXPECT_EQ(await(service->read({"Neg", {}})), integer(-300));
  EXPECT_TRUE(
      await(service->write({"Small", DataType::boolean}, 1.0, PlcRoute::worker)));  // the integer 1, one byte
  EXPECT_EQ(await(service->read({"Small", {}})), integer(1));
  EXPECT_TRUE(await(service->write({"Setpoint", DataType::real}, 12.25, PlcRoute::worker)));
  EXPECT_EQ(await(service->read({"Setpoint", DataType::real})), PlcValue(12.25));
}

TEST_F(OneShotService, CountsOutcomesAndKeepsTheirTexts) {
  EXPECT_TRUE(service->lifeBit());  // set by connect
  EXPECT_EQ(await(service->read({"Broken", {}})), std::nullopt);
  EXPECT_EQ(service->lastError(), "read failed: Broken (the controller refused / PLCTAG_ERR_REMOTE_ERR)");
  EXPECT_FALSE(await(service->write({"Locked", {}}, qint64(1), PlcRoute::oneShot)));
  EXPECT_EQ(service->lastError(), "write failed: Locked (the controller refused / PLCTAG_ERR_REMOTE_ERR)");
  EXPECT_TRUE(
      await(service->readBatch(untypedTagRefs({"Broken", "Ghost"}), PlcRoute::oneShot)).values.isEmpty());
  EXPECT_EQ(service->lastError()->left(20), "write failed: Locked");  // no text of its own
  EXPECT_EQ(service->consecutiveFailures(), 3);
  EXPECT_EQ(service->failCount(), 3);
  EXPECT_EQ(service->tagFailCount(), 0);

  // A name that could add attributes is refused like an unreadable tag, in words of its own.
  EXPECT_EQ(await(service->read({"Count&elem_count=2", {}})), std::nullopt);
  EXPECT_EQ(service->lastError(),
            "read failed: Count&elem_count=2 (" + *tagNameProblem("Count&elem_count=2") + ")");
  EXPECT_EQ(await(service->read({"Nope", {}})), std::nullopt);
  EXPECT_EQ(service->lastError(), "read failed: Nope (tag not found / PLCTAG_ERR_NOT_FOUND)");
  EXPECT_EQ(await(service->read({"Counts[10]", {}})), std::nullopt);
  EXPECT_EQ(service->lastError(), "read failed: Counts[10] (tag not found / PLCTAG_ERR_NOT_FOUND)");
  EXPECT_FALSE(await(service->write({"Count=1", {}}, qint64(1), PlcRoute::oneShot)));
  // Those were the tags' own failures: the link's counters did not move.
  EXPECT_EQ(service->tagFailCount(), 4);
  EXPECT_EQ(service->failCount(), 3);
  EXPECT_EQ(service->consecutiveFailures(), 3);

  EXPECT_TRUE(await(service->read({"Count", {}})));
  EXPECT_EQ(service->lastError(), std::nullopt);
  EXPECT_EQ(service->consecutiveFailures(), 0);
  EXPECT_EQ(service->failCount(), 3);
  EXPECT_FALSE(service->lifeBit());
  EXPECT_TRUE(await(service->read({"Count", {}})));
  EXPECT_TRUE(service->lifeBit());
  EXPECT_EQ(service->okCount(), 2);
}

TEST_F(OneShotService, WithoutAWorkerABatchReportsEachTagAndItself) {
  const PlcValues values = await(service->readBatch({{"Level", DataType::real},
                                                     {"Broken", DataType::doubleInt},
                                                     {"Program:MainProgram.Step", DataType::integer}},
                                                    PlcRoute::worker))
                               .valuesByName();
  EXPECT_EQ(values, (PlcValues{{"Level", 42.5}, {"Program:MainProgram.Step", integer(3)}}));
  EXPECT_EQ(service->okCount(), 3);  // two reads and the batch
  EXPECT_EQ(service->failCount(), 1);
  EXPECT_TRUE(service->lastBatchMs());

  EXPECT_TRUE(
      await(service->readBatch({{"Broken", DataType::doubleInt}}, PlcRoute::worker)).values.isEmpty());
  EXPECT_EQ(service->lastError(),
            "batch read failed: Broken (the controller refused / PLCTAG_ERR_REMOTE_ERR)");
}

TEST_F(OneShotService, StatisticsNotifyOncePerPollAndTheLinkAtOnce) {
  QSignalSpy link(service.get(), &EipService::linkChanged);
  QSignalSpy stats(service.get(), &EipService::statsChanged);
  QSignalSpy changed(service.get(), &EipService::changed);
  const auto settled = [] { QTest::qWait(2 * EipService::kStatsNotifyMs); };

  // Without a worker a poll reports each read and then the batch: four reports, one notification.
  const QList<PlcTagRef> poll{
      {"Level", DataType::real}, {"Count", DataType::doubleInt}, {"Start", DataType::boolean}};
  EXPECT_EQ(await(service->readBatch(poll, PlcRoute::worker)).values.size(), 3);
  EXPECT_EQ(service->okCount(), 4);
  EXPECT_EQ(stats.count(), 0);  // gathered first
  settled();
  EXPECT_EQ(stats.count(), 1);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(link.count(), 0);

  // A new error text is a change of the link: it goes out at once, the statistics with it.
  EXPECT_EQ(await(service->read({"Broken", {}})), std::nullopt);
  EXPECT_EQ(link.count(), 1);
  EXPECT_EQ(stats.count(), 2);
  EXPECT_EQ(changed.count(), 2);
  // The same text again changes the statistics alone.
  EXPECT_EQ(await(service->read({"Broken", {}})), std::nullopt);
  settled();
  EXPECT_EQ(stats.count(), 3);
  EXPECT_EQ(link.count(), 1);

  // Statistics still gathering go out with a change of the link, and not again after it.
  EXPECT_EQ(await(service->read({"Broken", {}})), std::nullopt);
  service->disconnect();
  EXPECT_EQ(link.count(), 2);
  EXPECT_EQ(stats.count(), 4);
  settled();
  EXPECT_EQ(stats.count(), 4);
  EXPECT_EQ(changed.count(), 4);
}

TEST_F(WorkerService, BatchReadsAndTypedWritesGoThroughTheWorker) {
  ASSERT_NE(service->worker(), nullptr);
  const PlcValues values = await(service->readBatch({{"Small", DataType::shortInt},
                                                     {"Neg", DataType::integer},
                                                     {"Level", DataType::real},
                                                     {"Start", DataType::boolean},
                                                     {"Ghost", DataType::doubleInt}},
                                                    PlcRoute::worker))
                               .valuesByName();
  EXPECT_EQ(
      values,
      (PlcValues{{"Small", integer(-1)}, {"Neg", integer(-2)}, {"Level", 42.5}, {"Start", integer(0)}}));
  EXPECT_EQ(service->okCount(), 1);
  // The poll decodes as a one-shot read does: a tag whose size its type does not have gives no value.
  const PlcReadings mismatched = await(service->readBatch({{"Neg", DataType::doubleInt},
                                                           {"Big", DataType::doubleInt},
                                                           {"Count", DataType::integer},
                                                           {"Count", DataType::doubleInt}},
                                                          PlcRoute::worker));
  EXPECT_EQ(mismatched.valuesByName(), (PlcValues{{"Count", integer(70000)}}));
  // Count asked for as an INT and as a DINT: each reading is decoded by its own type.
  EXPECT_EQ(mismatched.reading({"Count", DataType::integer}).failure,
            "the tag holds 4 bytes; an INT needs 2");
  EXPECT_EQ(mismatched.failuresByName().value("Neg"), "the tag holds 2 bytes; a DINT needs 4");
  EXPECT_EQ(mismatched.failuresByName().value("Big"), "the tag holds 8 bytes; a DINT needs 4");
  ASSERT_TRUE(service->lastBatchMs());

  EXPECT_TRUE(await(service->write({"Start", DataType::boolean}, 1.0, PlcRoute::worker)));
  // A value the type cannot hold is refused before anything is sent, and says why.
  const PlcWriteResult refused = await(service->write({"Neg", DataType::integer}, -7.9, PlcRoute::worker));
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.failure, "-7.9 is not a whole number (INT holds whole numbers only)");
  EXPECT_FALSE(await(service->write({"Neg", DataType::integer}, qint64(70000), PlcRoute::worker)));
  EXPECT_TRUE(await(service->write({"Neg", DataType::integer}, -7.0, PlcRoute::worker)));
  EXPECT_EQ(
      await(service->readBatch({{"Start", DataType::boolean}, {"Neg", DataType::integer}}, PlcRoute::worker))
          .valuesByName(),
      (PlcValues{{"Start", integer(1)}, {"Neg", integer(-7)}}));
  EXPECT_FALSE(await(service->write({"Locked", DataType::doubleInt}, 1, PlcRoute::worker)));
  EXPECT_EQ(service->lastError(), "write failed: Locked (the controller refused / PLCTAG_ERR_REMOTE_ERR)");

  // A poll whose only tag does not exist, or is not of its type, is the tags' failure, not the
  // link's; with one tag the link failed on, it is the link's.
  const qint64 linkFailures = service->failCount();
  EXPECT_TRUE(await(service->readBatch({{"Nope", DataType::doubleInt}}, PlcRoute::worker)).values.isEmpty());
  EXPECT_TRUE(await(service->readBatch({{"Nope", DataType::doubleInt}, {"Neg", DataType::doubleInt}},
                                       PlcRoute::worker))
                  .values.isEmpty());
  EXPECT_EQ(service->tagFailCount(), 2);
  EXPECT_EQ(service->failCount(), linkFailures);
  EXPECT_FALSE(await(service->write({"Nope", DataType::doubleInt}, 1, PlcRoute::worker)));
  EXPECT_EQ(service->tagFailCount(), 3);
  EXPECT_TRUE(await(service->readBatch({{"Nope", DataType::doubleInt}, {"Broken", DataType::doubleInt}},
                                       PlcRoute::worker))
                  .values.isEmpty());
  EXPECT_EQ(service->failCount(), linkFailures + 1);

  PlcWorker* first = service->worker();
  QSignalSpy stopped(first, &PlcWorker::stopped);
  service->setAutoSyncMs(0);  // a new worker with the new period
  EXPECT_NE(service->worker(), nullptr);
  EXPECT_EQ(service->worker()->autoSyncMs(), 0);
  EXPECT_TRUE(stopped.wait(2000));
  service->disconnect();
  EXPECT_EQ(service->worker(), nullptr);
  EXPECT_EQ(service->lastBatchMs(), std::nullopt);
}

TEST(HandlePool, PrimesOnceThenLeavesRefreshToTheLibrary) {
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  const PlcConfig target{"127.0.0.1", 0, 44818};
  HandlePool synced(lib, target, 60000);  // primed handles are not read again within the test
  HandlePool plain(lib, target, 0);
  const QList<PlcTagRef> tags{{"Count", DataType::doubleInt}};
  EXPECT_EQ(synced.readMany(tags).valuesByName().value("Count"), integer(70000));
  EXPECT_TRUE(synced.isPrimed(HandlePool::key({"Count", DataType::doubleInt})));
  EXPECT_EQ(plain.readMany(tags).valuesByName().value("Count"), integer(70000));

  ASSERT_TRUE(writeOnce(*lib, target, {"Count", {}}, integer(5)));
  EXPECT_EQ(synced.readMany(tags).valuesByName().value("Count"),
            integer(70000));                                                  // status only: no read issued
  EXPECT_EQ(plain.readMany(tags).valuesByName().value("Count"), integer(5));  // every poll reads
  writeOnce(*lib, target, {"Count", {}}, integer(70000));

  // One tag asked for with two types has two handles.
  synced.readMany({{"Neg", DataType::integer}, {"Neg", DataType::doubleInt}});
  EXPECT_TRUE(synced.hasHandle("Neg|INT"));
  EXPECT_TRUE(synced.hasHandle("Neg|DINT"));
  EXPECT_EQ(synced.handleCount(), 3);
  synced.destroyAll();
  EXPECT_EQ(synced.handleCount(), 0);
  EXPECT_FALSE(synced.isPrimed(HandlePool::key({"Count", DataType::doubleInt})));
}

TEST(HandlePool, DropsAHandleAfterThreeFailedPolls) {
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  HandlePool pool(lib, {"127.0.0.1", 0, 44818}, 0);
  const QList<PlcTagRef> tags{
      {"Broken", DataType::doubleInt}, {"Ghost", DataType::doubleInt}, {"", DataType::doubleInt}};
  for (int cycle = 1; cycle <= 2; ++cycle) {
    EXPECT_TRUE(pool.readMany(tags).values.isEmpty());
    EXPECT_TRUE(pool.hasHandle("Broken|DINT")) << cycle;
  }
  pool.readMany(tags);
  EXPECT_FALSE(pool.hasHandle("Broken|DINT"));  // the third failure destroys it
  pool.readMany(tags);
  EXPECT_TRUE(pool.hasHandle("Broken|DINT"));  // and the next poll makes it afresh
  EXPECT_FALSE(pool.hasHandle("Ghost|DINT"));  // never created, never counted
  EXPECT_EQ(pool.handleCount(), 1);

  EXPECT_FALSE(pool.write({"Broken", DataType::doubleInt}, 1));  // the priming read fails: dropped at once
  EXPECT_FALSE(pool.hasHandle("Broken|DINT"));
}

TEST(PlcWorker, AnUnansweredRequestTimesOutAndLaterRepliesAreDropped) {
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  auto worker = PlcWorker::spawn(lib, 0, {"127.0.0.1", 0, 44818}, std::chrono::milliseconds(150));
  QElapsedTimer clock;
  clock.start();
  const auto stalled = worker->readMany({{"Slow", DataType::doubleInt}});    // the controller takes 400 ms
  const auto stalledWrite = worker->write({"Level", DataType::real}, 42.5);  // waits behind it
  const PlcReadings late = await(stalled);
  EXPECT_EQ(await(stalledWrite).failure, QStringLiteral("no answer within 0.15 s"));
  EXPECT_LT(clock.elapsed(), 380);
  // Every tag of the batch fails with the reason, so that no screen keeps an old value unmarked.
  EXPECT_TRUE(late.values.isEmpty());
  EXPECT_EQ(late.failuresByName().value("Slow"), QStringLiteral("no answer within 0.15 s"));
  // The worker answers in order: the next request waits for the stalled one, then succeeds.
  const auto next = worker->readMany({{"Level", DataType::real}});
  EXPECT_EQ(await(next).failuresByName().keys(), QStringList{"Level"});  // still inside the stall at 150 ms
  EXPECT_EQ(await(worker->readMany({{"Level", DataType::real}})).valuesByName().value("Level"),
            PlcValue(42.5));
}

TEST(PlcWorker, DisposeAnswersEverythingAtOnceAndEndsTheThread) {
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  auto worker = PlcWorker::spawn(lib, 250, {"127.0.0.1", 0, 44818});
  EXPECT_TRUE(await(worker->write({"Setpoint", DataType::real}, 3.5)));
  EXPECT_EQ(await(worker->readMany({{"Setpoint", DataType::real}})).valuesByName().value("Setpoint"),
            PlcValue(3.5));

  QSignalSpy stopped(worker.get(), &PlcWorker::stopped);
  const auto open = worker->readMany({{"Slow", DataType::doubleInt}});
  worker->dispose();
  EXPECT_TRUE(open.isFinished());
  EXPECT_TRUE(open.result().values.isEmpty());
  EXPECT_TRUE(worker->readMany({{"Level", DataType::real}}).result().values.isEmpty());
  EXPECT_FALSE(worker->write({"Setpoint", DataType::real}, 1).result());
  EXPECT_TRUE(stopped.wait(3000));
}

TEST(HandlePool, UnderAutoSyncWithLatencyNoValueGoesMissingAndNoHandleIsDropped) {
  // Every automatic read takes 15 to 30 ms of a 40 ms period (requests wait for the packet in
  // flight): many polls find the refresh in flight (PENDING), and many writes happen while one is
  // under way. A longer round trip than the period would keep the handles busy for good.
  static QTemporaryDir dir;
  const QString tags = dir.filePath(QStringLiteral("latency_tags.json"));
  QFile file(tags);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      R"({"tags": [{"name": "A", "type": "DINT", "value": 1}, {"name": "B", "type": "REAL", "value": 2.5},
                          {"name": "L", "type": "LINT", "value": 5}], "latencyMs": 15})");
  file.close();
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
  HandlePool pool(lib, {"127.0.0.1", 0, 44818}, 40);
  const QList<PlcTagRef> refs{{"A", DataType::doubleInt}, {"B", DataType::real}, {"L", DataType::longInt}};
  int missing = 0;
  for (int cycle = 0; cycle < 300; ++cycle) {
    const PlcReadings read = pool.readMany(refs);
    missing += int(refs.size() - read.values.size());
    QThread::msleep(2);
  }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(pool.handleCount(), 3);

  // A refresh ending just before a write must not put the old value back into what is sent, and the
  // next poll shows the new value.
  for (int i = 0; i < 20; ++i) {
    const qint64 value = i % 2 ? qint64(9000000001LL) + i : -i;
    QThread::usleep(1000 * (i % 7));
    const PlcWriteResult written = pool.write({"L", DataType::longInt}, value);
    EXPECT_TRUE(written) << written.failure.toStdString();
    EXPECT_EQ(pool.readMany({{"L", DataType::longInt}}).valuesByName().value("L"), PlcValue(value))
        << "write " << i;
  }
  EXPECT_EQ(pool.handleCount(), 3);
}

TEST(HandleBatch, OperationsStartedTogetherEndTogetherAndALateOneFailsAlone) {
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  const velmora::testing::SimTagFile tags(R"({"tags": [{"name": "A", "type": "DINT", "value": 1},
      {"name": "Late", "type": "DINT", "value": 2, "stallMs": 300}], "latencyMs": 5})");
  ASSERT_TRUE(tags.ok());
  const PlcConfig target{"127.0.0.1", 0, 44818};
  const QList<int32_t> handles = createTogether(
      *lib,
      {*tagAttributes(target, "A"), *tagAttributes(target, "Late"), *tagAttributes(target, "Nope"), "x"},
      1000);
  ASSERT_EQ(handles.size(), 4);
  ASSERT_GE(handles[0], 0);
  ASSERT_GE(handles[1], 0);
  EXPECT_EQ(handles[2], plc_status::kNotFound);  // created and answered, then destroyed
  EXPECT_EQ(handles[3], -7);                     // refused at once: PLCTAG_ERR_BAD_PARAM

  const int before = roundTrips();
  EXPECT_EQ(readTogether(*lib, {handles[0], handles[1]}, 100), (QList<int32_t>{0, plc_status::kTimeout}));
  EXPECT_LE(roundTrips() - before, 2);
  EXPECT_EQ(lib->getInt32(handles[0], 0), 1);
  // The late read was ended, so the handle is not left busy.
  EXPECT_EQ(readTogether(*lib, {handles[1]}, 1000), QList<int32_t>{0});
  EXPECT_EQ(lib->getInt32(handles[1], 0), 2);
  for (const int32_t handle : handles)
    if (handle >= 0) lib->destroy(handle);
}

TEST(HandlePool, APollOfFiftyTagsTakesAboutOneRoundTripNotFifty) {
  const auto lib = simulator();
  ASSERT_TRUE(lib);
  const velmora::testing::SimTagFile tags(fiftyTagsAway());
  ASSERT_TRUE(tags.ok());
  const QList<PlcTagRef> refs = fiftyTags();
  HandlePool pool(lib, {"127.0.0.1", 0, 44818}, 0);
  int before = roundTrips();
  EXPECT_EQ(pool.readMany(refs).values.size(), 50);  // the handles are made together too
  EXPECT_LE(roundTrips() - before, 6);
  before = roundTrips();
  const PlcReadings read = pool.readMany(refs);
  EXPECT_LE(roundTrips() - before, 3);
  EXPECT_EQ(read.values.size(), 50);
  EXPECT_EQ(read.valuesByName().value("A[0]"), integer(7));

  // The one-shot reads of a batch ("Read all" in the tag browser) go together as well.
  before = roundTrips();
  const QList<PlcReading> once = readEachOnce(*lib, {"127.0.0.1", 0, 44818}, refs);
  EXPECT_LE(roundTrips() - before, 6);
  EXPECT_TRUE(std::all_of(once.begin(), once.end(), [](const PlcReading& r) { return r.value.has_value(); }));
}
