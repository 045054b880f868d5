// The logging screen over the application's background logger, recording from the simulated
// controller where a connection is needed.

#include "ui/screens/logging/logging_screen.h"
#include "core/logging/background_logger.h"
#include "core/plc/eip_service.h"
#include "support/app_fixture.h"
#include "ui/screens/home/home_screen.h"
#include "ui/widgets/empty_state.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Drives the real screen through its widgets. The window is shown during setup because isVisible()
// is true only when every ancestor is shown as well, and the tests check visibility throughout.
struct LoggingFixture : AppFixture {
  explicit LoggingFixture(const QString& locale = QStringLiteral("en")) {
    ctx()->settings->setLocale(locale);
    signIn();
    window()->show();
  }
  // Recording is stopped before the connection goes, so the logger is not left sampling a closed
  // one. This body runs before the AppFixture destructor, so ctx() is still usable here.
  ~LoggingFixture() {
    ctx()->backgroundLogger->stop();
    ctx()->eip->disconnect();
    ctx()->settings->setLocale(QStringLiteral("de"));
  }

  // The home screen has to be current when this is called, since the first cast is dereferenced
  // unchecked. The second cast gives null if the tile led to some other screen.
  LoggingScreen* open() {
    qobject_cast<HomeScreen*>(window()->currentScreen())->openTile(QStringLiteral("logging"));
    return qobject_cast<LoggingScreen*>(window()->currentScreen());
  }
  BackgroundLogger* logger() { return ctx()->backgroundLogger; }
  void addTag(LoggingScreen* screen, const QString& name, const QString& type) {
    screen->tagField()->setText(name);
    screen->typeChoice()->setCurrentText(type);
    screen->addButton()->click();
  }
};

QStringList itemTexts(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
  return texts;
}

}  // namespace

TEST(LoggingScreen, TheHomeTileOpensItStoppedAndWaitingForAConnection) {
  LoggingFixture f;
  LoggingScreen* screen = f.open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), QStringLiteral("Data logging"));
  EXPECT_EQ(screen->statusLabel()->text(), QStringLiteral("Stopped"));
  EXPECT_EQ(screen->sampleCountLabel()->text(), QStringLiteral("0 samples"));
  EXPECT_TRUE(screen->startButton()->isVisible());
  EXPECT_FALSE(screen->startButton()->isEnabled());
  EXPECT_FALSE(screen->stopButton()->isVisible());
  EXPECT_TRUE(screen->connectFirstLabel()->isVisible());
  EXPECT_EQ(screen->connectFirstLabel()->text(), QStringLiteral("Connect first."));
  EXPECT_FALSE(screen->exportButton()->isEnabled());
  EXPECT_FALSE(screen->clearButton()->isEnabled());
  EXPECT_TRUE(screen->emptyLabel()->isVisible());
  EXPECT_EQ(screen->typeChoice()->currentText(), QStringLiteral("REAL"));
}

TEST(LoggingScreen, TagCardsShowTypeAndStatisticsInBothLanguages) {
  LoggingFixture f;
  LoggingScreen* screen = f.open();
  // The padded name must reach the logger as "Temp", which the tag list below confirms.
  f.addTag(screen, QStringLiteral("  Temp "), QStringLiteral("REAL"));
  EXPECT_TRUE(screen->tagField()->text().isEmpty());
  f.addTag(screen, QStringLiteral("Count"), QStringLiteral("INT"));
  f.addTag(screen, QStringLiteral("Temp"), QStringLiteral("INT"));  // already logged: only the field empties
  EXPECT_TRUE(screen->tagField()->text().isEmpty());
  // The flag is true for REAL and false for INT. Temp keeps true, so adding the name again as INT
  // neither duplicates the tag nor changes its type.
  EXPECT_EQ(f.logger()->tags(), (QList<LoggedTag>{{"Temp", true}, {"Count", false}}));
  EXPECT_FALSE(screen->emptyLabel()->isVisible());

  // Samples are fed straight to the logger, so this test needs no controller and no running timer.
  f.logger()->record(MicroDateTime::currentDateTime(), {{"Temp", 42.0}});
  f.logger()->record(MicroDateTime::currentDateTime(), {{"Temp", 21.5}});
  EXPECT_EQ(screen->sampleCountLabel()->text(), QStringLiteral("2 samples"));
  // The average is (42.0 + 21.5) / 2 = 31.75. Count has no values yet, so its card shows the type
  // alone.
  EXPECT_EQ(screen->tagInfoTexts(),
            (QStringList{QStringLiteral("REAL  ·  min 21.5  ·  max 42.0  ·  avg 31.75  ·  n=2"),
                         QStringLiteral("INT")}));
  EXPECT_TRUE(screen->exportButton()->isEnabled());
  f.ctx()->settings->setLocale(QStringLiteral("de"));
  // The wait leaves room for the cards to be updated after setLocale() has returned.
  WAIT_EQ(screen->tagInfoTexts().first(),
          QStringLiteral("REAL  ·  Min 21.5  ·  Max 42.0  ·  Mittel 31.75  ·  n=2"));
  EXPECT_EQ(screen->title(), QStringLiteral("Datenlogging"));
  EXPECT_EQ(screen->sampleCountLabel()->text(), QStringLiteral("2 Messwerte"));

  // Cards follow the logger's tag order, so the first delete button belongs to Temp and Count
  // remains. The logger changes at once, while the card's removal is waited for.
  screen->deleteButtons().first()->click();
  EXPECT_EQ(f.logger()->tags(), (QList<LoggedTag>{{"Count", false}}));
  WAIT_EQ(screen->deleteButtons().size(), 1);
  screen->clearButton()->click();
  EXPECT_TRUE(f.logger()->samples().isEmpty());
  EXPECT_FALSE(screen->clearButton()->isEnabled());
}

TEST(LoggingScreen, IntervalChoiceSetsTheLoggerAndShowsAnIntervalOfItsOwn) {
  LoggingFixture f;
  LoggingScreen* screen = f.open();
  QComboBox* interval = screen->intervalChoice();
  EXPECT_EQ(itemTexts(interval), (QStringList{"1s", "2s", "5s", "10s", "30s", "60s"}));
  EXPECT_EQ(interval->currentText(), QStringLiteral("5s"));
  // Emitting activated stands in for a user's pick, as setting the index from code would not raise
  // that signal. Index 3 counts from zero and is "10s".
  interval->activated(3);
  EXPECT_EQ(f.logger()->interval(), 10);
  // 7 is not among the offered choices, so the box gains an entry for it, placed in numeric order
  // between 5s and 10s, and selects it.
  f.logger()->setInterval(7);
  EXPECT_EQ(itemTexts(interval), (QStringList{"1s", "2s", "5s", "7s", "10s", "30s", "60s"}));
  EXPECT_EQ(interval->currentText(), QStringLiteral("7s"));
}

TEST(LoggingScreen, ExportWritesTheChosenFileAndSaysWhere) {
  LoggingFixture f;
  LoggingScreen* screen = f.open();
  f.logger()->addTag(QStringLiteral("Temp"), true);
  f.logger()->record(MicroDateTime::currentDateTime(), {{"Temp", 42.0}});
  screen->exportButton()->click();
  // The dialog is found as a child of the screen once click() has returned, so the export must
  // open it without blocking.
  auto* dialog = screen->findChild<QFileDialog*>();
  ASSERT_NE(dialog, nullptr);
  // The suggested name carries a timestamp with hyphens between hours, minutes and seconds,
  // because Windows file names cannot contain colons.
  EXPECT_TRUE(dialog->selectedFiles().value(0).contains(
      QRegularExpression(QStringLiteral("/Log_\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.csv$"))))
      << dialog->selectedFiles().value(0).toStdString();

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("run.csv"));
  dialog->selectFile(path);
  // accept() is protected in QFileDialog, so it is invoked by name through the meta-object system.
  QMetaObject::invokeMethod(dialog, "accept");
  WAIT_EQ(f.window()->currentMessage(), QStringLiteral("Saved: ") + path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray csv = file.readAll();
  // The file keeps German labels although the screen runs in English here. The mean is written
  // with three decimals, 42.000, while the maximum has one.
  EXPECT_TRUE(csv.startsWith("Zeit;Temp\n")) << csv.toStdString();
  EXPECT_TRUE(csv.endsWith("Max;42.0\nMittel;42.000\nn;1\n")) << csv.toStdString();
}

TEST(LoggingScreen, RecordsFromTheControllerAndKeepsRecordingWhenClosed) {
  // Both variables are set before the fixture builds the application, so they are in place
  // whenever the library gets loaded.
  qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/bglog_tags.json");
  QTcpServer listener;  // the connection probe's only test
  // Port 0 lets the system pick a free port, which is passed to connectTo() below. Being declared
  // before the fixture, the listener is destroyed after it and outlasts the disconnect.
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  LoggingFixture f;
  LoggingScreen* screen = f.open();
  f.addTag(screen, QStringLiteral("Level"), QStringLiteral("REAL"));
  f.addTag(screen, QStringLiteral("Ghost"), QStringLiteral("REAL"));
  auto connected = f.ctx()->eip->connectTo({QStringLiteral("127.0.0.1"), 0, listener.serverPort()});
  WAIT_TRUE(connected.isFinished(), 6000);
  ASSERT_TRUE(connected.result());
  EXPECT_FALSE(screen->connectFirstLabel()->isVisible());
  ASSERT_TRUE(screen->startButton()->isEnabled());

  screen->startButton()->click();
  EXPECT_EQ(screen->statusLabel()->text(), QStringLiteral("Recording"));
  EXPECT_TRUE(screen->stopButton()->isVisible());
  EXPECT_FALSE(screen->startButton()->isVisible());
  // The label has no singular form, so one sample reads "1 samples".
  WAIT_EQ(screen->sampleCountLabel()->text(), QStringLiteral("1 samples"), 5000);
  // A tag that gives nothing shows why where its statistics would be.
  WAIT_EQ(screen->tagInfoTexts(),
          (QStringList{QStringLiteral("REAL  ·  min 42.5  ·  max 42.5  ·  avg 42.5  ·  n=1"),
                       QStringLiteral("REAL  ·  cannot read: tag cannot be created / PLCTAG_ERR_CREATE")}));
  // Card names count from zero, so tag_1 is Ghost, and its last label holds the info text. The
  // tooltip adds the tag name that the card's shortened message omits.
  const QLabel* ghostInfo =
      screen->findChild<QWidget*>(QStringLiteral("tag_1"))->findChildren<QLabel*>().last();
  EXPECT_EQ(ghostInfo->toolTip(),
            QStringLiteral("Cannot read Ghost: tag cannot be created / PLCTAG_ERR_CREATE"));

  // The logger belongs to the application context, so closing the screen does not end the
  // recording. The old screen pointer must not be used after pop(); open() supplies a new one,
  // whose stop button acts on the same logger.
  f.window()->pop();
  EXPECT_TRUE(f.logger()->running());
  screen = f.open();
  screen->stopButton()->click();
  EXPECT_FALSE(f.logger()->running());
  EXPECT_EQ(screen->statusLabel()->text(), QStringLiteral("Stopped"));
}
