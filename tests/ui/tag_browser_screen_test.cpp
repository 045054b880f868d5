// The tag browser against the simulated controller: the listing as a tree (arrays, structures,
// program scope), reading values and everything below an opened node, the filter, descriptions,
// the printed rows and "Add as…" for each record kind.

#include "ui/screens/tag_browser/tag_browser_screen.h"
#include "core/plc/eip_service.h"
#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "support/sim_tag_file.h"
#include "ui/screens/tag_browser/tag_add_as_dialog.h"
#include "ui/screens/tag_browser/tag_description_dialog.h"
#include "ui/screens/tag_browser/tag_tree_model.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/tap_row.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Drives the tag browser screen in a real application window, with the controller's tags supplied
// by a JSON file named in an environment variable. A typical test opens the screen, loads the
// listing, opens nodes by path and starts reads, then waits until the model has no pending
// operations before it checks names, roles and values. Rows are looked up by path each time
// instead of being held across changes to the tree. Settings, filters and the action log are
// checked through the same application fixture the screen was built on. The row text functions are
// tested at the end without any screen.
class TagBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The binding is made once per process: every test of this program uses the same sim file.
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    // The macro has to be a string literal, because the path is joined to it at compile time. The
    // variable is set before every test, so each one starts from the same listing.
    qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/browser_tags.json");
  }

  // Signs in and connects before the screen is built, so the screen starts with the role and
  // connection state the test asked for.
  TagBrowserScreen* open(const QString& user = QStringLiteral("admin"), bool connect = true) {
    f.signIn(user);
    f.window()->show();
    if (connect) {
      // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
      // in a function that returns a pointer.
      EXPECT_TRUE(f.connectToLoopback());
    }
    auto* screen = new TagBrowserScreen(f.ctx());
    f.window()->push(screen);
    return screen;
  }

  // Loading is asynchronous, so this waits for it to end and then checks that a listing exists. A
  // failed ASSERT here leaves only this helper, and the calling test runs on.
  static void loadTags(TagBrowserScreen* screen) {
    screen->load();
    WAIT_TRUE(!screen->loading(), 10000);
    ASSERT_TRUE(screen->tags());
  }

  // A path the model does not know is expected to give an invalid index, which expand() checks
  // for.
  static QModelIndex row(TagBrowserScreen* screen, const QString& path) {
    return screen->model()->indexOfPath(path);
  }

  // Opening a node can start work in the model. The wait lets it finish, so a test can look at the
  // children straight after the call.
  static void expand(TagBrowserScreen* screen, const QString& path) {
    const QModelIndex index = row(screen, path);
    ASSERT_TRUE(index.isValid()) << path.toStdString();
    screen->tree()->expand(index);
    WAIT_TRUE(screen->model()->pendingOperations() == 0, 10000);
  }

  // Keeps the model's row order and includes rows that are not tags, such as the notice at the
  // head of a long array. With an invalid parent index the top-level rows are listed.
  static QStringList childNames(TagBrowserScreen* screen, const QString& path) {
    const QModelIndex parent = row(screen, path);
    QStringList names;
    for (int i = 0; i < screen->model()->rowCount(parent); ++i)
      names.append(screen->model()->index(i, 0, parent).data().toString());
    return names;
  }

  // An invalid index gives an empty string here and in valueText(), just as a row without text
  // does.
  static QString subtitle(TagBrowserScreen* screen, const QString& path) {
    return row(screen, path).data(TagTreeModel::SubtitleRole).toString();
  }
  static QString valueText(TagBrowserScreen* screen, const QString& path) {
    return row(screen, path).data(TagTreeModel::ValueTextRole).toString();
  }

  // GoogleTest builds a new fixture object for each test, so every test gets its own application.
  AppFixture f;
};

// Keeps the order of the list, so comparing the result also checks the sorting.
QStringList names(const QList<TagInfo>& tags) {
  QStringList list;
  for (const TagInfo& tag : tags) list.append(tag.name);
  return list;
}

}  // namespace

TEST_F(TagBrowserTest, LoadsControllerAndProgramTagsSortedAndLogsTheBrowse) {
  TagBrowserScreen* screen = open();
  EXPECT_FALSE(screen->printButton()->isVisible());
  // Before the first read the screen says what to do, with the button that does it.
  EXPECT_TRUE(screen->emptyState()->isVisible());
  EXPECT_EQ(screen->emptyState()->text(), "Noch keine Tag-Liste gelesen.");
  EXPECT_EQ(screen->emptyState()->actionButton()->text(), "Tag-Liste lesen");
  screen->emptyState()->actionButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->loading(); }, 10000));
  ASSERT_TRUE(screen->tags());
  EXPECT_FALSE(screen->emptyState()->isVisible());
  EXPECT_EQ(names(*screen->tags()),
            (QStringList{"Big", "Counts", "Level", "Line1", "Program:MainProgram.Step", "Single", "Start"}));
  // Shown tags first, then all loaded tags. With no filter set the two numbers are equal.
  EXPECT_EQ(screen->countLabel()->text(), "7 / 7");
  EXPECT_TRUE(screen->printButton()->isVisible());
  const ActionEntry entry = f.ctx()->actionLog->entries().first();
  EXPECT_EQ(entry.action, "tag_browse");
  EXPECT_EQ(entry.detail, "127.0.0.1:0 → 7 tags");
  EXPECT_EQ(f.window()->currentMessage(), "7 Tags geladen.");  // a new project speaks German
}

TEST_F(TagBrowserTest, ArraysOpenIntoElementsAndLongOnesIntoTheFirst512) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  EXPECT_FALSE(screen->model()->hasChildren(row(screen, "Single")));  // dims [1] is a leaf

  expand(screen, "Counts");
  const QStringList counts = childNames(screen, "Counts");
  ASSERT_EQ(counts.size(), 10);
  EXPECT_EQ(counts.first(), "Counts[0]");
  EXPECT_EQ(counts.last(), "Counts[9]");
  // An element's subtitle carries neither the array's dimension nor an instance number, only the
  // type and the size of one element.
  EXPECT_EQ(subtitle(screen, "Counts[3]"), "DINT  ·  4 B");

  expand(screen, "Big");
  const QStringList big = childNames(screen, "Big");
  // One notice row plus 512 elements makes 513. Big[0] is therefore at row 1, and the last row is
  // Big[511].
  ASSERT_EQ(big.size(), 513);
  EXPECT_EQ(big[0], "Array 2000 → zeige erste 512");
  EXPECT_EQ(big[1], "Big[0]");
  EXPECT_EQ(big.last(), "Big[511]");
}

TEST_F(TagBrowserTest, StructuresOpenIntoMembersAndReadAllFollowsOpenedNodesOnly) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  expand(screen, "Line1");
  // Members are not sorted by name as the top-level tags are: Drive comes before Count.
  EXPECT_EQ(childNames(screen, "Line1"), (QStringList{"Drive", "Count"}));
  EXPECT_EQ(row(screen, "Line1.Drive").data(TagTreeModel::IconNameRole).toString(), "dataset");

  // Drive is still closed: only the leaf beside it is read.
  screen->model()->readAll(row(screen, "Line1"));
  WAIT_TRUE(screen->model()->pendingOperations() == 0, 10000);
  EXPECT_EQ(valueText(screen, "Line1.Count"), "4");
  EXPECT_FALSE(screen->model()->valueAt(row(screen, "Line1.Drive")));

  expand(screen, "Line1.Drive");
  EXPECT_EQ(childNames(screen, "Line1.Drive"), (QStringList{"Run", "Speed", "Hours"}));
  // The same call as before now reaches Run and Speed, because Drive has been opened in between.
  screen->model()->readAll(row(screen, "Line1"));
  WAIT_TRUE(screen->model()->pendingOperations() == 0, 10000);
  EXPECT_EQ(valueText(screen, "Line1.Drive.Run"), "TRUE");
  EXPECT_EQ(valueText(screen, "Line1.Drive.Speed"), "12.5");
  EXPECT_FALSE(screen->model()->valueAt(row(screen, "Line1.Drive.Hours")));  // a closed array
}

TEST_F(TagBrowserTest, ReadsSingleLeavesOfEveryScope) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  // Both reads are started before the wait. The pending count covers them together, so one wait is
  // enough.
  screen->model()->readValue(row(screen, "Level"));
  screen->model()->readValue(row(screen, "Program:MainProgram.Step"));
  WAIT_TRUE(screen->model()->pendingOperations() == 0, 10000);
  EXPECT_EQ(valueText(screen, "Level"), "42.5");
  EXPECT_EQ(valueText(screen, "Program:MainProgram.Step"), "3");
}

TEST_F(TagBrowserTest, AReadThatFailsSaysWhyInPlaceOfTheValueUntilAReadSucceeds) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  auto read = [&] {
    screen->model()->readValue(row(screen, "Level"));
    WAIT_TRUE(screen->model()->pendingOperations() == 0, 10000);
  };
  read();
  // A value has to be there first, otherwise the empty text checked after the failed read would
  // prove nothing.
  ASSERT_EQ(valueText(screen, "Level"), "42.5");

  // The controller lost the tag since the listing: the old value must not stay as if current.
  const velmora::testing::SimTagFile tags(R"({"tags": [{"name": "Start", "type": "BOOL", "value": 1}]})");
  // The replacement listing contains only Start, so the next read of Level has nothing to find.
  ASSERT_TRUE(tags.ok());
  read();
  const QModelIndex level = row(screen, "Level");
  EXPECT_TRUE(valueText(screen, "Level").isEmpty());
  EXPECT_EQ(level.data(TagTreeModel::ReadFailureRole).toString(),
            "Tag nicht gefunden / PLCTAG_ERR_NOT_FOUND");
  EXPECT_EQ(level.data(Qt::ToolTipRole).toString(),
            "Level nicht lesbar: Tag nicht gefunden / PLCTAG_ERR_NOT_FOUND");

  // Points back to the usual listing while the replacement object still exists, so the next read
  // finds Level again.
  qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/browser_tags.json");
  read();
  EXPECT_EQ(valueText(screen, "Level"), "42.5");
  // The role must return no value at all, not just an empty text. The same goes for the tooltip.
  EXPECT_FALSE(row(screen, "Level").data(TagTreeModel::ReadFailureRole).isValid());
  EXPECT_FALSE(row(screen, "Level").data(Qt::ToolTipRole).isValid());
}

TEST_F(TagBrowserTest, FilterIsRememberedAndDecidesWhatIsShownAndPrinted) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  // The upper-case "LINE" has to match "Line1", so the filter ignores case. The text is set in the
  // line edit inside the filter field, and the stored filter keeps it as typed.
  screen->filterField()->findChild<QLineEdit*>()->setText("LINE");
  EXPECT_EQ(names(screen->shownTags()), QStringList{"Line1"});
  EXPECT_EQ(screen->model()->rowCount(), 1);
  EXPECT_EQ(screen->countLabel()->text(), "1 / 7");
  EXPECT_EQ(f.ctx()->filters->get("tags.search"), "LINE");

  f.ctx()->settings->setTagDescription("Line1", "Conveyor line");
  // With true the report holds only the rows that pass the filter. With false, further down, it
  // holds all seven although the filter is still set.
  const Report filtered = screen->report(true);
  EXPECT_EQ(filtered.heading, "Velmora — Tag-Browser");
  EXPECT_EQ(filtered.columns,
            (QStringList{"#", "Variable / Tag-Name", "Typ", "Dim", "Byte", "Instance", "Beschreibung"}));
  ASSERT_EQ(filtered.rows.size(), 1);
  // Rows are numbered as printed: Line1 is fourth in the full listing but number 1 here.
  EXPECT_EQ(filtered.rows[0][0], "1");
  EXPECT_EQ(filtered.rows[0][1], "Line1");
  EXPECT_EQ(filtered.rows[0][2], "UDT");
  EXPECT_EQ(filtered.rows[0][6], "Conveyor line");

  const Report all = screen->report(false);
  ASSERT_EQ(all.rows.size(), 7);
  const QStringList counts = all.rows[1];
  EXPECT_EQ(counts.mid(0, 5), (QStringList{"2", "Counts", "DINT", "[10]", "4"}));
  // The instance column may be empty, and when it is filled it starts with "#".
  EXPECT_TRUE(counts[5].isEmpty() || counts[5].startsWith('#'));
  EXPECT_EQ(counts[6], "");
}

TEST_F(TagBrowserTest, DescriptionDialogStoresTheTextForTheTagPath) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  expand(screen, "Counts");
  screen->openDescription(row(screen, "Counts[2]"));
  auto* dialog = screen->findChild<TagDescriptionDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->path(), "Counts[2]");
  dialog->field()->setPlainText("Third counter");
  dialog->accept();
  EXPECT_EQ(f.ctx()->settings->tagDescription("Counts[2]"), "Third counter");
  // No reload happens after accept(), so the model has to show the new description by itself.
  EXPECT_EQ(row(screen, "Counts[2]").data(TagTreeModel::DescriptionRole).toString(), "Third counter");
}

TEST_F(TagBrowserTest, AddAsCreatesOneRecordOfTheChosenKind) {
  TagBrowserScreen* screen = open();
  loadTags(screen);
  // Opens the dialog for one tag and picks a kind by emitting the button's signal. The buttons
  // must be in the order of the TagRecordKind values, since the enum value is the index.
  auto choose = [&](const QString& path, TagRecordKind kind) {
    screen->openAddAs(row(screen, path));
    auto* dialog = screen->findChild<TagAddAsDialog*>();
    ASSERT_TRUE(dialog);
    Q_EMIT dialog->choices()[int(kind)]->clicked();
    // Carries out pending deferred deletions now. Otherwise the next call's findChild() could
    // return the dialog of the previous choice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  SettingsService* s = f.ctx()->settings;
  // A new project may already hold mode tags, so the test counts from what is there.
  const qsizetype modes = s->modeTags().size();

  choose("Level", TagRecordKind::modeTag);
  ASSERT_EQ(s->modeTags().size(), modes + 1);
  const ModeTag mode = s->modeTags().last();
  EXPECT_TRUE(mode.id.startsWith("mt_"));
  EXPECT_EQ(mode.tag, "Level");
  // The mode tag keeps the default type of its record and does not take one from the chosen tag.
  EXPECT_EQ(mode.dataType, ModeTag().dataType);

  choose("Level", TagRecordKind::analog);
  choose("Start", TagRecordKind::analog);
  ASSERT_EQ(s->analogTags().size(), 2);
  EXPECT_TRUE(s->analogTags()[0].id.startsWith("an_"));
  EXPECT_EQ(s->analogTags()[0].type, DataType::real);
  // An analog record for the BOOL tag Start gets doubleInt, while the HVAC record made from the
  // same tag below keeps boolean.
  EXPECT_EQ(s->analogTags()[1].type, DataType::doubleInt);
  EXPECT_FALSE(s->analogTags()[0].technicianWritable);

  choose("Level", TagRecordKind::hvac);
  choose("Start", TagRecordKind::hvac);
  choose("Program:MainProgram.Step", TagRecordKind::hvac);
  ASSERT_EQ(s->hvac().size(), 3);
  EXPECT_TRUE(s->hvac()[0].id.startsWith("h_"));
  EXPECT_EQ(s->hvac()[0].dataType, DataType::real);
  EXPECT_EQ(s->hvac()[1].dataType, DataType::boolean);
  EXPECT_EQ(s->hvac()[2].dataType, DataType::integer);
  // The label is the full path, program scope included.
  EXPECT_EQ(s->hvac()[2].label, "Program:MainProgram.Step");
  EXPECT_EQ(s->hvac()[2].icon, HvacIcon::fan);

  choose("Level", TagRecordKind::savedVariable);
  ASSERT_EQ(s->savedVars().size(), 1);
  EXPECT_EQ(s->savedVars()[0].name, "Level");
  EXPECT_EQ(s->savedVars()[0].type, DataType::real);

  choose("Start", TagRecordKind::io);
  choose("Level", TagRecordKind::io);
  ASSERT_EQ(s->ioPoints().size(), 2);
  EXPECT_TRUE(s->ioPoints()[0].id.startsWith("io_"));
  // The tag's type decides the kind: the BOOL tag becomes a digital input and the REAL tag an
  // analog one.
  EXPECT_EQ(s->ioPoints()[0].kind, IoKind::digitalIn);
  EXPECT_EQ(s->ioPoints()[1].kind, IoKind::analogIn);
  EXPECT_EQ(s->ioPoints()[1].tag, "Level");
}

TEST_F(TagBrowserTest, ReadAllAtTheTopReadsEveryShownTag) {
  TagBrowserScreen* screen = open();
  EXPECT_FALSE(screen->readAllButton()->isVisible());
  loadTags(screen);
  ASSERT_TRUE(screen->readAllButton()->isVisible());
  screen->readAllButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->pendingOperations() == 0; }, 10000));
  EXPECT_EQ(valueText(screen, "Level"), "42.5");
  EXPECT_EQ(valueText(screen, "Program:MainProgram.Step"), "3");
  EXPECT_TRUE(valueText(screen, "Line1").isEmpty());  // a closed structure stays unread
}

TEST_F(TagBrowserTest, TechnicianNeitherLoadsNorAdds) {
  TagBrowserScreen* screen = open(QStringLiteral("monteur"));
  EXPECT_FALSE(screen->loadButton()->isVisible());
  EXPECT_FALSE(screen->emptyState()->actionButton()->isVisible());
  // The button is hidden, so load() is called directly: the method itself has to refuse a
  // technician.
  screen->load();
  EXPECT_FALSE(screen->loading());
  EXPECT_FALSE(screen->tags());
}

TEST_F(TagBrowserTest, DisconnectedScreenAsksToConnectFirst) {
  TagBrowserScreen* screen = open(QStringLiteral("admin"), false);
  EXPECT_FALSE(screen->loadButton()->isEnabled());
  EXPECT_TRUE(screen->findChild<QLabel*>("disconnectedNote")->isVisible());
  // The user is a programmer here, so the missing connection alone has to stop the load.
  screen->load();
  EXPECT_FALSE(screen->loading());
}

TEST(TagRowText, SubtitleAndValues) {
  // Only the used dimension is printed: {10, 0, 0} becomes "[10]". The 4 is the size in bytes and
  // 17 the instance.
  const TagInfo dint{"Counts", 0x00C4, 4, {10, 0, 0}, 17};
  EXPECT_EQ(tagSubtitle(dint), "DINT[10]  ·  4 B  ·  #17");
  // Without size, dimensions or instance those parts are left out, separators included.
  const TagInfo udt{"P", 0x8123};
  EXPECT_EQ(tagSubtitle(udt), "UDT");
  // The declared type decides the format, not the C++ type of the value. Any non-zero integer is
  // TRUE for a BOOL, as 255 shows, and the integer 2 read as LREAL becomes "2.0". The float 6.675f
  // widened to double is about 6.67500019, so a REAL has to be printed with float precision to
  // give "6.675".
  const struct {
    PlcValue value;
    const char* type;
    const char* text;
  } cases[] = {
      {qint64(0), "BOOL", "FALSE"},      {qint64(1), "BOOL", "TRUE"},
      {qint64(255), "BOOL", "TRUE"},     {1.5, "REAL", "1.5"},
      {qint64(2), "LREAL", "2.0"},       {qint64(-7), "INT", "-7"},
      {double(6.675f), "REAL", "6.675"}, {0.1, "LREAL", "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTagValue(c.value, TagType::fromName(c.type)), c.text) << c.type;
  EXPECT_EQ(tagSubtitle(TagInfo{"B", 0x00C1}), "BOOL");
}
