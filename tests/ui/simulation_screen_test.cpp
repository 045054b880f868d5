// The simulation panel: the test variable's read and write with their audit entries, and the
// dummy components that switch on screen without any controller traffic.

#include "ui/screens/simulation/simulation_screen.h"
#include "core/plc/tag_directory.h"
#include "panel_fixture.h"
#include "ui/screens/simulation/dummy_tile.h"
#include "ui/theme/theme.h"
#include "ui/widgets/read_failure.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using velmora::testing::PanelTest;

namespace {

// Adds to PanelTest the one step these tests repeat: choosing the tag and type to read or write.
class SimulationScreenTest : public PanelTest {
 protected:
  // Index 1 is REAL, and any other type selects index 0, which the tests use for DINT. The tag is
  // set as given, spaces included, so trimming is left to the screen.
  void target(SimulationScreen* screen, const QString& tag, DataType type) {
    screen->tagField()->setText(tag);
    screen->typeChoice()->setCurrentIndex(type == DataType::real ? 1 : 0);
  }
};

}  // namespace

TEST_F(SimulationScreenTest, ReadsAnyTagAndRecordsWhatCameIncludingNothing) {
  auto* screen = open<SimulationScreen>(QStringLiteral("monteur"));
  target(screen, QStringLiteral("  Temp "), DataType::real);
  // The tag and type are already filled in, so the missing connection is what keeps the button
  // disabled.
  EXPECT_FALSE(screen->readButton()->isEnabled());
  EXPECT_TRUE(screen->connectFirstLabel()->isVisible());
  connectLink();
  EXPECT_TRUE(screen->readButton()->isEnabled());
  screen->readButton()->click();
  WAIT_EQ(screen->valueLabel()->text(), QStringLiteral("= 21.456"));
  // The newest entry comes first in the log. The tag was entered as "  Temp " and is recorded
  // without the spaces.
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Temp (REAL) = 21.456"));

  target(screen, QStringLiteral("NoSuchTag"), DataType::real);
  screen->readButton()->click();
  WAIT_EQ(screen->valueLabel()->text(), read_failure::text());
  // A failed read is recorded under the same action as a successful one. Only the detail differs,
  // with a dash in place of the value.
  EXPECT_EQ(actions(), (QStringList{QStringLiteral("sim_read"), QStringLiteral("sim_read")}));
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("NoSuchTag (REAL) = —"));
}

TEST_F(SimulationScreenTest, WritesOnlyValuesTheTypeHoldsAndRecordsSuccessAndFailure) {
  auto* screen = open<SimulationScreen>();
  connectLink();
  target(screen, QStringLiteral("Count"), DataType::doubleInt);
  // A DINT holds whole numbers only, so 3.7 is refused. The failure is in the log right after the
  // click, with an empty detail, and Count must still be 7.
  screen->valueField()->setText(QStringLiteral("3.7"));
  screen->writeButton()->click();
  EXPECT_EQ(actions(), QStringList{QStringLiteral("sim_write_failed")});
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QString());
  EXPECT_TRUE(screen->refusalLabel()->isVisible());
  EXPECT_EQ(valueOf(QStringLiteral("Count"), DataType::doubleInt), PlcValue(qint64{7}));

  screen->valueField()->setText(QStringLiteral("42"));
  screen->writeButton()->click();
  // An accepted write finishes later, so the test waits for its log entry before reading the tag
  // back.
  WAIT_EQ(actions().size(), 2);
  EXPECT_EQ(actions().first(), QStringLiteral("sim_write"));
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Count = 42"));
  EXPECT_EQ(valueOf(QStringLiteral("Count"), DataType::doubleInt), PlcValue(qint64{42}));

  // A tag the controller does not have: the write fails, says so and is recorded as failed.
  target(screen, QStringLiteral("NoSuchTag"), DataType::real);
  // A decimal comma is accepted: "1,5" is recorded as 1.5.
  screen->valueField()->setText(QStringLiteral("1,5"));
  screen->writeButton()->click();
  WAIT_EQ(actions().size(), 3);
  EXPECT_EQ(actions().first(), QStringLiteral("sim_write_failed"));
  EXPECT_TRUE(ctx()->actionLog->entries().first().detail.startsWith(QStringLiteral("NoSuchTag = 1.5")));
  EXPECT_TRUE(message().contains(QStringLiteral("NoSuchTag")));
}

TEST_F(SimulationScreenTest, DummiesSwitchOnScreenWithoutAnyTrafficAndLayOutByWidth) {
  auto* screen = open<SimulationScreen>();
  connectLink();
  // The tag listing the dialogs complete from is read once per connection.
  static_cast<void>(QTest::qWaitFor([this] { return ctx()->tags->loaded(); }, 3000));
  // Lets traffic still under way after connecting settle, so that it isn't counted against the
  // dummies.
  QTest::qWait(100);
  // Successes and failures are added up, so an operation shows in the sum whichever way it ends.
  const qint64 operations = ctx()->eip->okCount() + ctx()->eip->failCount();
  ASSERT_EQ(screen->dummies().size(), 6);
  DummyTile* fan = screen->dummies().first();
  EXPECT_EQ(fan->dummy().label, QStringLiteral("Zuluft-Ventilator"));
  EXPECT_EQ(fan->stateText(), QStringLiteral("OFF"));
  fan->click();
  EXPECT_EQ(fan->stateText(), QStringLiteral("ON"));
  // The text changes with the click, but the background is waited for because it may reach its
  // colour later.
  WAIT_EQ(fan->background(), theme::kDummyOn);
  fan->click();
  EXPECT_EQ(fan->stateText(), QStringLiteral("OFF"));
  WAIT_EQ(fan->background(), theme::kSurface);
  // Gives an operation started by the clicks time to finish and be counted before the sums are
  // compared.
  QTest::qWait(100);
  EXPECT_EQ(ctx()->eip->okCount() + ctx()->eip->failCount(), operations);
  EXPECT_TRUE(actions().isEmpty());

  // Tests both sides of the limit: a window 700 wide still has two columns, and one pixel more
  // gives three.
  app().window()->resize(700, 800);
  WAIT_EQ(screen->columns(), 2);
  app().window()->resize(701, 800);
  WAIT_EQ(screen->columns(), 3);
}
