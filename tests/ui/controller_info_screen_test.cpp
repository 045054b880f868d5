// The controller information screen against the simulated controller: velmora-plcsim answers the
// identity request on 127.0.0.2, the simulated library serves the clock tag.

#include "ui/screens/controller_info/controller_info_screen.h"
#include "core/plc/controller_health.h"
#include "core/plc/eip_service.h"
#include "support/app_fixture.h"
#include "support/plcsim_process.h"
#include "ui/screens/controller_info/status_chip.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/tile_card.h"
#include "ui/theme/theme.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;
using velmora::testing::PlcSimProcess;

namespace {

// One tag file feeds both simulators: PlcSimProcess takes it as its argument and the tag library
// finds it through VELMORA_PLCSIM_TAGS, so the identity request and the tag reads describe the
// same controller.
const char* const kTags = VELMORA_FIXTURES "/plc/info_tags.json";

// A signed-in application window in English, which the literal texts below rely on. The
// environment is set before a test connects, so the link uses the simulated library and not a real
// one.
struct InfoFixture : AppFixture {
  InfoFixture() {
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", kTags);
    ctx()->settings->setLocale(QStringLiteral("en"));
    signIn();
    window()->show();
  }
  // This body runs before the AppFixture base is destroyed, so ctx() is still valid here. The link
  // goes down first, then the locale returns to German.
  ~InfoFixture() {
    ctx()->eip->disconnect();
    ctx()->settings->setLocale(QStringLiteral("de"));
  }

  // Waits up to six seconds with the event loop running. The && keeps result(), which blocks on an
  // unfinished future, from being called after a timeout; a timeout and a refused connection both
  // return false.
  bool connect(const PlcSimProcess& sim) {
    auto future = ctx()->eip->connectTo({sim.address(), 0, sim.port()});
    return QTest::qWaitFor([&] { return future.isFinished(); }, 6000) && future.result();
  }
  ControllerInfoScreen* open() {
    auto* screen = new ControllerInfoScreen(ctx());
    window()->push(screen);
    return screen;
  }
};

}  // namespace

TEST(ControllerInfoScreen, ShowsIdentityStatusHealthAndClockOfTheConnectedController) {
  // Declared before the fixture and therefore destroyed after it, so the fixture disconnects while
  // the simulator is still running.
  PlcSimProcess sim(QString::fromLatin1(kTags));
  ASSERT_NE(sim.port(), 0) << sim.errors().toStdString();
  InfoFixture f;
  // The tag is set before the screen exists, so the field has to pick it up from the settings when
  // the screen is built.
  f.ctx()->settings->setClockTag(QStringLiteral("WallClock"));
  ASSERT_TRUE(f.connect(sim));
  ControllerInfoScreen* screen = f.open();
  EXPECT_EQ(screen->clockTagField()->text(), QStringLiteral("WallClock"));
  EXPECT_TRUE(screen->refreshButton()->isVisible());

  // The identity arrives asynchronously; the value labels mean something only once it is no longer
  // pending.
  WAIT_TRUE(!screen->identityPending(), 5000);
  EXPECT_EQ(screen->valueText("nameValue"), QStringLiteral("1769-L33ER/A LOGIX5333ER"));
  EXPECT_EQ(screen->valueText("vendorValue"), QStringLiteral("Rockwell Automation / Allen-Bradley"));
  EXPECT_EQ(screen->valueText("revisionValue"), QStringLiteral("33.11"));
  // The serial number is shown in hexadecimal: 0x12D687 is 1234567. The product code below stays
  // decimal, while device type 14 appears as 0xe.
  EXPECT_EQ(screen->valueText("serialValue"), QStringLiteral("0x12D687"));
  EXPECT_EQ(screen->valueText("productCodeValue"), QStringLiteral("166"));
  EXPECT_EQ(screen->valueText("deviceTypeValue"), QStringLiteral("0xe"));

  // Status word 0x0034: configured, not owned, no fault.
  const QList<StatusChip*> chips = screen->statusChips();
  ASSERT_EQ(chips.size(), 4);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("Configured"));
  // Bit 2 of the CIP status word means configured, bit 0 owned, and bits 8 to 11 report faults.
  // 0x0034 has bits 2, 4 and 5 set, so only the first chip lights up.
  EXPECT_TRUE(chips[0]->isSet());
  EXPECT_EQ(chips[0]->colour(), theme::kGreenAccent);
  EXPECT_FALSE(chips[1]->isSet());
  EXPECT_FALSE(chips[2]->isSet());
  EXPECT_FALSE(chips[3]->isSet());

  ASSERT_TRUE(f.ctx()->eip->latencyMs());
  EXPECT_EQ(screen->valueText("latencyValue"), QStringLiteral("%1 ms").arg(*f.ctx()->eip->latencyMs()));
  EXPECT_TRUE(screen->valueText("uptimeValue").endsWith(QLatin1Char('s')));

  // The clock read counts as one successful operation of the service.
  WAIT_EQ(screen->valueText("controllerTimeValue"), QStringLiteral("2024-03-09 14:05:07"),
                            5000);
  const QDateTime plc(QDate(2024, 3, 9), QTime(14, 5, 7));
  ASSERT_TRUE(screen->driftSeconds());
  // The controller's clock stands still at the fixture's time while the PC's runs on, so the drift
  // worked out here may be one second off the screen's.
  EXPECT_LE(std::abs(*screen->driftSeconds() - clockDriftSeconds(QDateTime::currentDateTime(), plc)), 1);
  EXPECT_EQ(screen->valueText("driftValue"), QStringLiteral("%1 s").arg(*screen->driftSeconds()));
  EXPECT_EQ(screen->valueText("operationsValue"),
            formatOperationCounts(f.ctx()->eip->okCount(), f.ctx()->eip->failCount()));
  EXPECT_EQ(screen->valueText("lifeBitValue"), f.ctx()->eip->lifeBit() ? QStringLiteral("1") : QStringLiteral("0"));

  // A clock tag that cannot be read shows no time; the field's text is stored trimmed.
  screen->clockTagField()->setText(QStringLiteral("  Broken "));
  // setText() emits neither returnPressed nor editingFinished, so the key press is what commits
  // the new tag.
  QTest::keyClick(screen->clockTagField(), Qt::Key_Return);
  EXPECT_EQ(f.ctx()->settings->clockTag(), QStringLiteral("Broken"));
  WAIT_EQ(screen->valueText("controllerTimeValue"), QStringLiteral("—"), 5000);
  EXPECT_EQ(screen->valueText("driftValue"), QStringLiteral("—"));
  EXPECT_FALSE(screen->controllerTime());

  // A clock tag the controller does not have is a tag error, not a failure of the link.
  const qint64 linkFailures = f.ctx()->eip->failCount();
  // Both counters are compared with their values from before the misspelt tag, because the reads
  // above may already have counted.
  const qint64 tagFailures = f.ctx()->eip->tagFailCount();
  screen->clockTagField()->setText(QStringLiteral("WallClok"));
  QTest::keyClick(screen->clockTagField(), Qt::Key_Return);
  // Waiting for the tag counter to grow proves the read was attempted; only then does an unchanged
  // link counter say anything.
  WAIT_TRUE(f.ctx()->eip->tagFailCount() > tagFailures, 5000);
  EXPECT_EQ(f.ctx()->eip->failCount(), linkFailures);
  WAIT_EQ(screen->valueText("tagFailuresValue"), QString::number(f.ctx()->eip->tagFailCount()), 5000);
  EXPECT_EQ(screen->valueText("operationsValue"),
            formatOperationCounts(f.ctx()->eip->okCount(), f.ctx()->eip->failCount()));

  // Disconnecting leaves only the notice.
  f.ctx()->eip->disconnect();
  auto* notice = screen->findChild<QLabel*>(QStringLiteral("notConnectedLabel"));
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), QStringLiteral("Not connected."));
  EXPECT_FALSE(screen->refreshButton()->isVisible());
}

TEST(ControllerInfoScreen, HomeTileOpensItAndWithoutConnectionItOnlySaysSo) {
  InfoFixture f;
  // The fixture chose English, so this switch happens with the window already open and the texts
  // below must come out in German.
  f.ctx()->settings->setLocale(QStringLiteral("de"));
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_NE(home, nullptr);
  QTest::mouseClick(home->tile(QStringLiteral("controllerInfo")), Qt::LeftButton);
  auto* screen = qobject_cast<ControllerInfoScreen*>(f.window()->currentScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), QStringLiteral("Controller-Info"));
  auto* notice = screen->findChild<QLabel*>(QStringLiteral("notConnectedLabel"));
  WAIT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), QStringLiteral("Nicht verbunden."));
  EXPECT_FALSE(screen->refreshButton()->isVisible());
  // Without a connection no identity ever arrives, so it stays pending.
  EXPECT_TRUE(screen->identityPending());
}
