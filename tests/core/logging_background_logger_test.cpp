// The background logger: its stored settings, the sample cap, statistics and the CSV export, and
// recording from the simulated controller.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

#include "core/logging/background_logger.h"
#include "core/logging/log_csv.h"
#include "core/plc/eip_service.h"
#include "core/store/key_value_store.h"
#include "support/await.h"
#include "support/sim_tag_file.h"

using namespace velmora;

namespace {

// Members are built in this order and destroyed in reverse: the store's file lies in dir, and the
// logger holds pointers to eip and store, so it has to come last and go first.
struct Logger {
  QTemporaryDir dir;
  KeyValueStore store{dir.filePath(QStringLiteral("store.sqlite3"))};
  EipService eip;
  BackgroundLogger logger{&eip, &store};

  Logger() { logger.load(); }
};

// Times are built from local clock time, so the CSV texts expected below do not depend on the
// machine's time zone. The milliseconds are fixed at 123: at(19, 456) is 14:05:19.123456.
MicroDateTime at(int second, int micros = 0) {
  const QDateTime local(QDate(2025, 3, 1), QTime(14, 5, second, 123), Qt::LocalTime);
  return MicroDateTime::fromMicrosSinceEpoch(MicroDateTime::fromDateTime(local).microsSinceEpoch() + micros);
}

}  // namespace

TEST(BackgroundLogger, KeepsTagsAndIntervalInTheStore) {
  Logger f;
  EXPECT_EQ(f.logger.interval(), 5);
  EXPECT_TRUE(f.logger.tags().isEmpty());
  QSignalSpy changed(&f.logger, &BackgroundLogger::changed);

  f.logger.addTag(QStringLiteral("  Count "), false);
  f.logger.addTag(QStringLiteral("Count"), true);  // the same name once trimmed
  f.logger.addTag(QStringLiteral("   "), true);
  f.logger.addTag(QStringLiteral("Level"), true);
  f.logger.removeTag(2);
  f.logger.removeTag(-1);
  // Only the first "Count" and "Level" count. The duplicate, the blank name and the two indexes
  // outside 0 and 1 are ignored without a signal.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(f.logger.tags(), (QList<LoggedTag>{{"Count", false}, {"Level", true}}));
  EXPECT_EQ(f.store.getString("bglog_tags"), R"([{"t":"Count","r":false},{"t":"Level","r":true}])");
  EXPECT_EQ(f.store.getInt("bglog_interval"), 5);

  // The interval is held between 1 and 3600 seconds: 0 and -7 become 1, 5000 becomes 3600, and the
  // clamped number is the one stored.
  for (const auto& [asked, kept] : {std::pair{0, 1}, {-7, 1}, {5000, 3600}, {3600, 3600}, {30, 30}}) {
    f.logger.setInterval(asked);
    EXPECT_EQ(f.logger.interval(), kept) << asked;
    EXPECT_EQ(f.store.getInt("bglog_interval"), kept) << asked;
  }

  BackgroundLogger again(&f.eip, &f.store);
  again.load();
  EXPECT_EQ(again.tags(), f.logger.tags());
  EXPECT_EQ(again.interval(), 30);
  again.removeTag(0);
  EXPECT_EQ(again.tags(), (QList<LoggedTag>{{"Level", true}}));
}

TEST(BackgroundLogger, StoredTagListsThatCannotBeReadLoadEmpty) {
  Logger f;
  // Broken JSON, an object in place of the list, a number as name and a text as flag. Values of
  // the wrong type are not converted: the 5 does not turn into a tag "5", nor "yes" into true.
  for (const char* stored : {"{broken", R"({"t":"A"})", R"([{"t":5}])", R"([{"t":"A","r":"yes"}])"}) {
    f.store.setString("bglog_tags", QString::fromUtf8(stored));
    f.logger.load();
    EXPECT_TRUE(f.logger.tags().isEmpty()) << stored;
  }
  f.store.setString("bglog_tags", R"([{"t":"A"},{"r":false}])");  // missing keys take their defaults
  f.store.setInt("bglog_interval", 0);
  f.logger.load();
  // A missing r reads as true and a missing t as an empty name, which addTag() would refuse. The
  // stored interval of 0 is clamped as in setInterval().
  EXPECT_EQ(f.logger.tags(), (QList<LoggedTag>{{"A", true}, {"", false}}));
  EXPECT_EQ(f.logger.interval(), 1);
}

TEST(BackgroundLogger, StartNeedsTagsAndRecordsNothingWhileDisconnected) {
  Logger f;
  f.logger.start();
  EXPECT_FALSE(f.logger.running());  // no tags
  f.logger.addTag(QStringLiteral("Count"), false);
  f.logger.start();
  EXPECT_TRUE(f.logger.running());
  // start() runs its first step at once, so this short run of the event loop is enough for a step
  // to have come up without a connection.
  QTest::qWait(20);
  EXPECT_TRUE(f.logger.samples().isEmpty());
  f.logger.stop();
  EXPECT_FALSE(f.logger.running());
}

TEST(LogCsv, NumberTextIsShortestAndKeepsRealsApartFromIntegers) {
  const double inf = std::numeric_limits<double>::infinity();
  // A PlcValue is an integer or a real, and the text must tell which: 42 against 42.0. Reals are
  // written plainly from 0.000001 up to below 1e21 in size and with an exponent outside that
  // range, as 1e-7 and 1e+21 show.
  const std::pair<PlcValue, const char*> cases[] = {
      {qint64(42), "42"},
      {42.0, "42.0"},
      {qint64(-70000), "-70000"},
      {21.5, "21.5"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {double(float(0.1)), "0.10000000149011612"},  // a REAL as the controller holds it
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {1e21, "1e+21"},
      {-1.25e22, "-1.25e+22"},
      {std::nan(""), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(LogCsv::numberText(value), text) << text;
}

TEST(LogCsv, SampleTimesAreLocalAcrossClockChanges) {
  // The zone belongs to the whole process, so it is put back at the end. A null array means TZ was
  // not set, which is different from set but empty.
  const QByteArray zone = qgetenv("TZ");
  // Clock changes of 2025: Berlin in spring and autumn, Lord Howe Island by half an hour; and
  // Kathmandu's quarter-hour offset.
  const std::pair<const char*, const char*> cases[] = {{"Europe/Berlin", "2025-03-30T00:00:00Z"},
                                                       {"Europe/Berlin", "2025-10-26T00:00:00Z"},
                                                       {"Australia/Lord_Howe", "2025-04-05T14:00:00Z"},
                                                       {"Asia/Kathmandu", "2025-06-01T17:00:00Z"}};
  for (const auto& [tz, from] : cases) {
    qputenv("TZ", tz);
    SampleLog log;
    QStringList expected;
    const qint64 start =
        QDateTime::fromString(QString::fromLatin1(from), Qt::ISODate).toMSecsSinceEpoch() * 1000;
    // Covers four hours in steps of 7 minutes, 35 samples from 0 to 238. Berlin changes its clocks
    // at 01:00 UTC, one hour after the start, so samples lie on both sides; in autumn the local
    // hour from 2 to 3 comes twice.
    for (qint64 minute = 0; minute < 4 * 60; minute += 7) {
      const auto time = MicroDateTime::fromMicrosSinceEpoch(start + minute * 60'000'000 + minute % 3 * 1001);
      log.append(time, {{"A", qint64(1)}});
      expected.append(time.toIsoText());
    }
    const QList<QByteArray> lines = LogCsv::encode({"A"}, log).split('\n');
    for (int i = 0; i < expected.size(); ++i)
      EXPECT_EQ(lines.at(i + 1), expected[i].toLatin1() + ";1") << tz << " " << i;
  }
  if (zone.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", zone);
}

TEST(BackgroundLogger, StatisticsAndCsvCoverEveryListedTag) {
  Logger f;
  f.logger.addTag(QStringLiteral("Count"), false);
  f.logger.addTag(QStringLiteral("Temp"), true);
  f.logger.addTag(QStringLiteral("Dead"), true);  // never read
  f.logger.addTag(QStringLiteral("Gone"), false);
  f.logger.addTag(QStringLiteral("Mixed"), false);
  f.logger.record(at(9), {{"Count", qint64(42)}, {"Temp", 42.0}, {"Gone", qint64(1)}, {"Mixed", qint64(7)}});
  f.logger.record(at(14), {{"Count", qint64(-3)}, {"Temp", 21.5}, {"Mixed", 7.0}});
  f.logger.record(at(19, 456), {{"Temp", 21.5}});
  f.logger.record(at(24), {});  // a step without values keeps nothing
  // Drops "Gone". Its value stays in the first sample, but the statistics and the CSV go by the
  // list of tags and no longer show it.
  f.logger.removeTag(3);
  EXPECT_EQ(f.logger.samples().size(), 3);

  const QMap<QString, TagStats> stats = f.logger.stats();
  // "Dead" has no entry because it has no values; the CSV below still gives it a column.
  EXPECT_EQ(stats.keys(), (QStringList{"Count", "Mixed", "Temp"}));
  EXPECT_EQ(stats["Count"].count, 2);
  EXPECT_EQ(stats["Count"].min, PlcValue(qint64(-3)));
  EXPECT_EQ(stats["Count"].max, PlcValue(qint64(42)));
  EXPECT_DOUBLE_EQ(stats["Count"].mean, 19.5);
  // Equal values: the first one read counts, here the integer.
  EXPECT_EQ(stats["Mixed"].min, PlcValue(qint64(7)));
  EXPECT_EQ(stats["Mixed"].max, PlcValue(qint64(7)));

  // A tag without a value leaves its cell empty. The mean has three decimals: Temp gives (42.0 +
  // 21.5 + 21.5) / 3 = 28.333. Microseconds appear only where the time has them, as in .123456.
  EXPECT_EQ(f.logger.toCsv(),
            "Zeit;Count;Temp;Dead;Mixed\n"
            "2025-03-01T14:05:09.123;42;42.0;;7\n"
            "2025-03-01T14:05:14.123;-3;21.5;;7.0\n"
            "2025-03-01T14:05:19.123456;;21.5;;\n"
            "\n"
            "Statistik;Count;Temp;Dead;Mixed\n"
            "Min;-3;21.5;;7\n"
            "Max;42;42.0;;7\n"
            "Mittel;19.500;28.333;;7.000\n"
            "n;2;3;0;2\n");

  // A name that would split the line is quoted.
  f.logger.addTag(QStringLiteral("A;\"B\""), true);
  EXPECT_TRUE(f.logger.toCsv().startsWith("Zeit;Count;Temp;Dead;Mixed;\"A;\"\"B\"\"\"\n"));

  // clear() takes the samples and leaves the tags, so the header and the statistics keep their
  // columns, with n at 0.
  f.logger.clear();
  EXPECT_EQ(f.logger.toCsv(),
            "Zeit;Count;Temp;Dead;Mixed;\"A;\"\"B\"\"\"\n\nStatistik;Count;Temp;Dead;Mixed;\"A;\"\"B\"\"\"\n"
            "Min;;;;;\nMax;;;;;\nMittel;;;;;\nn;0;0;0;0;0\n");
}

TEST(BackgroundLogger, WritesTheCsvInTheBackground) {
  Logger f;
  f.logger.addTag(QStringLiteral("Temp"), true);
  f.logger.record(at(9), {{"Temp", 21.5}});
  const QString path = f.dir.filePath(QStringLiteral("Log_ä.csv"));
  QFuture<FileResult> written = f.logger.writeCsv(path);
  f.logger.clear();  // the export works on its own copy
  ASSERT_TRUE(QTest::qWaitFor([&] { return written.isFinished(); }, 5000));
  EXPECT_TRUE(written.result().ok()) << written.result().error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("Zeit;Temp\n2025-03-01T14:05:09.123;21.5\n"));

  const QFuture<FileResult> refused = f.logger.writeCsv(f.dir.filePath(QStringLiteral("missing/Log.csv")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return refused.isFinished(); }, 5000));
  EXPECT_FALSE(refused.result().ok());
}

TEST(SampleLog, KeepsTheNewest50000SamplesInOrder) {
  SampleLog log;
  // 50,000 + 2500 = 52,500 samples, numbered by i, so the oldest 2500 must drop out and index 0
  // then holds number 2500.
  const qsizetype total = SampleLog::kMaxSamples + 2500;  // past more than one compaction
  for (qsizetype i = 0; i < total; ++i) {
    PlcValues values{{"A", qint64(i)}};
    if (i % 3 == 0) values.insert("B", double(i) / 2);
    log.append(MicroDateTime::fromMicrosSinceEpoch(i), values);
  }
  ASSERT_EQ(log.size(), SampleLog::kMaxSamples);
  for (qsizetype index : {qsizetype(0), qsizetype(1), SampleLog::kMaxSamples - 1}) {
    const qint64 number = 2500 + index;
    EXPECT_EQ(log.time(index).microsSinceEpoch(), number);
    const auto cells = log.cells(index);
    ASSERT_EQ(cells.size(), number % 3 == 0 ? 2u : 1u) << index;
    EXPECT_EQ(cells[0].value(), PlcValue(qint64(number)));
    if (cells.size() == 2) {
      EXPECT_EQ(cells[1].value(), PlcValue(double(number) / 2));
    }
  }
  const auto stats = log.stats({"A", "B", "C"});
  EXPECT_EQ(stats.keys(), (QStringList{"A", "B"}));
  EXPECT_EQ(stats["A"].count, SampleLog::kMaxSamples);
  // The statistics follow the kept samples: A starts at 2500, not 0. B was given only for
  // multiples of 3, the first kept one being 2502, which gives 1251.0.
  EXPECT_EQ(stats["A"].min, PlcValue(qint64(2500)));
  EXPECT_EQ(stats["A"].max, PlcValue(qint64(total - 1)));
  EXPECT_EQ(stats["B"].min, PlcValue(2502 / 2.0));

  log.clear();
  EXPECT_TRUE(log.isEmpty());
  // Clearing forgets the columns too, so a name seen before is unknown again.
  EXPECT_EQ(log.columnOf("A"), -1);
}

namespace {

// A logger on an EipService connected to the simulated controller (the connection probe meets a
// loopback listener).
struct SimLogger : Logger {
  QTcpServer listener;

  SimLogger() {
    // The base has already built eip, so these variables can take effect only from connectTo() on
    // and must be set before it.
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/bglog_tags.json");
    listener.listen(QHostAddress::LocalHost, 0);
    auto connected = eip.connectTo({"127.0.0.1", 0, listener.serverPort()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected.isFinished(); }, 6000) && connected.result());
  }
};

}  // namespace

TEST(BackgroundLogger, RecordsTheTagsReadFromTheController) {
  SimLogger f;
  f.logger.setInterval(1);
  for (const char* name : {"Count", "Neg", "Broken"}) f.logger.addTag(name, false);
  for (const char* name : {"Level", "Whole", "Ghost"}) f.logger.addTag(name, true);
  f.logger.start();
  EXPECT_TRUE(f.logger.running());
  WAIT_EQ(f.logger.samples().size(), 1, 5000);  // the first step runs at once

  const QByteArray csv = f.logger.toCsv();
  const QList<QByteArray> lines = csv.split('\n');
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[0], "Zeit;Count;Neg;Broken;Level;Whole;Ghost");
  // The time in front is that of the run, so only the end is compared. Broken and Ghost gave
  // nothing and leave empty cells.
  EXPECT_TRUE(lines[1].endsWith(";70000;-2;;42.5;42.0;")) << lines[1].toStdString();
  EXPECT_TRUE(csv.endsWith("n;1;1;0;1;1;0\n")) << csv.toStdString();
  // The tags that gave nothing say why, the others nothing.
  EXPECT_EQ(f.logger.failureFor(QStringLiteral("Count")), std::nullopt);
  EXPECT_EQ(f.logger.failureFor(QStringLiteral("Level")), std::nullopt);
  // value_or() turns a missing failure into an empty text, so this expects a failure that is
  // present and has a reason.
  EXPECT_FALSE(f.logger.failureFor(QStringLiteral("Broken")).value_or(QString()).isEmpty());
  EXPECT_FALSE(f.logger.failureFor(QStringLiteral("Ghost")).value_or(QString()).isEmpty());

  WAIT_TRUE(f.logger.samples().size() >= 2, 3000);  // the timer's step, 1 s later
  f.logger.stop();
}

TEST(BackgroundLogger, AStepWhoseReadsAllFailAddsNoSampleButSaysWhyUntilTheTagReadsAgain) {
  SimLogger f;
  f.logger.setInterval(1);
  f.logger.addTag(QStringLiteral("Broken"), false);
  f.logger.addTag(QStringLiteral("Ghost"), true);
  // Made after addTag(), so those signals are not in the count below. Two failed tags in one step
  // then give a single signal.
  QSignalSpy changed(&f.logger, &BackgroundLogger::changed);
  f.logger.start();
  WAIT_TRUE(f.logger.failureFor(QStringLiteral("Ghost")).has_value(), 5000);
  EXPECT_EQ(f.eip.failCount(), 2);
  EXPECT_TRUE(f.logger.samples().isEmpty());
  EXPECT_TRUE(f.logger.running());
  EXPECT_EQ(f.logger.failureFor(QStringLiteral("Ghost")), "tag cannot be created / PLCTAG_ERR_CREATE");
  EXPECT_TRUE(f.logger.failureFor(QStringLiteral("Broken")).has_value());
  EXPECT_EQ(changed.count(), 2);  // the start, then the failures

  // The controller gets "Ghost": the next step records it and its failure goes.
  const velmora::testing::SimTagFile tags(
      R"({"tags": [{"name": "Ghost", "type": "REAL", "value": 7.5},
                   {"name": "Broken", "type": "DINT", "fail": "read"}]})");
  ASSERT_TRUE(tags.ok());
  // Broken still fails in the new tag list, so this sample holds Ghost alone: one tag that reads
  // is enough for a step to be kept.
  WAIT_EQ(f.logger.samples().size(), 1, 3000);
  EXPECT_EQ(f.logger.failureFor(QStringLiteral("Ghost")), std::nullopt);
  EXPECT_EQ(f.logger.stats().value(QStringLiteral("Ghost")).count, 1);
  f.logger.stop();
  // Index 0 is Broken, which the new tag list still lets fail, so its failure ends by the removal
  // and not by a good read.
  f.logger.removeTag(0);  // a tag no longer listed keeps no failure
  EXPECT_EQ(f.logger.failureFor(QStringLiteral("Broken")), std::nullopt);
}
