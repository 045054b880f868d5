// The settings screen over a whole application: choices write through the project store, the
// language switches at once, and the connection history sets the connection parameters.

#include "ui/screens/settings/settings_screen.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "support/app_fixture.h"
#include "ui/frame/not_yet_screen.h"
#include "ui/screens/audit_log/action_log_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/tile_card.h"
#include "ui/screens/users/user_management_screen.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/tap_row.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// A signed-in application with the settings screen already on top, for the tests that don't care
// how the screen is reached. The screen is handed to the window by push(), and the fixture itself
// never deletes it.
struct SettingsFixture : AppFixture {
  SettingsFixture() {
    signIn();
    window()->show();
    screen = new SettingsScreen(ctx());
    window()->push(screen);
  }
  // The scale also changes the application font, which outlives a single test, so it is put back
  // to 1.0 for the next one. This body runs before the AppFixture base is destroyed, so ctx() can
  // still be used.
  ~SettingsFixture() { ctx()->settings->setUiScale(1.0); }
  SettingsScreen* screen;
};

}  // namespace

// Uses the plain AppFixture because the settings screen has to be reached through the home tile
// here.
TEST(SettingsScreen, HomeTileAndNavigationRowsOpenTheirScreens) {
  AppFixture f;
  f.signIn();
  f.window()->show();
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_NE(home, nullptr);
  QTest::mouseClick(home->tile(QStringLiteral("settings")), Qt::LeftButton);
  auto* settings = qobject_cast<SettingsScreen*>(f.window()->currentScreen());
  ASSERT_NE(settings, nullptr);

  // Clicks the row with the given object name and returns whatever screen is then on top. Callers
  // pop that screen before opening the next row, so that settings is on top again when it is
  // clicked.
  const auto open = [&](const char* row) {
    QTest::mouseClick(settings->findChild<TapRow*>(QString::fromLatin1(row)), Qt::LeftButton);
    return f.window()->currentScreen();
  };
  EXPECT_NE(qobject_cast<UserManagementScreen*>(open("userManagementRow")), nullptr);
  f.window()->pop();
  EXPECT_NE(qobject_cast<ActionLogScreen*>(open("actionLogRow")), nullptr);
  f.window()->pop();
  // This row leads to a general NotYetScreen, so the title is needed to tell that it is the right
  // one.
  auto* about = qobject_cast<NotYetScreen*>(open("aboutRow"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->title(), QStringLiteral("Über & Rechtliches"));
}

TEST(SettingsScreen, LanguageSwitchTranslatesTheScreenAtOnce) {
  SettingsFixture f;
  EXPECT_EQ(f.screen->titleLines().first(), QStringLiteral("Velmora — Einstellungen"));
  EXPECT_EQ(f.screen->languageChoice()->value(), QVariant(QStringLiteral("de")));
  EXPECT_EQ(f.screen->emptyHistoryLabel()->text(), QStringLiteral("Noch keine Einträge."));
  EXPECT_EQ(f.screen->scaleChoice()->button(1)->text(), QStringLiteral("Groß"));

  QTest::mouseClick(f.screen->languageChoice()->button(1), Qt::LeftButton);
  EXPECT_EQ(f.ctx()->settings->locale(), QStringLiteral("en"));
  // The stored locale is checked directly, while the title is waited for. Once the title has
  // changed, the remaining texts must be translated too, so they are compared without waiting.
  WAIT_EQ(f.screen->titleLines().first(), QStringLiteral("Velmora — Settings"));
  EXPECT_EQ(f.screen->emptyHistoryLabel()->text(), QStringLiteral("No entries yet."));
  EXPECT_EQ(f.screen->autoSyncChoice()->button(0)->text(), QStringLiteral("Off"));
  // One language at a time, the sizes too.
  QStringList sizes;
  for (int i = 0; i < f.screen->scaleChoice()->count(); ++i)
    sizes << f.screen->scaleChoice()->button(i)->text();
  EXPECT_EQ(sizes, QStringList({"Standard", "Large", "Larger", "Extra large"}));
  EXPECT_EQ(f.screen->languageChoice()->value(), QVariant(QStringLiteral("en")));
}

TEST(SettingsScreen, ChoicesStoreTheirValuesAndFollowTheStore) {
  SettingsFixture f;
  // One row per setting: the choice, the option to click, the store key and the value expected
  // there. The type of the QVariant matters, since it picks the getter below: 1.3 is a double and
  // is read with getDouble(), while 1000 and 0 are read with getInt().
  struct Case {
    SegmentedChoice* choice;
    int option;
    const char* key;
    QVariant stored;
  };
  const Case cases[] = {
      {f.screen->scaleChoice(), 2, "ui_scale", 1.3},
      {f.screen->hmiPollChoice(), 2, "hmi_poll_ms", 1000},
      {f.screen->autoSyncChoice(), 0, "plc_auto_sync_ms", 0},  // "Off"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QTest::mouseClick(c.choice->button(c.option), Qt::LeftButton);
    const QString key = QString::fromLatin1(c.key);
    if (c.stored.typeId() == QMetaType::Double)
      EXPECT_EQ(f.ctx()->store->getDouble(key), c.stored.toDouble());
    else
      EXPECT_EQ(f.ctx()->store->getInt(key), c.stored.toLongLong());
    EXPECT_TRUE(c.choice->button(c.option)->isChecked());
  }
  // The same three values again, this time through the settings service, so that the raw store
  // keys and the service must agree.
  EXPECT_DOUBLE_EQ(f.ctx()->settings->uiScale(), 1.3);
  EXPECT_EQ(f.ctx()->settings->hmiPollMs(), 1000);
  EXPECT_EQ(f.ctx()->settings->autoSyncMs(), 0);

  // Changes made elsewhere show at once; a value that is no option checks nothing.
  f.ctx()->settings->setHmiPollMs(2000);
  EXPECT_EQ(f.screen->hmiPollChoice()->value(), QVariant(2000));
  f.ctx()->settings->setHmiPollMs(300);
  EXPECT_FALSE(f.screen->hmiPollChoice()->value().isValid());
}

TEST(SettingsScreen, TheStoredBackgroundCachePeriodRunsFromTheStart) {
  AppFixture f;
  // Zero stands for "Off" and must survive the restart as a stored value, not be replaced by a
  // default period.
  for (const int stored : {0, 1000}) {
    SCOPED_TRACE(stored);
    f.ctx()->settings->setAutoSyncMs(stored);
    // The restart makes the application read the period back from the store. Without it, a value
    // merely passed on while running would satisfy the checks as well.
    f.restart();
    EXPECT_EQ(f.ctx()->settings->autoSyncMs(), stored);
    EXPECT_EQ(f.ctx()->eip->autoSyncMs(), stored);  // what the settings screen shows is what runs
  }
}

TEST(SettingsScreen, HistoryShowsEntriesAndClearsToTheEmptyText) {
  SettingsFixture f;
  // isHidden() reports the widget's own state, whereas isVisible() would also depend on every
  // ancestor being shown.
  EXPECT_TRUE(f.screen->clearHistoryButton()->isHidden());
  EXPECT_FALSE(f.screen->emptyHistoryLabel()->isHidden());
  EXPECT_TRUE(f.screen->historyCards().isEmpty());

  f.ctx()->settings->markConnected({QStringLiteral("10.20.1.15"), 0, 44818});
  // The duration goes to the entry with the same connection, so one card remains. 3725 seconds are
  // 1 h 2 min 5 s, shown as "1h 02m": the minutes are padded and the seconds dropped.
  f.ctx()->settings->addConnectionDuration({QStringLiteral("10.20.1.15"), 0, 44818}, 3725);
  ASSERT_EQ(f.screen->historyCards().size(), 1);
  EXPECT_FALSE(f.screen->clearHistoryButton()->isHidden());
  EXPECT_TRUE(f.screen->emptyHistoryLabel()->isHidden());
  const QList<QLabel*> texts = f.screen->historyCards()[0]->findChildren<QLabel*>();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0]->text(), QStringLiteral("10.20.1.15 · Slot (CPU) 0"));
  // Only the start is compared, because the time of the connection that follows changes with every
  // run.
  EXPECT_TRUE(texts[1]->text().startsWith(QStringLiteral("Dauer: 1h 02m  ·  Zuletzt verbunden: ")));

  QTest::mouseClick(f.screen->clearHistoryButton(), Qt::LeftButton);
  EXPECT_TRUE(f.ctx()->settings->history().isEmpty());
  EXPECT_TRUE(f.screen->historyCards().isEmpty());
  EXPECT_TRUE(f.screen->clearHistoryButton()->isHidden());
  EXPECT_FALSE(f.screen->emptyHistoryLabel()->isHidden());
}

TEST(SettingsScreen, TappingAHistoryEntrySetsItsConnectionWithTheStandardPort) {
  SettingsFixture f;
  f.ctx()->settings->markConnected({QStringLiteral("10.20.1.40"), 2, 44818});
  f.ctx()->settings->markConnected({QStringLiteral("10.20.1.15"), 0, 44818});
  // The address and port match neither history entry. If the tap changed only the address and
  // slot, port 2222 would remain and the comparison with 44818 would fail.
  f.ctx()->settings->setConfig({QStringLiteral("10.0.0.9"), 0, 2222});
  // Kept for the last check, which compares pointers: it fails not only if the order changes but
  // also if the cards are rebuilt.
  const QList<TapRow*> cards = f.screen->historyCards();
  ASSERT_EQ(cards.size(), 2);  // most recent first: the slot-2 entry is second

  QTest::mouseClick(cards[1], Qt::LeftButton);
  const PlcConfig expected{QStringLiteral("10.20.1.40"), 2, 44818};
  EXPECT_EQ(f.ctx()->settings->config(), expected);
  EXPECT_EQ(f.window()->currentMessage(), QStringLiteral("Verbindung gesetzt auf 10.20.1.40 · Slot (CPU) 2"));
  // Setting the parameters does not reorder the history; the cards stay as they are.
  EXPECT_EQ(f.screen->historyCards(), cards);
}
