// The graphs screen: clock texts and cursor entries, the chart's window, sampling watched tags
// from the simulated controller, the legend, and export and import of a recording.

#include "ui/screens/graphs/graphs_screen.h"
#include "core/graphs/data_logger.h"
#include "core/plc/eip_service.h"
#include "support/app_fixture.h"
#include "support/sim_tag_file.h"
#include "ui/screens/graphs/add_variable_sheet.h"
#include "ui/screens/graphs/cursor_controls.h"
#include "ui/screens/graphs/graph_chart.h"
#include "ui/screens/graphs/graph_legend.h"
#include "ui/screens/home/home_screen.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// The result is dereferenced unchecked, so pass only well-formed ISO texts.
MicroDateTime localTime(const char* iso) {
  return *MicroDateTime::fromIsoText(QString::fromLatin1(iso));
}

}  // namespace

TEST(GraphGeometry, ParsesClockTextsOnTheDayOfTheFirstSample) {
  // Results are seconds after this 06:30 start. " 8:1:2 " is 08:01:02, which is 1 h 31 min 2 s
  // later, or 5462. "7:90" becomes 08:30, two hours later, or 7200. "30" is 06:00 on the next day,
  // 23.5 hours later, or 84600.
  const MicroDateTime earliest = localTime("2025-03-01T06:30:00");
  const struct {
    const char* text;
    // Empty means the text gives no time at all, which is different from 0, the result for times
    // before the first sample.
    std::optional<double> seconds;
  } cases[] = {
      {"7", 1800},
      {"07:00:30", 1830},
      {" 8:1:2 ", 5462},
      {"7:90", 7200},        // minutes roll over into the hour
      {"30", 84600},         // and hours into the next day
      {"7:00:00:99", 1800},  // further parts are ignored
      {"7:xx:15", 1815},     // a part that is not a number counts as 0
      {"6:29:59", 0},        // before the first sample
      {"-1", 0},
      {"x", 0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {":30", std::nullopt},
      {"99999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    // Names the text in a failure message, since all cases share one assertion.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseClock(QString::fromUtf8(c.text), earliest), c.seconds);
  }
  // Whole milliseconds after a first sample with microseconds.
  EXPECT_EQ(parseClock(QStringLiteral("6:30:01"), localTime("2025-03-01T06:30:00.000600")), 0.999);
  // The fraction of a second is not shown. In the next check 63000 s is 17.5 hours, which takes
  // 06:30 to midnight, and the clock starts again at 00:00:00 with no sign of the new day.
  EXPECT_EQ(clockText(earliest, 1830.4), "07:00:30");
  EXPECT_EQ(clockText(earliest, 63000), "00:00:00");
}

TEST(GraphGeometry, CursorEntriesClampToTheRange) {
  const MicroDateTime earliest = localTime("2025-03-01T06:30:00");
  // A comma is accepted as the decimal sign. Values outside 0 to 10 move to the nearer end, so -20
  // gives 0 and 1e3 gives 10, while a text that is not one finite number gives no entry.
  EXPECT_EQ(valueEntry(QStringLiteral("3,5"), 0, 10), 3.5);
  EXPECT_EQ(valueEntry(QStringLiteral(" -20 "), 0, 10), 0);
  EXPECT_EQ(valueEntry(QStringLiteral("1e3"), 0, 10), 10);
  for (const char* text : {"", "abc", "1,2,3", "nan"})
    EXPECT_FALSE(valueEntry(QString::fromLatin1(text), 0, 10));

  // The last argument is the length of the recording in seconds. 6:31 lies 60 s after the start,
  // 5:00 lies before it and gives 0, and 23:00 would be 59400 s and is cut to 100.
  EXPECT_EQ(timeEntry(QStringLiteral("6:31"), earliest, 100), 60);
  EXPECT_EQ(timeEntry(QStringLiteral("5"), earliest, 100), 0);
  EXPECT_EQ(timeEntry(QStringLiteral("23"), earliest, 100), 100);
  // With a length of 0 the upper end is 1 instead, the same one-second width that the chart window
  // takes for a single sample.
  EXPECT_EQ(timeEntry(QStringLiteral("23"), earliest, 0), 1);
  EXPECT_FALSE(timeEntry(QString(), earliest, 100));

  // A cursor that is not set rests at the lower end of its slider, and a set one is held between
  // the two ends.
  EXPECT_EQ(sliderPosition(std::nullopt, 2, 5), 2);
  EXPECT_EQ(sliderPosition(7, 2, 5), 5);
  EXPECT_EQ(sliderPosition(-1, 2, 5), 2);
  EXPECT_EQ(sliderPosition(3.5, 2, 5), 3.5);
}

TEST(GraphGeometry, ChartWindowFollowsTheZoomAndWidensFlatValues) {
  // One sample: no time yet, the value ± 1, widened by 8 %.
  const ChartWindow single = chartWindow({0, 4, 6, true}, 0);
  EXPECT_EQ(single.minX, 0);
  EXPECT_EQ(single.maxX, 1);
  // The values run from 4 to 6, a span of 2, and 8 % of that is 0.16 on each side: 3.84 and 6.16.
  // The label step is a fifth of the time width, here 1 / 5 = 0.2.
  EXPECT_DOUBLE_EQ(single.minY, 3.84);
  EXPECT_DOUBLE_EQ(single.maxY, 6.16);
  EXPECT_DOUBLE_EQ(single.labelStep, 0.2);

  // A zoom of 10 shows the last 10 of 100 seconds, 90 to 100, with labels every 10 / 5 = 2 s. Zoom
  // 0 means the whole recording. A recording of 8 s under a zoom of 10 starts at 0 rather than at
  // -2.
  const GraphExtent long100{100, 0, 50, true};
  EXPECT_EQ(chartWindow(long100, 10).minX, 90);
  EXPECT_EQ(chartWindow(long100, 10).maxX, 100);
  EXPECT_EQ(chartWindow(long100, 10).labelStep, 2);
  EXPECT_EQ(chartWindow(long100, 0).minX, 0);
  EXPECT_EQ(chartWindow({8, 0, 50, true}, 10).minX, 0);
}

TEST(GraphGeometry, ALineBreaksWhereSamplesAreMissingAndKeepsTheExtremesOfEachColumn) {
  const MicroDateTime start = MicroDateTime::fromMicrosSinceEpoch(1'700'000'000'000'000);
  // Builds a ring from pairs of seconds after the start and a value. Seconds become whole
  // microseconds, so 0.6 is stored as 600000 after the start.
  const auto ring = [&](const QList<std::pair<double, double>>& samples) {
    SampleRing ring(kGraphCapacity);
    for (const auto& [seconds, value] : samples)
      ring.append(
          {MicroDateTime::fromMicrosSinceEpoch(start.microsSinceEpoch() + qint64(seconds * 1e6)), value});
    return ring;
  };
  const ChartWindow window{0, 10, 0, 100, 2};
  // Writes points as "x:y" so that a whole line can be compared as one text. A point whose y is
  // NaN marks a break and is written as "|".
  const auto texts = [](const QList<QPointF>& points) {
    QStringList texts;
    for (const QPointF& p : points)
      texts.append(std::isnan(p.y()) ? QStringLiteral("|") : QStringLiteral("%1:%2").arg(p.x()).arg(p.y()));
    return texts.join(QLatin1Char(' '));
  };
  // Two seconds apart (one tick without a sample) are still joined; four seconds break the line.
  EXPECT_EQ(texts(linePoints(ring({{0, 1}, {1, 2}, {3, 3}, {7, 4}, {8, 5}}), start, window, 100)),
            "0:1 1:2 3:3 | 7:4 8:5");
  // A lone sample yields its point with no break mark before or after it.
  EXPECT_EQ(texts(linePoints(ring({{4, 9}}), start, window, 100)), "4:9");

  // Thinned: per column only its lowest and highest sample, in their order, and still broken at a gap.
  QList<std::pair<double, double>> dense;
  // The values repeat 0 to 6. Samples 0 to 19 fall into the first column of 2 s, where the lowest
  // is 0 at 0 s and the highest 6 at 0.6 s. Samples 20 to 39 fill the second, which starts with 6
  // at 2 s and reaches 0 at 2.1 s, so there the highest comes first.
  for (int i = 0; i < 40; ++i) dense.append({i * 0.1, double(i % 7)});  // 0 … 3.9 s, 10 a second
  // It comes 5.1 s after the last dense sample, enough for a gap, and has a column to itself, so
  // it appears once.
  dense.append({9.0, 50});
  const QList<QPointF> thin = linePoints(ring(dense), start, window, 5);  // columns of 2 s
  EXPECT_EQ(texts(thin), "0:0 0.6:6 2:6 2.1:0 | 9:50");
}

TEST(GraphGeometry, LegendLabelShortensLongTagsAndShowsTheLastValue) {
  const QString tag = QStringLiteral("Program:Lueftung.AI_Temp_Zul");  // 28 characters
  // The ellipsis and the last 23 characters make 24, the longest label shown. The tag of exactly
  // 24 characters below therefore stays whole. The end is kept because that is where this tag
  // differs from others of the same program.
  EXPECT_EQ(legendLabel({tag, DataType::real}, std::nullopt), QStringLiteral("…") + tag.right(23));
  EXPECT_EQ(legendLabel({QStringLiteral("Level"), DataType::real}, 21.456), "Level  =21.456");
  // An integer type shows its value without decimals, even though the value is passed as a
  // floating-point number.
  EXPECT_EQ(legendLabel({QStringLiteral("Count"), DataType::doubleInt}, 7), "Count  =7");
  EXPECT_EQ(legendLabel({QString(24, QLatin1Char('x')), DataType::doubleInt}, std::nullopt),
            QString(24, QLatin1Char('x')));
}

TEST(CursorControls, SlidersShowCursorsClampedButLeaveThemAsSet) {
  CursorControls controls;
  QList<GraphCursors> reported;
  QObject::connect(&controls, &CursorControls::cursorsChanged,
                   [&](const GraphCursors& cursors) { reported.append(cursors); });
  // In order: y1 at 50, y2 not set, t1 at 30 s and t2 at 5 s. The recording below covers 20 s and
  // values from 0 to 10, so y1 and t1 both lie outside it.
  const GraphCursors cursors{50, std::nullopt, 30, 5};
  controls.refresh({20, 0, 10, true}, localTime("2025-03-01T06:30:00"), 30, cursors);
  EXPECT_EQ(controls.slider(CursorId::y1)->value(), controls.slider(CursorId::y1)->maximum());
  EXPECT_EQ(controls.slider(CursorId::y2)->value(), 0);
  EXPECT_EQ(controls.slider(CursorId::t1)->value(), controls.slider(CursorId::t1)->maximum());
  // Buttons and differences use the cursors as set, not as clamped: y1 still reads 50.00, and ΔT
  // is 30 - 5 = 25 s although the t1 slider stops at 20 s. A difference with one unset cursor
  // shows a dash.
  EXPECT_EQ(controls.valueButton(CursorId::y1)->text(), "50.00");
  EXPECT_EQ(controls.valueButton(CursorId::y2)->text(), "—");
  EXPECT_EQ(controls.valueButton(CursorId::t2)->text(), "06:30:05");
  EXPECT_EQ(controls.deltaY()->text(), "ΔY: —");
  EXPECT_EQ(controls.deltaT()->text(), "ΔT = 25.0 s");
  EXPECT_TRUE(controls.zoomChip(2)->isChecked());
  // refresh moves the sliders, but must not report that as a user's change. Otherwise the clamped
  // positions would come back as the new cursors and replace the 50.
  EXPECT_TRUE(reported.isEmpty());

  // Position 250 means 2.5 in the range 0 to 10, a quarter of the way. Only the moved cursor
  // changes: y1 is reported as 50 again, not as the 10 its slider shows.
  controls.slider(CursorId::y2)->setValue(250);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_DOUBLE_EQ(*reported[0].y2, 2.5);
  EXPECT_EQ(reported[0].y1, 50);
  controls.clearButton()->click();
  EXPECT_EQ(reported.last(), GraphCursors{});
}

namespace {

// Runs each test signed in, with a visible window, against the simulated controller and the tags
// of one fixture file. Recording and watches live in the context's logger, so tests can check them
// apart from the screen.
class GraphsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Library and tag file are chosen through the environment, and both must be set before a test
    // connects.
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/graphs_tags.json");
    // The expected texts in these tests are English. TearDown sets German again.
    f.ctx()->settings->setLocale(QStringLiteral("en"));
    f.signIn();
    f.window()->resize(1100, 800);
    f.window()->show();
  }
  void TearDown() override {
    f.ctx()->eip->disconnect();
    f.ctx()->settings->setLocale(QStringLiteral("de"));
  }

  GraphsScreen* open(bool connect) {
    if (connect) {
      // EXPECT rather than ASSERT, because an ASSERT returns without a value and does not compile
      // in a function that returns a pointer.
      EXPECT_TRUE(f.connectToLoopback());
    }
    auto* screen = new GraphsScreen(f.ctx());
    f.window()->push(screen);
    return screen;
  }
  DataLogger* logger() { return f.ctx()->dataLogger; }

  AppFixture f;
};

}  // namespace

TEST_F(GraphsScreenTest, SamplesWatchesEverySecondAndDropsARemovedOne) {
  GraphsScreen* screen = open(true);
  EXPECT_EQ(screen->chart()->page(), GraphChart::Page::noWatches);
  EXPECT_FALSE(screen->disconnectedLabel()->isVisible());
  screen->addVariable(QStringLiteral("Ramp"), DataType::real);
  EXPECT_FALSE(logger()->recording());  // a new variable starts nothing: the first ▶ does
  screen->recordButton()->click();
  EXPECT_TRUE(logger()->recording());
  // A BOOL is watched, and read, as an integer.
  AddVariableSheet* sheet = screen->openAddVariable();
  // The spaces around the name are typed on purpose: the watch is expected as "Blink".
  sheet->tagField()->setText(QStringLiteral("  Blink "));
  sheet->typeBox()->setCurrentIndex(2);
  sheet->addButton()->click();
  // A tag whose reads fail, watched beside two good ones to show that it does not hold up their
  // samples.
  screen->addVariable(QStringLiteral("Broken"), DataType::doubleInt);
  ASSERT_EQ(logger()->watches().size(), 3);
  EXPECT_EQ(logger()->watches()[1], (WatchSeries{QStringLiteral("Blink"), DataType::doubleInt, 0xFFFF5252}));

  // Two samples of each are needed to show that sampling repeats. At about one a second this takes
  // a few seconds, hence the long limit.
  WAIT_TRUE(logger()->samplesFor(QStringLiteral("Ramp")).size() >= 2 &&
                logger()->samplesFor(QStringLiteral("Blink")).size() >= 2,
            6000);
  for (const Sample& sample : logger()->samplesFor(QStringLiteral("Ramp")).toList()) {
    EXPECT_GE(sample.value, 0);
    EXPECT_LE(sample.value, 100);
  }
  for (const Sample& sample : logger()->samplesFor(QStringLiteral("Blink")).toList())
    EXPECT_TRUE(sample.value == 0 || sample.value == 1) << sample.value;
  EXPECT_FALSE(logger()->seriesNames().contains(QStringLiteral("Broken")));  // failed reads add nothing

  WAIT_EQ(screen->chart()->page(), GraphChart::Page::chart);
  // The chart draws a line only for a series with samples, so the three watches give two lines.
  // The legend below has a chip for each watch, failed or not.
  EXPECT_EQ(screen->chart()->lines().size(), 2);
  EXPECT_EQ(screen->chart()->lines()[0].colour, QColor::fromRgba(0xFF40C4FF));
  // A recording of a few seconds has fewer distinct clock labels than grid lines: none repeats.
  QStringList labels = screen->chart()->timeLabels();
  EXPECT_FALSE(labels.isEmpty());
  // removeDuplicates returns how many entries it took out, so 0 means that no label occurred
  // twice.
  EXPECT_EQ(labels.removeDuplicates(), 0);
  ASSERT_EQ(screen->legend()->chipCount(), 3);
  EXPECT_TRUE(screen->legend()->chipText(0).startsWith(QStringLiteral("Ramp  =")));
  // A watch that cannot be read says why in place of its value.
  WAIT_EQ(screen->legend()->chipText(2),
          "Broken  cannot read: the controller refused / PLCTAG_ERR_REMOTE_ERR");
  EXPECT_EQ(screen->statusLabel()->text(), "Logging: ON");

  // Removing a watch drops its samples too. The later chips move up by one: chip 0 is now Blink,
  // and chip 1 is Broken.
  screen->legend()->removeButton(0)->click();
  EXPECT_FALSE(logger()->isWatched(QStringLiteral("Ramp")));
  EXPECT_FALSE(logger()->seriesNames().contains(QStringLiteral("Ramp")));
  WAIT_EQ(screen->legend()->chipCount(), 2);
  EXPECT_EQ(screen->chart()->lines().size(), 1);
  EXPECT_EQ(screen->legend()->chipText(0).left(8), "Blink  =");

  // Once the controller gives the tag, its value follows at once.
  const velmora::testing::SimTagFile tags(
      R"({"tags": [{"name": "Blink", "type": "BOOL", "value": 1},
                   {"name": "Broken", "type": "DINT", "value": 5}]})");
  ASSERT_TRUE(tags.ok());
  WAIT_EQ(screen->legend()->chipText(1), "Broken  =5", 3000);
  // A successful read clears the reason kept from the earlier failures.
  EXPECT_EQ(logger()->failureFor(QStringLiteral("Broken")), std::nullopt);

  // Stopped, the ticks read nothing more.
  screen->recordButton()->click();
  WAIT_EQ(screen->statusLabel()->text(), QStringLiteral("Logging: OFF"));
  EXPECT_TRUE(
      screen->legend()->chipText(0).endsWith(QStringLiteral("(stale)")));  // the last value, not a live one
  const qsizetype kept = logger()->samplesFor(QStringLiteral("Blink")).size();
  // Longer than one sampling period, so a tick falls due in this time and would add a sample if it
  // still read.
  QTest::qWait(GraphsScreen::kSampleMs + 300);
  EXPECT_EQ(logger()->samplesFor(QStringLiteral("Blink")).size(), kept);
}

TEST_F(GraphsScreenTest, OpensFromItsHomeTileAndRecordsNothingWithoutAConnection) {
  qobject_cast<HomeScreen*>(f.window()->currentScreen())->openTile(QStringLiteral("graphs"));
  auto* screen = qobject_cast<GraphsScreen*>(f.window()->currentScreen());
  ASSERT_TRUE(screen);
  screen->addVariable(QStringLiteral("Ramp"), DataType::real);
  screen->recordButton()->click();
  // Runs one sampling step by hand instead of waiting for the timer. The short wait after it lets
  // a late result arrive, which would show up as a series.
  screen->sample();
  QTest::qWait(50);
  // Recording is switched on although nothing can be read. With no samples the chart stays on its
  // notStarted page, and the label tells the reason.
  EXPECT_TRUE(logger()->recording());
  EXPECT_TRUE(logger()->seriesNames().isEmpty());
  EXPECT_TRUE(screen->disconnectedLabel()->isVisible());
  EXPECT_EQ(screen->disconnectedLabel()->text(), "not connected");
  EXPECT_EQ(screen->chart()->page(), GraphChart::Page::notStarted);
}

TEST_F(GraphsScreenTest, ExportFallsBackToTheDocumentsFolderAndImportRestoresIt) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // Qt finds the documents folder through HOME, so the export lands in the temporary folder.
  // XDG_CONFIG_HOME is unset because the user folder settings found there could name another
  // place.
  qputenv("HOME", home.path().toUtf8());
  qunsetenv("XDG_CONFIG_HOME");
  GraphsScreen* screen = open(false);
  logger()->addWatch(QStringLiteral("Level"), DataType::real);
  logger()->start();
  // Values go straight into the logger, 0, 1.5 and 3, so this test needs no controller.
  for (int i = 0; i < 3; ++i) logger()->record(QStringLiteral("Level"), i * 1.5);
  // What a file keeps: times to the millisecond.
  const Json kept = logger()->exportJson()["series"];

  // The empty first argument makes the export fall back to the documents folder. The temporary
  // home starts out empty, so that folder has to be created on the way.
  screen->writeExport(QString(), QStringLiteral("Graph_test.json"));
  const QString path = QDir(home.path()).filePath(QStringLiteral("Documents/Graph_test.json"));
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Saved: ") + path);
  ASSERT_TRUE(QFile::exists(path));

  // Emptied first, so that a series found after the import can only come from the file.
  logger()->clear();
  screen->setZoomSeconds(10);
  screen->importFrom(path);
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Graph imported."));
  // The import sets the zoom back from 10 to 0, the whole recording, and leaves recording off.
  EXPECT_EQ(screen->zoomSeconds(), 0);
  EXPECT_FALSE(logger()->recording());
  EXPECT_EQ(logger()->exportJson()["series"], kept);

  // A file that is no recording changes nothing.
  const QString broken = QDir(home.path()).filePath(QStringLiteral("broken.json"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"watches": [{"type": "REAL"}]})");
  // Closing writes out the buffered text, which the import would otherwise not find in the file.
  file.close();
  screen->importFrom(broken);
  WAIT_TRUE(f.window()->currentMessage().startsWith(QStringLiteral("Import failed: ")));
  EXPECT_TRUE(f.window()->currentMessage().contains(QStringLiteral("\"tag\" is required")));
  // The series and the watch from the earlier import are still there, so a file has to be checked
  // before anything is replaced.
  EXPECT_EQ(logger()->exportJson()["series"], kept);
  EXPECT_EQ(logger()->watches().size(), 1);
  qputenv("HOME", oldHome);
}
