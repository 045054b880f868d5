// The simulated controller through libplctag's C functions: handles, status codes, decoding,
// addressing, injected failures, time-outs, round trips shared by requests started together and
// automatic reads.

#include "support/plctag_sim.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>

namespace velmora {
namespace {

using testing::PlcTagSim;

// Results as the C functions return them: 0 is success, 1 means that the operation is still
// running, and errors are negative.
constexpr int kPending = 1;
constexpr int kAbort = -1;
constexpr int kNotFound = -19;
constexpr int kOutOfBounds = -27;
constexpr int kTimeout = -32;
constexpr int kBusy = -39;

// Calls the simulated library inside the test process. The library object is shared by the tests,
// so SetUp names the standard tag file again after a test that used a variant, and TearDown
// destroys the handles collected by open().
class PlcSimLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.error.isEmpty()) << sim.error.toStdString();
    PlcTagSim::useTags(VELMORA_FIXTURES "/plc/sim_tags.json");
  }
  void TearDown() override {
    for (int32_t h : m_handles) sim.destroy(h);
  }

  // Creates a handle that the test destroys at its end.
  int32_t open(const std::string& name, const std::string& extra = "&elem_count=1", int timeout = 1500) {
    const int32_t h = sim.create(PlcTagSim::attributes(name, extra).c_str(), timeout);
    // A result of 0 or less is a status code and not a handle, so it must not reach destroy().
    if (h > 0) m_handles.push_back(h);
    return h;
  }

  // A tag file variant in a temporary folder, used for handles created after this call.
  void useVariant(const QByteArray& json) {
    // The counter gives each variant in a test its own path, so a later one never overwrites the
    // file of an earlier one.
    const QString path = m_dir.filePath(QStringLiteral("tags_%1.json").arg(m_variants++));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    // Closing flushes the text to disk before the path is handed to the simulator.
    file.close();
    PlcTagSim::useTags(path);
  }

  PlcTagSim& sim = PlcTagSim::instance();
  std::vector<int32_t> m_handles;
  // Removes the folder with its variants when the fixture is destroyed.
  QTemporaryDir m_dir;
  int m_variants = 0;
};

TEST_F(PlcSimLibraryTest, ReportsItsVersionAndNamesStatusCodes) {
  // Handle 0 stands for the library itself and not for a tag.
  EXPECT_EQ(sim.getIntAttribute(0, "version_major", 0), 2);
  EXPECT_EQ(sim.getIntAttribute(0, "version_minor", 0), 6);
  EXPECT_GE(sim.getIntAttribute(0, "version_patch", -1), 0);
  // An unknown attribute gives back the caller's default, here 77.
  EXPECT_EQ(sim.getIntAttribute(0, "no_such_attribute", 77), 77);
  EXPECT_STREQ(sim.decodeError(-19), "PLCTAG_ERR_NOT_FOUND");
  EXPECT_STREQ(sim.decodeError(0), "PLCTAG_STATUS_OK");
}

TEST_F(PlcSimLibraryTest, ReadsEveryTypeByNameMemberIndexAndScope) {
  // Selects the getter that fits the size of the value in the buffer.
  enum Decode { U8, U16, I32, F32 };
  struct Case {
    const char* name;
    int size;
    Decode decode;
    double value;
  };
  const Case cases[] = {
      {"Level", 4, F32, 42.5},
      {"level", 4, F32, 42.5},  // Logix names are case-insensitive
      {"Start", 1, U8, 0},
      {"Small", 1, U8, 255},   // SINT -1 as its unsigned byte
      {"Neg", 2, U16, 65534},  // INT -2 as unsigned 16 bits
      {"Counts", 4, I32, 1},   // an array without index: its first element
      {"Counts[2]", 4, I32, 3},
      {"Counts[9]", 4, I32, 0},  // beyond the given values: zero
      {"M[1,2]", 4, I32, 6},
      {"M[0,1]", 4, I32, 2},
      {"Pump1.Speed", 4, F32, 12.5},
      {"Pump1.Run", 1, U8, 1},
      {"Motors[1].Speed", 4, F32, 7.5},
      {"Motors[1].Hours[3]", 4, I32, 9},
      {"Valve1.Drive.Speed", 4, F32, 0},
      {"Program:MainProgram.Step", 2, U16, 3},
      {"program:mainprogram.LEVEL", 4, F32, 7.5},
      {"Program:Boiler.Setpoint", 4, F32, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t h = open(c.name);
    ASSERT_GT(h, 0);
    ASSERT_EQ(sim.read(h, 800), 0);
    ASSERT_EQ(sim.getSize(h), c.size);
    // All four results fit into a double without rounding, so one expected column serves every
    // type and can be compared exactly.
    const double got = c.decode == U8    ? sim.getUint8(h, 0)
                       : c.decode == U16 ? sim.getUint16(h, 0)
                       : c.decode == I32 ? sim.getInt32(h, 0)
                                         : sim.getFloat32(h, 0);
    EXPECT_EQ(got, c.value);
    EXPECT_EQ(sim.status(h), 0);
  }

  const int32_t big = open("Big");
  ASSERT_EQ(sim.getSize(big), 8);
  // The eight bytes are read as two little-endian halves: 9000000000 is 2 × 4294967296 +
  // 410065408, so the half at offset 4 holds 2.
  EXPECT_EQ(sim.getUint32(big, 0) + (uint64_t(sim.getUint32(big, 4)) << 32), 9000000000ull);
  const int32_t title = open("Title");
  ASSERT_EQ(sim.getSize(title), 88);
  // A string starts with its length as a 32-bit number, and its characters follow from offset 4.
  ASSERT_EQ(sim.getInt32(title, 0), 8);
  std::string text;
  for (int i = 0; i < 8; ++i) text += char(sim.getUint8(title, 4 + i));
  EXPECT_EQ(text, "Boiler 1");
}

TEST_F(PlcSimLibraryTest, SixtyFourBitTypesRoundTripWholly) {
  useVariant(
      R"({"tags": [{"name": "L", "type": "LINT", "value": -5}, {"name": "D", "type": "LREAL", "value": 0.5}]})");
  const int32_t lint = open("L");
  const int32_t lreal = open("D");
  ASSERT_GT(lint, 0);
  ASSERT_GT(lreal, 0);
  EXPECT_EQ(sim.getInt64(lint, 0), -5);
  EXPECT_EQ(sim.getFloat64(lreal, 0), 0.5);
  // Setters change the handle's own buffer; the value goes to the controller with write().
  EXPECT_EQ(sim.setInt64(lint, 0, 0x123456789ABCDEF0LL), 0);
  EXPECT_EQ(sim.setFloat64(lreal, 0, 1e300), 0);
  ASSERT_EQ(sim.write(lint, 1000), 0);
  ASSERT_EQ(sim.write(lreal, 1000), 0);

  // Fresh handles prove that the values reached the controller, since the old ones would still
  // hold them in their buffers.
  const int32_t lintAgain = open("L");
  const int32_t lrealAgain = open("D");
  EXPECT_EQ(sim.getInt64(lintAgain, 0), 0x123456789ABCDEF0LL);
  EXPECT_EQ(sim.getFloat64(lrealAgain, 0), 1e300);
  // Eight bytes from offset 4 would end at 12 in a buffer of 8. The getter can report this only by
  // a special return value, so the status is checked as well.
  EXPECT_EQ(sim.getInt64(lintAgain, 4), INT64_MIN) << "past the end";
  EXPECT_EQ(sim.status(lintAgain), kOutOfBounds);
}

TEST_F(PlcSimLibraryTest, UnknownNamesAndBadAttributesFailTheCreate) {
  // Covers an index past the end, a missing or surplus index, an index or member on a scalar, a
  // member of an array without index, and unknown programs. The create waits here, so the error
  // comes back in place of a handle.
  for (const char* name : {"Nope", "Counts[10]", "M[1]", "M[2,0]", "Level[0]", "Pump1.Nope", "Counts.Speed",
                           "Pump1.Run.Speed", "Program:Other.Step", "Program:MainProgram.Start",
                           "Motors.Speed", "Counts[x]", "@udt/999", "Program:Nope.@tags"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(open(name), kNotFound);
  }
  EXPECT_EQ(sim.create("protocol=ab_eip&gateway=127.0.0.1&path=1,0&plc=logix", 1000), -7);  // no name
  EXPECT_EQ(sim.create("protocol=modbus_tcp&gateway=127.0.0.1&name=Level", 1000), -7);      // not simulated
  EXPECT_EQ(open("Level", "&elem_count=0"), -7);
  // Counts[8] itself exists, so the code differs from the one for Counts[10] above.
  EXPECT_EQ(open("Counts[8]", "&elem_count=3"), kOutOfBounds);  // only two elements follow
  EXPECT_EQ(sim.read(12345678, 100), kNotFound);
  EXPECT_EQ(sim.destroy(12345678), kNotFound);
}

TEST_F(PlcSimLibraryTest, ElementCountSpansArraysAndStructuresReadWhole) {
  // Covers Counts[1] to Counts[4], 4 × 4 bytes. Offset 4 is therefore Counts[2], which holds 3.
  const int32_t counts = open("Counts[1]", "&elem_count=4");
  ASSERT_GT(counts, 0);
  EXPECT_EQ(sim.getSize(counts), 16);
  EXPECT_EQ(sim.getInt32(counts, 4), 3);
  EXPECT_EQ(sim.getIntAttribute(counts, "elem_size", 0), 4);
  EXPECT_EQ(sim.getIntAttribute(counts, "elem_count", 0), 4);

  // Motor_T: Run as bit 0 of a hidden SINT at 0, Speed at 4, Hours[4] at 8 — 24 bytes.
  const int32_t pump = open("Pump1");
  // The four Hours start at 8 and take 16 bytes, which gives 24.
  ASSERT_EQ(sim.getSize(pump), 24);
  EXPECT_EQ(sim.getUint8(pump, 0), 0x01);
  EXPECT_EQ(sim.getFloat32(pump, 4), 12.5f);
}

TEST_F(PlcSimLibraryTest, WritesChangeTheValueForEveryHandle) {
  const int32_t writer = open("Program:Boiler.Output");
  ASSERT_EQ(sim.setFloat32(writer, 0, 65.5f), 0);
  ASSERT_EQ(sim.write(writer, 1500), 0);
  // The other spelling must reach the same tag, not a second one.
  const int32_t reader = open("program:boiler.output");
  EXPECT_EQ(sim.getFloat32(reader, 0), 65.5f);

  // A BOOL member is one bit of its host: writing it leaves its neighbour.
  const int32_t open_ = open("Valve1.Open");
  ASSERT_EQ(sim.setUint8(open_, 0, 1), 0);
  ASSERT_EQ(sim.write(open_, 1500), 0);
  const int32_t closed = open("Valve1.Closed");
  EXPECT_EQ(sim.getUint8(closed, 0), 0x01);
  const int32_t valve = open("Valve1");
  // Open is bit 0 and Closed is bit 1 of the same byte, so both set give 0x03. A write of the
  // whole byte would have cleared Closed.
  EXPECT_EQ(sim.getUint8(valve, 0), 0x03);

  const int32_t trim = open("Program:Boiler.Trim");
  ASSERT_EQ(sim.setInt16(trim, 0, -300), 0);
  ASSERT_EQ(sim.write(trim, 1500), 0);
  ASSERT_EQ(sim.read(open("Program:Boiler.Trim"), 800), 0);
  // open() appended the handle just read to m_handles, so back() is that handle. Read unsigned,
  // -300 is 65236.
  EXPECT_EQ(sim.getUint16(m_handles.back(), 0), 65536 - 300);
}

TEST_F(PlcSimLibraryTest, AccessPastTheSizeFailsAndLeavesTheBuffer) {
  const int32_t h = open("Start");
  ASSERT_EQ(sim.getSize(h), 1);
  ASSERT_EQ(sim.setUint8(h, 0, 0), 0);
  // Every byte of this value is non-zero, so a partial write into the one-byte buffer would show
  // in the read of offset 0 below.
  EXPECT_EQ(sim.setInt32(h, 0, 0x01010101), kOutOfBounds);
  EXPECT_EQ(sim.setFloat32(h, 0, 1.0f), kOutOfBounds);
  EXPECT_EQ(sim.setInt16(h, 0, 1), kOutOfBounds);
  EXPECT_EQ(sim.setUint8(h, 1, 1), kOutOfBounds);
  EXPECT_EQ(sim.setUint8(h, -1, 1), kOutOfBounds);
  EXPECT_EQ(sim.status(h), kOutOfBounds);
  EXPECT_EQ(sim.getUint8(h, 0), 0);  // unchanged
  // The status follows the latest access: a successful one clears the earlier error.
  EXPECT_EQ(sim.status(h), 0);

  // A failed getter returns an extreme value of its type, which can also be real data; the status
  // tells the two apart. For floats it is FLT_MIN, the smallest positive normal number and not the
  // most negative one.
  EXPECT_EQ(sim.getInt32(h, 0), INT32_MIN);
  EXPECT_EQ(sim.getFloat32(h, 0), FLT_MIN);
  EXPECT_EQ(sim.getUint16(h, 0), UINT16_MAX);
  EXPECT_EQ(sim.getUint32(h, 0), UINT32_MAX);
  EXPECT_EQ(sim.getUint8(h, 1), UINT8_MAX);
  EXPECT_EQ(sim.status(h), kOutOfBounds);
  // An unknown handle gives the same special value, while setters can return the error code
  // directly.
  EXPECT_EQ(sim.getInt32(12345678, 0), INT32_MIN);
  EXPECT_EQ(sim.setInt32(12345678, 0, 1), kNotFound);
}

TEST_F(PlcSimLibraryTest, InjectedFailuresHitOnlyTheirOperation) {
  const int32_t broken = open("Broken");
  // The create must succeed, since the failure is set for reads.
  ASSERT_GT(broken, 0);
  EXPECT_LT(sim.read(broken, 800), 0);
  EXPECT_LT(sim.status(broken), 0);

  const int32_t locked = open("Locked");
  ASSERT_GT(locked, 0);
  EXPECT_EQ(sim.read(locked, 800), 0);
  EXPECT_EQ(sim.getInt32(locked, 0), 5);
  // Puts 99 into the local buffer. After the refused write, the next read must replace it with the
  // controller's unchanged 5.
  sim.setInt32(locked, 0, 99);
  EXPECT_LT(sim.write(locked, 1500), 0);
  EXPECT_EQ(sim.read(locked, 800), 0);
  EXPECT_EQ(sim.getInt32(locked, 0), 5);

  const int32_t ghost = open("Ghost");
  EXPECT_LT(ghost, 0);
  // An injected create failure has to be distinct from a tag that does not exist.
  EXPECT_NE(ghost, kNotFound);
}

TEST_F(PlcSimLibraryTest, BoolReadsAsOneByteInTheFirmwaresForm) {
  const int32_t start = open("Start");
  ASSERT_EQ(sim.setUint8(start, 0, 0x40), 0);  // any non-zero byte is true
  ASSERT_EQ(sim.write(start, 1500), 0);
  ASSERT_EQ(sim.read(start, 800), 0);
  // What was written as 0x40 comes back as 0x01: the controller keeps the truth value and not the
  // byte.
  EXPECT_EQ(sim.getUint8(start, 0), 0x01);
  sim.setUint8(start, 0, 0);
  ASSERT_EQ(sim.write(start, 1500), 0);

  // With major revision 20 a true BOOL reads as 0xFF, where the standard file gives 0x01. This
  // holds for members too: B reads 0xFF and not the bit it occupies in its host byte.
  useVariant(R"({"identity": {"revMajor": 20},
                 "udts": {"Two_T": {"members": [{"name": "A", "type": "BOOL"}, {"name": "B", "type": "BOOL"}]}},
                 "tags": [{"name": "On", "type": "BOOL", "value": 1}, {"name": "Off", "type": "BOOL"},
                          {"name": "S", "type": "Two_T", "value": {"B": true}}]})");
  for (auto [name, byte] : {std::pair{"On", 0xFF}, {"Off", 0x00}, {"S.A", 0x00}, {"S.B", 0xFF}}) {
    SCOPED_TRACE(name);
    const int32_t h = open(name);
    ASSERT_GT(h, 0);
    EXPECT_EQ(sim.getUint8(h, 0), byte);
  }
}

TEST_F(PlcSimLibraryTest, LatencyAndStallsBeyondTheTimeOutTimeOut) {
  QElapsedTimer timer;
  timer.start();
  const int32_t slow = open("Slow");
  ASSERT_GT(slow, 0);
  EXPECT_EQ(sim.read(slow, 100), kTimeout);
  EXPECT_GE(timer.elapsed(), 100);
  // The clock started before the create. Staying under 380 ms shows that the read gave up at its
  // time-out and did not sit out the 400 ms stall.
  EXPECT_LT(timer.elapsed(), 380);
  EXPECT_EQ(sim.status(slow), kTimeout);
  // A time-out does not spoil the handle; with enough time the same read succeeds.
  EXPECT_EQ(sim.read(slow, 2000), 0);
  EXPECT_EQ(sim.getInt32(slow, 0), 8);

  // A time-out of 0 starts the operation and returns at once; the status tells when it is done.
  EXPECT_EQ(sim.read(slow, 0), 1);
  EXPECT_EQ(sim.status(slow), 1);
  // The read started above is still in flight, so a second one is turned away at once instead of
  // waiting for its time-out.
  EXPECT_EQ(sim.read(slow, 100), kBusy);

  useVariant(R"({"tags": [{"name": "X", "type": "DINT", "value": 4}], "latencyMs": 150})");
  // The file-wide latency of 150 ms also applies to creates, so one with a 100 ms time-out fails.
  EXPECT_EQ(open("X", "&elem_count=1", 100), kTimeout);
  const int32_t x = open("X", "&elem_count=1", 1000);
  ASSERT_GT(x, 0);
  EXPECT_EQ(sim.read(x, 100), kTimeout);
  EXPECT_EQ(sim.read(x, 1000), 0);
  EXPECT_EQ(sim.getInt32(x, 0), 4);
}

TEST_F(PlcSimLibraryTest, RequestsStartedTogetherShareRoundTripsAndCreatesGoOnInTheBackground) {
  useVariant(R"({"tags": [{"name": "A", "type": "DINT", "dims": [50], "value": [7]}], "latencyMs": 5})");
  // The counter belongs to the whole library and keeps growing, so the checks compare differences.
  const auto roundTrips = [&] { return sim.getIntAttribute(0, "sim_round_trips", -1); };
  // Polls until no handle is pending. Errors end the wait too, so the caller has to check the
  // status afterwards.
  const auto settle = [&](const std::vector<int32_t>& handles) {
    for (const int32_t h : handles)
      while (sim.status(h) == kPending) QThread::usleep(200);
  };
  // Fifty creates with a time-out of 0 return at once and are answered together.
  int before = roundTrips();
  std::vector<int32_t> handles;
  for (int i = 0; i < 50; ++i) {
    handles.push_back(open("A[" + std::to_string(i) + "]", "&elem_count=1", 0));
    ASSERT_GT(handles.back(), 0);
  }
  // With 5 ms latency the last create cannot have been answered yet, which shows that the loop did
  // not wait.
  EXPECT_EQ(sim.status(handles.back()), kPending);
  settle(handles);
  EXPECT_EQ(sim.getInt32(handles.front(), 0), 7);
  // Up to 3 is allowed because requests may be spread over more than one round trip, depending on
  // when the background work picks them up.
  EXPECT_LE(roundTrips() - before, 3);
  // So are fifty reads started together: about one round trip, not fifty.
  before = roundTrips();
  for (const int32_t h : handles) EXPECT_EQ(sim.read(h, 0), kPending);
  settle(handles);
  EXPECT_LE(roundTrips() - before, 3);
  for (const int32_t h : handles) EXPECT_EQ(sim.status(h), 0);
  // Reads that wait one for the other take a round trip each.
  before = roundTrips();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sim.read(handles[i], 1000), 0);
  EXPECT_EQ(roundTrips() - before, 5);

  // A tag the controller lacks fails its handle once the create is answered.
  const int32_t ghost = open("Nope", "&elem_count=1", 0);
  // With a time-out of 0 the create cannot know yet that the tag is missing, so it returns a valid
  // handle. The error shows up in the status later and stays for following reads.
  ASSERT_GT(ghost, 0);
  settle({ghost});
  EXPECT_EQ(sim.status(ghost), kNotFound);
  EXPECT_EQ(sim.read(ghost, 100), kNotFound);
}

TEST_F(PlcSimLibraryTest, AbortEndsTheOperationInFlight) {
  const int32_t slow = open("Slow");  // every read stalls 400 ms
  ASSERT_GT(slow, 0);
  EXPECT_EQ(sim.read(slow, 0), kPending);
  // The stall of 400 ms leaves ample time to abort while the read is still running.
  EXPECT_EQ(sim.abort(slow), 0);
  EXPECT_EQ(sim.status(slow), kAbort);
  EXPECT_EQ(sim.read(slow, 2000), 0);  // not busy: the handle reads again
  EXPECT_EQ(sim.getInt32(slow, 0), 8);
}

TEST_F(PlcSimLibraryTest, AutomaticReadsRefreshTheBufferAndMakeReadsBusy) {
  // The handle asks for a read every 30 ms. The test never calls read() on it, so a new value in
  // its buffer can come only from these automatic reads.
  const int32_t watcher = open("Tank", "&elem_count=1&auto_sync_read_ms=30");
  ASSERT_GT(watcher, 0);
  EXPECT_EQ(sim.getIntAttribute(watcher, "auto_sync_read_ms", 0), 30);
  // A second handle does the writing, because writing through the watcher would put the value into
  // its buffer directly.
  const int32_t writer = open("Tank");
  sim.setFloat32(writer, 0, 2.5f);
  ASSERT_EQ(sim.write(writer, 1500), 0);
  QElapsedTimer timer;
  timer.start();
  while (sim.getFloat32(watcher, 0) != 2.5f && timer.elapsed() < 3000) QThread::msleep(5);
  EXPECT_EQ(sim.getFloat32(watcher, 0), 2.5f);
  EXPECT_EQ(sim.status(watcher), 0);

  // Slow stalls every read by 400 ms: catch its automatic read in flight.
  const int32_t slow = open("Slow", "&elem_count=1&auto_sync_read_ms=50");
  timer.restart();
  while (sim.status(slow) != 1 && timer.elapsed() < 3000) QThread::msleep(5);
  ASSERT_EQ(sim.status(slow), 1);
  // An automatic read occupies the handle like one started by the caller, so both reads and writes
  // are refused while it runs.
  EXPECT_EQ(sim.read(slow, 1000), kBusy);
  EXPECT_EQ(sim.write(slow, 1000), kBusy);
}

TEST_F(PlcSimLibraryTest, MovingValuesFollowTheClock) {
  const int32_t ramp = open("Ramp");
  ASSERT_EQ(sim.read(ramp, 800), 0);
  const float first = sim.getFloat32(ramp, 0);
  // Lets the clock move on, so that two reads of the ramp can differ.
  QThread::msleep(60);
  ASSERT_EQ(sim.read(ramp, 800), 0);
  const float second = sim.getFloat32(ramp, 0);
  EXPECT_GE(first, 0.0f);
  EXPECT_LE(second, 100.0f);
  // Only a change is required, not a rise.
  EXPECT_NE(first, second);
}

// Each variant breaks one rule: an unknown type, invalid JSON, a fraction in a DINT, 300 in a SINT
// that ends at 127, and a structure that contains itself and so has no finite size. All give the
// same code, and the good file at the end works without a restart.
TEST_F(PlcSimLibraryTest, BadTagFileFailsCreatesUntilAGoodOneIsNamed) {
  useVariant(R"({"tags": [{"name": "A", "type": "NOPE"}]})");
  EXPECT_EQ(open("A"), -2);
  useVariant("{ not json");
  EXPECT_EQ(open("A"), -2);
  useVariant(R"({"tags": [{"name": "A", "type": "DINT", "value": 1.5}]})");
  EXPECT_EQ(open("A"), -2);
  useVariant(R"({"tags": [{"name": "A", "type": "SINT", "value": 300}]})");
  EXPECT_EQ(open("A"), -2);
  useVariant(R"({"udts": {"L_T": {"members": [{"name": "Self", "type": "L_T"}]}}, "tags": []})");
  EXPECT_EQ(open("A"), -2);
  useVariant(R"({"tags": [{"name": "A", "type": "DINT", "value": 1}]})");
  EXPECT_GT(open("A"), 0);
}

TEST_F(PlcSimLibraryTest, DemoPlantLoadsWithItsStructuresAndScopes) {
  PlcTagSim::useTags(VELMORA_SOURCE_DIR "/assets/demo/plant_demo.json");
  const int32_t label = open("AHU1.HeatingValve.Label");
  ASSERT_GT(label, 0);
  // Offset 0 of a string is its length, 12 characters here.
  EXPECT_EQ(sim.getInt32(label, 0), 12);  // "AHU1 heating"
  // Samples program scope, arrays with one and two dimensions, structure members and the tag
  // listings of the controller and of a program.
  for (const char* name :
       {"Program:Heating.Circuit_Pump.Speed", "Heat_Curve[1,4]", "Motors[2].Run", "Energy_Wh", "Pressure_Bar",
        "Plant_Name", "Zone_Flags[3]", "@tags", "Program:Ventilation.@tags"}) {
    SCOPED_TRACE(name);
    const int32_t h = open(name);
    ASSERT_GT(h, 0);
    EXPECT_EQ(sim.read(h, 1000), 0);
  }
}

}  // namespace
}  // namespace velmora
