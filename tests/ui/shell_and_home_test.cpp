/*
 * Checks the window around the screens and the home screen's tiles: title lines, navigation,
 * Escape, the text-scale fade, the footer and the message bar. Tests of the whole window build an
 * AppFixture, change settings or the store through its context and then read the widgets again, so
 * both sides share one state. Tests of a single tile or placeholder need no application and judge
 * by signals or painted pixels. Expected texts are German until a test sets another locale.
 * Effects that take time are awaited, not assumed after a fixed delay.
 */
#include "core/plans/plan_service.h"
#include "support/app_fixture.h"
#include "ui/frame/ad_footer.h"
#include "ui/frame/appearance_fade.h"
#include "ui/screens/faults/faults_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/tile_card.h"
#include "ui/screens/plans/plan_screen.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dotted_placeholder.h"
#include "ui/widgets/persistent_filter_field.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Returns null when another screen is on top. It looks the screen up on each call, so it can be
// used again after navigating back.
HomeScreen* home(AppFixture& f) {
  return qobject_cast<HomeScreen*>(f.window()->currentScreen());
}

}  // namespace

TEST(Shell, TitleBarHasAProjectLineOnlyWhenAProjectIsNamed) {
  AppFixture f;
  f.signIn();
  ASSERT_NE(home(f), nullptr);
  EXPECT_EQ(home(f)->titleLines(), (QStringList{QStringLiteral("Velmora — Startseite"),
                                                QStringLiteral("Benutzer: admin (Programmierer)")}));
  f.ctx()->settings->setProjectName(QStringLiteral("Anlage 7"));
  // The project line goes between the title and the user, so the user moves from index 1 to index
  // 2.
  EXPECT_EQ(home(f)->titleLines().size(), 3);
  EXPECT_EQ(home(f)->titleLines()[1], QStringLiteral("Anlage 7"));
}

TEST(Home, TilesComeInTheirOrderWithTheirIcons) {
  AppFixture f;
  f.signIn();
  const QStringList icons = {"link",         "developer_board", "travel_explore", "swap_horiz", "show_chart",
                             "input",        "warning",         "timeline",       "save",       "hvac",
                             "account_tree", "dashboard",       "polyline",       "bookmark",   "science",
                             "description",  "schema",          "settings"};
  const auto& tiles = home(f)->tiles();
  // Must stop the test on a mismatch, because the loop indexes the 18 icon names by tile position.
  ASSERT_EQ(tiles.size(), 18);
  for (int i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->iconName(), icons[i]) << i;
  EXPECT_EQ(tiles[5]->caption(), QStringLiteral("I/Os"));
  EXPECT_EQ(tiles[11]->caption(), QStringLiteral("HMI – Human Machine Interface"));
  EXPECT_EQ(tiles[9]->caption(), QStringLiteral("HKLS / HVAC Komponenten"));
  for (const TileCard* tile : tiles) EXPECT_FALSE(tile->alert());
}

TEST(Home, ThePlanTilesOpenTheirStoresAndBackReturns) {
  AppFixture f;
  f.signIn();
  f.window()->show();
  // Both tiles open the same screen class, so only the store pointer and the title can tell
  // whether a tile was wired to the right documents.
  const struct {
    const char* tile;
    PlanService* store;
    QString title;
  } tiles[] = {{"plans", f.ctx()->plans, QStringLiteral("Verteilerplan")},
               {"schema", f.ctx()->schemaDocuments, QStringLiteral("Schema")}};
  for (const auto& tile : tiles) {
    home(f)->openTile(QString::fromLatin1(tile.tile));
    auto* screen = qobject_cast<PlanScreen*>(f.window()->currentScreen());
    ASSERT_NE(screen, nullptr) << tile.tile;
    EXPECT_EQ(screen->store(), tile.store);
    EXPECT_EQ(screen->title(), tile.title);
    screen->goBack();
    // A depth of 1 means that only the home screen is left. The next pass depends on it, since
    // home() would otherwise return null.
    EXPECT_EQ(f.window()->depth(), 1);
  }
  EXPECT_EQ(f.ctx()->plans->ns(), "plan");
  EXPECT_EQ(f.ctx()->schemaDocuments->ns(), "schema");
}

TEST(Shell, TheWindowOpensInsideTheScreensFreeArea) {
  AppFixture f;
  // availableSize() leaves out areas the desktop reserves, such as task bars. Only the size is
  // compared, not the position.
  const QSize room = f.window()->screen()->availableSize();
  EXPECT_LE(f.window()->width(), room.width());
  EXPECT_LE(f.window()->height(), room.height());
}

TEST(Shell, EscapeClearsASearchAndEndsTypingBeforeItLeavesTheScreen) {
  AppFixture f;
  f.signIn();
  auto* screen = f.show(new FaultsScreen(f.ctx()));
  const int depth = f.window()->depth();
  QLineEdit* search = screen->filterField()->editor();
  search->setFocus();
  QTest::keyClicks(search, "Pumpe");
  // Escape works in stages: the first press clears "Pumpe" and the second gives up the focus, both
  // at the same depth. Only the third leaves the screen.
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_EQ(search->text(), "");
  EXPECT_EQ(f.window()->depth(), depth);
  QTest::keyClick(search, Qt::Key_Escape);  // an empty search: the typing ends
  EXPECT_EQ(f.window()->depth(), depth);
  EXPECT_FALSE(search->hasFocus());
  // Sent to the window because the search field no longer has the focus.
  QTest::keyClick(f.window(), Qt::Key_Escape);
  EXPECT_EQ(f.window()->depth(), depth - 1);
}

TEST(Home, AlertTileTurnsRed) {
  // A lone tile that is never shown. grab() still paints it into an image, so its colour can be
  // read without a window.
  TileCard tile(QStringLiteral("warning"));
  tile.resize(200, 140);
  const QPoint probe(20, 70);  // inside the card, away from icon and caption
  const QColor normal = tile.grab().toImage().pixelColor(probe);
  tile.setAlert(true);  // not shown: no fade
  const QColor alert = tile.grab().toImage().pixelColor(probe);
  EXPECT_EQ(normal, QColor(0x1E, 0x24, 0x35));
  EXPECT_EQ(alert, QColor(0xB3, 0x12, 0x2E));
}

TEST(Home, ATileOpensOnTheLeftButtonReleasedOnIt) {
  struct Gesture {
    const char* name;
    Qt::MouseButton button;
    QPoint release;
    bool opens;
  };
  const QPoint inside(100, 70);
  // The tile is 200 wide, so a release at x = 260 lies 60 pixels past its right edge at the same
  // height.
  const QList<Gesture> gestures = {{"left click", Qt::LeftButton, inside, true},
                                   {"right click", Qt::RightButton, inside, false},
                                   {"middle click", Qt::MiddleButton, inside, false},
                                   {"dragged off the tile", Qt::LeftButton, QPoint(260, 70), false}};
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    // A fresh tile for each gesture, so that no pressed state carries over from the one before.
    TileCard tile(QStringLiteral("warning"));
    tile.resize(200, 140);
    tile.show();
    QSignalSpy clicked(&tile, &TileCard::clicked);
    // Press and release are sent separately because mouseClick() would put both at the same point.
    QTest::mousePress(&tile, gesture.button, {}, inside);
    QTest::mouseRelease(&tile, gesture.button, {}, gesture.release);
    EXPECT_EQ(clicked.count(), gesture.opens ? 1 : 0);
  }
  // A release without a press on the tile (the press began elsewhere) opens nothing either.
  TileCard tile(QStringLiteral("warning"));
  tile.resize(200, 140);
  tile.show();
  QSignalSpy clicked(&tile, &TileCard::clicked);
  QTest::mouseRelease(&tile, Qt::LeftButton, {}, inside);
  EXPECT_EQ(clicked.count(), 0);
}

TEST(Shell, AChangeOfTheTextScaleFadesOverTwoHundredMilliseconds) {
  AppFixture f;
  f.signIn();
  f.window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
  const QFont before = QApplication::font();
  // Started before the change, so the measured time covers the whole fade. Only a lower bound is
  // checked, because a busy machine may take longer.
  QElapsedTimer clock;
  clock.start();
  f.ctx()->settings->setUiScale(1.3);
  // The new scale is in effect at once; the old picture lies over it, lets clicks through and is
  // gone after the fade.
  EXPECT_GT(QFontInfo(QApplication::font()).pixelSize(), QFontInfo(before).pixelSize());
  auto* fade = f.window()->findChild<QWidget*>(QStringLiteral("appearanceFade"));
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->isVisible());
  EXPECT_TRUE(fade->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(fade->geometry(), f.window()->rect());
  // QPointer becomes null when the widget is destroyed, so the wait proves that the overlay is
  // deleted and not just hidden.
  QPointer<QWidget> watched(fade);
  WAIT_TRUE(watched.isNull());
  EXPECT_GE(clock.elapsed(), kAppearanceFadeMs);
  EXPECT_EQ(kAppearanceFadeMs, 200);
}

TEST(Footer, WithoutAnAddressTheBannerOpensNothing) {
  AppFixture f;
  f.window();  // the window applies the project's language
  AdFooter footer(f.ctx()->store);
  QSignalSpy opened(&footer, &AdFooter::opened);
  footer.resize(600, 60);
  QTest::mouseClick(&footer, Qt::LeftButton, {}, QPoint(100, 30));
  EXPECT_EQ(opened.count(), 0);
  // Without a stored address only the general text is left, with no leading dash.
  EXPECT_EQ(footer.addressLine(), QStringLiteral("Lizenzen, Downloads & mehr"));
  // The footer picks up the new value without being rebuilt, and shows the address without its
  // scheme.
  f.ctx()->store->setString(QStringLiteral("maker_url"), QStringLiteral("https://example.org"));
  EXPECT_EQ(footer.addressLine(), QStringLiteral("example.org — Lizenzen, Downloads & mehr"));
  f.ctx()->settings->setLocale(QStringLiteral("en"));
  EXPECT_EQ(footer.addressLine(), QStringLiteral("example.org — Licences, downloads & more"));
}

TEST(Frame, MessageBarShowsTheTextAtTheBottomUntilItsTimeIsUp) {
  AppFixture f;
  f.window()->show();
  const QString text = QStringLiteral("Gespeichert: /home/technik/Downloads/plc_history_2026-12-18.csv");
  // The message lasts 300 ms, long enough for the checks below and short enough to wait for its
  // end.
  f.ctx()->navigator->showMessage(text, 300, MessageTone::error);
  auto* bar = f.window()->findChild<QFrame*>(QStringLiteral("messageBar"));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(f.window()->currentMessage(), text);
  // Whole and readable: inside the window, centred near the bottom, its label as high as the text
  // needs, and framed in the error colour.
  const QRect place(bar->mapTo(f.window(), QPoint(0, 0)), bar->size());
  EXPECT_TRUE(f.window()->rect().contains(place));
  // One pixel of tolerance, since centres of integer rectangles are rounded when a width is even.
  EXPECT_NEAR(place.center().x(), f.window()->rect().center().x(), 1);
  EXPECT_GT(place.top(), f.window()->height() / 2);
  auto* label = bar->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), text);
  // heightForWidth() gives the height the wrapped text needs at the label's present width. A lower
  // label would cut lines off.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_TRUE(bar->styleSheet().contains(theme::kRedAccent.name()));
  WAIT_TRUE(!bar->isVisible());
  // The window must forget the text as well, not just hide the bar.
  EXPECT_EQ(f.window()->currentMessage(), QString());
}

TEST(Frame, DottedPlaceholderIsAmberTinted) {
  DottedPlaceholder placeholder;
  placeholder.resize(120, 90);
  const QImage image = placeholder.grab().toImage();
  // Halfway along the 120-pixel width and one pixel below the top edge. Red is compared with blue
  // instead of an exact colour, so the check holds for any shade that leans to amber.
  const QColor border = image.pixelColor(60, 1);
  EXPECT_GT(border.red(), border.blue());  // the amber dashed border along the top
}
