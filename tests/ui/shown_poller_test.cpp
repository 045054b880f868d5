// The one periodic read of what a screen shows: only while the screen is on top and connected, one
// read in flight with one follow-up for a poll asked for meanwhile, and each tag by its own type.

#include "ui/frame/shown_poller.h"
#include "support/app_fixture.h"
#include "ui/frame/scaffold_shell.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

class ShownPollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/panel_tags.json");
  }

  // A screen whose poller reads `tags` every `periodMs` and counts its reads and results.
  ScaffoldShell* screen(int periodMs) {
    auto* widget = new ScaffoldShell(f.ctx());
    poller = new ShownPoller(
        widget, f.ctx()->eip, periodMs,
        [this] {
          ++collected;
          return tags;
        },
        [this](const PlcReadings& readings) { results.append(readings); });
    return widget;
  }

  AppFixture f;
  ShownPoller* poller = nullptr;
  QList<PlcTagRef> tags{{QStringLiteral("Count"), DataType::doubleInt}};
  int collected = 0;
  QList<PlcReadings> results;
};

}  // namespace

TEST_F(ShownPollerTest, ReadsATagOnceForEachTypeItIsShownWith) {
  f.show(screen(0));
  ASSERT_TRUE(f.connectToLoopback());
  // Count is a DINT: as a DINT it reads, as an INT its size is wrong. Neither takes the other's.
  const PlcTagRef asDint{QStringLiteral("Count"), DataType::doubleInt};
  const PlcTagRef asInt{QStringLiteral("Count"), DataType::integer};
  tags = {asDint, asInt};
  poller->pollNow();
  WAIT_EQ(results.size(), 1);
  EXPECT_EQ(results[0].reading(asDint).value, PlcValue(qint64(7)));
  const PlcReading wrong = results[0].reading(asInt);
  EXPECT_FALSE(wrong.value);
  EXPECT_EQ(wrong.failure,
            QStringLiteral("das Tag hat 4 Bytes; INT braucht 2"));  // the program starts in German
  EXPECT_EQ(results[0].valuesByName().value(QStringLiteral("Count")), PlcValue(qint64(7)));
}

TEST_F(ShownPollerTest, OneReadInFlightAndOneFollowUpForThePollsAskedMeanwhile) {
  f.show(screen(0));
  ASSERT_TRUE(f.connectToLoopback());
  EXPECT_FALSE(poller->timer()->isActive());  // no period: only what is asked for
  poller->pollNow();
  ASSERT_TRUE(poller->busy());
  poller->pollNow();
  poller->pollNow();
  WAIT_TRUE(results.size() == 2 && !poller->busy());
  f.awaitWorker(tags.first());
  EXPECT_EQ(collected, 2);
  EXPECT_EQ(results.size(), 2);

  tags.clear();  // nothing in view: nothing is read
  poller->pollNow();
  EXPECT_FALSE(poller->busy());
}

TEST_F(ShownPollerTest, ReadsOnlyWhileShownAndConnected) {
  ScaffoldShell* widget = screen(60000);
  poller->pollNow();  // never shown
  EXPECT_FALSE(poller->timer()->isActive());
  f.show(widget);
  EXPECT_TRUE(poller->timer()->isActive());
  poller->pollNow();  // not connected
  EXPECT_EQ(collected, 0);

  ASSERT_TRUE(f.connectToLoopback());
  poller->pollNow();
  WAIT_EQ(results.size(), 1);

  // Covered by another screen: the timer stops and nothing is read; on top again, read at once.
  f.window()->push(new ScaffoldShell(f.ctx()));
  EXPECT_FALSE(poller->timer()->isActive());
  poller->pollNow();
  EXPECT_FALSE(poller->busy());
  f.window()->pop();
  EXPECT_TRUE(poller->timer()->isActive());
  WAIT_EQ(results.size(), 2);
}
