// What the three card-list screens share: each opens from its home tile, names itself and its add
// button, and says so when the project holds none of its records.

#include "support/app_fixture.h"
#include "ui/cards/card_list_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/widgets/empty_state.h"

#include <gtest/gtest.h>
#include <QToolButton>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// One row per screen. The class name includes its namespace because it is compared with the name
// in Qt's meta object.
struct CardList {
  const char* tile;
  const char* screenClass;
  const char* title;
  const char* addTip;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CardList. Failures then name the tile instead of dumping bytes.
void PrintTo(const CardList& list, std::ostream* os) {
  *os << list.tile;
}

class CardListScreens : public ::testing::TestWithParam<CardList> {};

TEST_P(CardListScreens, HomeTileOpensTheListWhichSaysWhenEmpty) {
  const CardList& expected = GetParam();
  AppFixture f;
  f.signIn();
  f.window()->show();
  auto* home = qobject_cast<HomeScreen*>(f.window()->currentScreen());
  ASSERT_TRUE(home);
  home->openTile(QString::fromLatin1(expected.tile));
  auto* list = qobject_cast<CardListScreen*>(f.window()->currentScreen());
  ASSERT_TRUE(list);
  // The cast above proves just the common base class; the meta object's name tells which of the
  // lists the tile opened.
  EXPECT_STREQ(list->metaObject()->className(), expected.screenClass);
  EXPECT_EQ(list->title(), QString::fromUtf8(expected.title));
  EXPECT_EQ(list->addButton()->toolTip(), QString::fromUtf8(expected.addTip));
  EXPECT_TRUE(list->emptyLabel()->isVisible());
  EXPECT_EQ(list->emptyLabel()->text(), "Noch keine Einträge.");
}

// The tile also serves as the test name's suffix, as in ".../hmi". GoogleTest wants such names
// unique and made of letters and digits, which limits what a new tile here may be called.
INSTANTIATE_TEST_SUITE_P(
    Lists, CardListScreens,
    ::testing::Values(CardList{"schemas", "velmora::SchemasScreen", "HKLS / HVAC Anlagen Schemas", "Schema hinzufügen"},
                      CardList{"hmi", "velmora::HmiScreenList", "HMI", "HMI-Bild hinzufügen"},
                      CardList{"logic", "velmora::LogicScreen", "Logik", "Logik hinzufügen"}),
    [](const auto& info) { return std::string(info.param.tile); });

}  // namespace
