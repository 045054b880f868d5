// Every search and column filter of the list screens, in one table: what is typed is stored under
// the field's own key and is there again after a restart.

#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "ui/screens/analog/analog_screen.h"
#include "ui/screens/faults/faults_screen.h"
#include "ui/screens/hmi/hmi_screen_list.h"
#include "ui/screens/hvac/hvac_screen.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/logic/logic_screen.h"
#include "ui/screens/modes/mode_screen.h"
#include "ui/screens/saved_vars/saved_vars_screen.h"
#include "ui/screens/schemas/schemas_screen.h"
#include "ui/screens/tag_browser/tag_browser_screen.h"
#include "ui/widgets/persistent_filter_field.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// One row of the table, used twice: before the restart to type into the fields, after it to look
// for the same texts. The factory returns the base ScaffoldShell, so screens of different classes
// fit in one list.
struct ListScreen {
  const char* name;
  std::function<ScaffoldShell*(AppContext*)> open;
  QStringList keys;  // the screen's filter fields, in the order they stand
};

// The lambda captures nothing and builds a new screen on each call, so one row can open its screen
// both before and after the restart, each time with the context passed in then.
template <typename Screen>
std::function<ScaffoldShell*(AppContext*)> opens() {
  return [](AppContext* ctx) { return new Screen(ctx); };
}

// findChildren searches the whole widget tree, so nested fields are found too. Duplicate ids stay
// in the list, and a field added twice makes the comparison fail.
QStringList fieldIds(const ScaffoldShell* screen) {
  QStringList ids;
  for (const PersistentFilterField* field : screen->findChildren<PersistentFilterField*>())
    ids.append(field->id());
  return ids;
}

}  // namespace

TEST(FilterKeys, EveryListRemembersItsFiltersUnderItsOwnKeysAcrossARestart) {
  const QList<ListScreen> screens = {
      {"analog", opens<AnalogScreen>(), {"analog.search"}},
      {"modes", opens<ModeScreen>(), {"modes.search"}},
      {"saved variables", opens<SavedVarsScreen>(), {"saved.search"}},
      {"hvac", opens<HvacScreen>(), {"hvac.search"}},
      {"faults", opens<FaultsScreen>(), {"faults.search"}},
      {"hmi", opens<HmiScreenList>(), {"hmi.search"}},
      {"logic", opens<LogicScreen>(), {"logic.search"}},
      {"schemas", opens<SchemasScreen>(), {"schemas.search"}},
      {"tags", opens<TagBrowserScreen>(), {"tags.search"}},
      {"ios",
       opens<IoListScreen>(),
       {"ios.search", "ios.aks", "ios.label", "ios.tag", "ios.anschluss", "ios.kabel", "ios.unit",
        "ios.comment"}},
  };
  AppFixture f;
  f.signIn();
  // Every field gets a text of its own, so that two fields sharing a key would show.
  for (const ListScreen& list : screens) {
    SCOPED_TRACE(list.name);
    ScaffoldShell* screen = f.show(list.open(f.ctx()));
    QStringList ids = fieldIds(screen);
    // Both lists are sorted because findChildren follows the widget tree, which need not match the
    // order on screen.
    ids.sort();
    QStringList expected = list.keys;
    expected.sort();
    EXPECT_EQ(ids, expected);
    for (PersistentFilterField* field : screen->findChildren<PersistentFilterField*>()) {
      // The field with id "hvac.search" gets "hvac.search Pumpe", expected under
      // "flt.hvac.search". The store is read on the next line without waiting, so the write has to
      // happen within setText.
      field->editor()->setText(field->id() + QStringLiteral(" Pumpe"));
      EXPECT_EQ(f.ctx()->store->getString(QStringLiteral("flt.") + field->id()), field->id() + " Pumpe");
    }
    f.window()->pop();
  }

  f.restart();
  f.signIn();
  for (const ListScreen& list : screens) {
    SCOPED_TRACE(list.name);
    // Asked before the screen is opened, so the text can only come from what was kept. This lookup
    // takes the bare id, while the store needs the "flt." prefix.
    EXPECT_EQ(f.ctx()->filters->get(list.keys.first()), list.keys.first() + " Pumpe");
    ScaffoldShell* screen = f.show(list.open(f.ctx()));
    for (const PersistentFilterField* field : screen->findChildren<PersistentFilterField*>())
      EXPECT_EQ(field->text(), field->id() + QStringLiteral(" Pumpe"));
    // Emptied, the key goes.
    for (PersistentFilterField* field : screen->findChildren<PersistentFilterField*>()) {
      // contains() tells a removed key from one that is still there with an empty text.
      field->editor()->clear();
      EXPECT_FALSE(f.ctx()->store->contains(QStringLiteral("flt.") + field->id()));
    }
    f.window()->pop();
  }
}
