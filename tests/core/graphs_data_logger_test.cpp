// The data logger: the capped ring of each series, watches and their colours, the earliest
// sample, and the JSON and CSV forms of a recording.

#include "core/graphs/data_logger.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace velmora;

namespace {

// Milliseconds since 1970 of a local time.
qint64 localMs(const char* iso) {
  // The text has to be a valid time, since the parsed result is used unchecked. Reading it as
  // local time makes the expected CSV texts below hold in every time zone.
  return MicroDateTime::fromIsoText(QString::fromLatin1(iso))->microsSinceEpoch() / 1000;
}

QList<double> values(const SampleRing& samples) {
  QList<double> list;
  for (const Sample& sample : samples.toList()) list.append(sample.value);
  return list;
}

// Two watches and a series pushed by a panel, with known times.
Json knownRecording() {
  // The second watch has neither type nor colour, so an import has to fill them in. The fan series
  // has no watch, and its sample is the earliest although it is listed last.
  return {{"watches",
           Json::array({{{"tag", "Level"}, {"type", "REAL"}, {"color", 0xFFFF5252}}, {{"tag", "Count"}}})},
          {"series",
           {{"Level", Json::array({{{"t", localMs("2025-03-01T14:05:09.123")}, {"v", 12}},
                                   {{"t", localMs("2025-03-01T14:05:10.123")}, {"v", 3.25}}})},
            {"Fan (F1.Speed)", Json::array({{{"t", localMs("2025-03-01T14:05:08.5")}, {"v", -1e8}}})}}}};
}

}  // namespace

TEST(SampleRing, KeepsTheNewestInArrivalOrderOnceFull) {
  SampleRing ring(4);
  for (int i = 1; i <= 10; ++i) {
    ring.append({MicroDateTime::fromMicrosSinceEpoch(i), double(i)});
    ASSERT_EQ(ring.size(), std::min(i, 4));
    // With room for four, the oldest value is 1 up to the fourth append and then moves along:
    // after the fifth it is 2, after the tenth 7.
    EXPECT_EQ(ring.first().value, std::max(1, i - 3));
    EXPECT_EQ(ring.last().value, i);
  }
  EXPECT_EQ(values(ring), (QList<double>{7, 8, 9, 10}));
  // A copy keeps its content while the original goes on.
  const SampleRing copy = ring;
  ring.append({MicroDateTime::fromMicrosSinceEpoch(11), 11});
  EXPECT_EQ(values(copy), (QList<double>{7, 8, 9, 10}));
  EXPECT_EQ(values(ring), (QList<double>{8, 9, 10, 11}));
}

TEST(DataLogger, RecordsOnlyWhileRecordingAndKeepsTheNewest7200) {
  DataLogger logger;
  QSignalSpy changes(&logger, &DataLogger::changed);
  logger.record(QStringLiteral("Level"), 1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_TRUE(logger.seriesNames().isEmpty());

  logger.start();
  // The values 0 to 7200 are one more than fit, so 0 is pushed out and 1 is the oldest left.
  for (int i = 0; i < 7201; ++i) logger.record(QStringLiteral("Level"), i);
  const SampleRing samples = logger.samplesFor(QStringLiteral("Level"));
  ASSERT_EQ(samples.size(), 7200);
  EXPECT_EQ(samples.first().value, 1);
  EXPECT_EQ(samples.last().value, 7200);
  // Equal times are allowed, as two quick records may get the same clock reading.
  EXPECT_LE(samples.first().time, samples.last().time);
  // One signal for start() and one for each record, including the one that pushed out an old
  // sample. The record before start() gave none.
  EXPECT_EQ(changes.count(), 1 + 7201);

  // Values no chart or file can hold are left out.
  logger.record(QStringLiteral("Level"), std::nan(""));
  logger.record(QStringLiteral("Level"), INFINITY);
  EXPECT_EQ(logger.samplesFor(QStringLiteral("Level")).last().value, 7200);
  EXPECT_TRUE(logger.samplesFor(QStringLiteral("Other")).isEmpty());
}

TEST(DataLogger, WatchesTakeThePaletteInTurnAndGoWithTheirSamples) {
  DataLogger logger;
  logger.addWatch(QStringLiteral("T0"), DataType::real);
  // A tag can be watched only once, and the first type stays; the empty tag in the next line is
  // refused too.
  logger.addWatch(QStringLiteral("T0"), DataType::doubleInt);
  logger.addWatch(QString(), DataType::doubleInt);
  ASSERT_EQ(logger.watches().size(), 1);
  EXPECT_EQ(logger.watches()[0].type, DataType::real);
  for (int i = 1; i < 9; ++i) logger.addWatch(QStringLiteral("T%1").arg(i), DataType::doubleInt);
  ASSERT_EQ(logger.watches().size(), 9);
  EXPECT_EQ(logger.watches()[1].color, 0xFFFF5252);
  // The ninth watch starts the palette again at its first colour.
  EXPECT_EQ(logger.watches()[8].color, DataLogger::kPalette[0]);

  logger.setWatchColor(QStringLiteral("T1"), 0xFF18FFFF);
  EXPECT_EQ(logger.watches()[1].color, 0xFF18FFFF);

  logger.start();
  for (const char* name : {"T0", "T1", "Panel (X)"}) logger.record(QString::fromLatin1(name), 1);
  // Removing a watch also drops its series, while "Panel (X)", which never had a watch, stays.
  logger.removeWatch(QStringLiteral("T0"));
  EXPECT_EQ(logger.watches().size(), 8);
  EXPECT_EQ(logger.seriesNames(), (QStringList{"T1", "Panel (X)"}));

  // Clearing drops the samples alone; the watches stay and the recording goes on.
  logger.clear();
  EXPECT_TRUE(logger.seriesNames().isEmpty());
  EXPECT_EQ(logger.watches().size(), 8);
  EXPECT_TRUE(logger.recording());
}

TEST(DataLogger, AFailedReadIsKeptUntilTheTagGivesAValueAndIsNeverExported) {
  DataLogger logger;
  logger.addWatch(QStringLiteral("Level"), DataType::real);
  logger.recordFailure(QStringLiteral("Level"), QStringLiteral("tag not found"));
  EXPECT_EQ(logger.failureFor(QStringLiteral("Level")), std::nullopt);  // not recording: no read

  logger.start();
  QSignalSpy changes(&logger, &DataLogger::changed);
  logger.recordFailure(QStringLiteral("Level"), QStringLiteral("tag not found"));
  logger.recordFailure(QStringLiteral("Level"), QStringLiteral("tag not found"));  // no news
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(logger.failureFor(QStringLiteral("Level")), QStringLiteral("tag not found"));
  EXPECT_EQ(logger.exportJson().dump().find("tag not found"), std::string::npos);

  // A value that arrives ends the failure. Removing the watch and importing, both tested below,
  // end it too, so each step first records a new failure.
  logger.record(QStringLiteral("Level"), 2.5);
  EXPECT_EQ(logger.failureFor(QStringLiteral("Level")), std::nullopt);
  logger.recordFailure(QStringLiteral("Level"), QStringLiteral("no answer in time"));
  logger.removeWatch(QStringLiteral("Level"));
  EXPECT_EQ(logger.failureFor(QStringLiteral("Level")), std::nullopt);
  logger.addWatch(QStringLiteral("Level"), DataType::real);
  logger.recordFailure(QStringLiteral("Level"), QStringLiteral("no answer in time"));
  logger.importJson(knownRecording());  // another recording: its reads are not these
  EXPECT_EQ(logger.failureFor(QStringLiteral("Level")), std::nullopt);
}

TEST(DataLogger, EarliestIsTheOldestFirstSampleOfAnySeries) {
  DataLogger logger;
  EXPECT_FALSE(logger.earliest());
  // Level starts at 14:05:09.123 and the fan at 14:05:08.5, so the result has to come from the
  // series listed second.
  logger.importJson(knownRecording());
  // The panel's series has no watch and still counts.
  EXPECT_EQ(logger.earliest()->microsSinceEpoch(), localMs("2025-03-01T14:05:08.5") * 1000);
  logger.clear();
  EXPECT_FALSE(logger.earliest());
}

TEST(DataLogger, ExportAndImportReproduceTheRecordingToTheMillisecond) {
  DataLogger source;
  source.addWatch(QStringLiteral("Level"), DataType::real);
  source.addWatch(QStringLiteral("Count"), DataType::doubleInt);
  source.setWatchColor(QStringLiteral("Count"), 0xFFE040FB);
  source.start();
  for (int i = 0; i < 5; ++i) {
    source.record(QStringLiteral("Level"), 20.5 + i);
    source.record(QStringLiteral("Panel (P1)"), -i);
  }
  const Json exported = source.exportJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : exported.items()) keys.push_back(key);
  // The keys have to come out in this order, so the JSON type must keep the order of insertion and
  // not sort by name.
  EXPECT_EQ(keys, (std::vector<std::string>{"v", "exportedAt", "watches", "series"}));
  EXPECT_EQ(exported["v"], 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?$)"))
                  .match(QString::fromStdString(exported["exportedAt"].get<std::string>()))
                  .hasMatch());

  DataLogger copy;
  // Recording is switched on so that the check below can show that an import switches it off.
  copy.start();
  // Through text, as a file carries it.
  copy.importJson(Json::parse(exported.dump()));
  EXPECT_FALSE(copy.recording());
  EXPECT_EQ(copy.watches(), source.watches());
  // "Count" is watched but was never recorded, so it has no series; the panel's series comes
  // across without a watch.
  EXPECT_EQ(copy.seriesNames(), (QStringList{"Level", "Panel (P1)"}));
  for (const QString& name : copy.seriesNames()) {
    const QList<Sample> original = source.samplesFor(name).toList();
    const QList<Sample> read = copy.samplesFor(name).toList();
    ASSERT_EQ(read.size(), original.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].value, original[i].value);
      // The file carries whole milliseconds, so the original is cut down the same way: 1234567
      // microseconds become 1234000.
      EXPECT_EQ(read[i].time.microsSinceEpoch(), original[i].time.microsSinceEpoch() / 1000 * 1000);
    }
  }
}

TEST(DataLogger, ImportDefaultsMissingWatchFieldsAndKeepsTheNewestOfALongSeries) {
  Json json = knownRecording();
  Json& level = json["series"]["Level"];
  // These follow the two samples already there, one second apart and all later. Of the 7302 the
  // newest 7200 stay, that is the values 100 to 7299.
  for (int i = 0; i < 7300; ++i)
    level.push_back({{"t", localMs("2025-03-02T00:00:00") + i * 1000}, {"v", i}});
  DataLogger logger;
  logger.importJson(json);
  EXPECT_EQ(logger.watches()[1], (WatchSeries{QStringLiteral("Count"), DataType::doubleInt, 0xFF40C4FF}));
  const SampleRing samples = logger.samplesFor(QStringLiteral("Level"));
  EXPECT_EQ(samples.size(), 7200);
  EXPECT_EQ(samples.last().value, 7299);
}

TEST(DataLogger, AFailingImportLeavesEverythingAsItWas) {
  // Each case makes one change to a recording that imports well, so the failure can only come from
  // that change.
  const auto broken = [](const std::function<void(Json&)>& change) {
    Json json = knownRecording();
    change(json);
    return json;
  };
  const struct {
    const char* what;
    Json json;
  } cases[] = {
      {"watch without tag", broken([](Json& j) {
         j["watches"][1] = {{"type", "REAL"}};
       })},
      {"tag not a text", broken([](Json& j) { j["watches"][0]["tag"] = 5; })},
      {"colour not a number", broken([](Json& j) { j["watches"][0]["color"] = "red"; })},
      {"watches not an array", broken([](Json& j) { j["watches"] = Json::object(); })},
      {"series an array", broken([](Json& j) { j["series"] = Json::array(); })},
      {"samples not an array", broken([](Json& j) { j["series"]["Level"] = 3; })},
      {"time missing", broken([](Json& j) { j["series"]["Level"][1].erase("t"); })},
      {"time a text", broken([](Json& j) { j["series"]["Level"][1]["t"] = "now"; })},
      {"time beyond the calendar", broken([](Json& j) { j["series"]["Level"][0]["t"] = 9e15; })},
      {"value null", broken([](Json& j) { j["series"]["Level"][0]["v"] = nullptr; })},
      {"not an object", Json::array()},
  };
  DataLogger logger;
  logger.addWatch(QStringLiteral("Keep"), DataType::real);
  logger.start();
  logger.record(QStringLiteral("Keep"), 42);
  // The CSV holds every sample with its time and serves as a snapshot to compare with after each
  // failed import.
  const QString before = logger.toCsv();
  QSignalSpy changes(&logger, &DataLogger::changed);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The exact family of exceptions matters: one that does not derive from std::runtime_error
    // would fail here.
    EXPECT_THROW(logger.importJson(c.json), std::runtime_error);
    EXPECT_EQ(logger.toCsv(), before);
    EXPECT_EQ(logger.watches().size(), 1);
    // A successful import stops the recording, so this also shows that nothing is touched before
    // the whole input has been checked.
    EXPECT_TRUE(logger.recording());
  }
  EXPECT_EQ(changes.count(), 0);
}

TEST(DataLogger, CsvListsEverySampleSeriesBySeries) {
  DataLogger logger;
  logger.importJson(knownRecording());
  // Series come in the order of the recording, not by time, which puts the fan's earlier sample
  // last. Times always show three decimals, and 12, an integer in the JSON, becomes 12.0.
  EXPECT_EQ(logger.toCsv(),
            "timestamp,series,value\n"
            "2025-03-01T14:05:09.123,\"Level\",12.0\n"
            "2025-03-01T14:05:10.123,\"Level\",3.25\n"
            "2025-03-01T14:05:08.500,\"Fan (F1.Speed)\",-100000000.0\n");
  // Whole numbers get ".0" so that they read as decimals, but a number written with an exponent,
  // such as 1e+21, does not.
  for (const auto& [value, text] : std::initializer_list<std::pair<double, const char*>>{
           {0, "0.0"}, {0.1, "0.1"}, {-42, "-42.0"}, {1e21, "1e+21"}, {1.5e-7, "1.5e-07"}})
    EXPECT_EQ(decimalText(value), text);
}
