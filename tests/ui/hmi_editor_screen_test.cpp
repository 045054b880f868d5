// An HMI screen against the simulated controller: polling, toggles, momentary push buttons and
// sliders with their audit entries, the technician's limits, edit mode with re-ordering, the
// element and rename dialogs.

#include "ui/screens/hmi/hmi_editor_screen.h"
#include "core/plc/eip_service.h"
#include "core/plc/tag_directory.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/sim_tag_file.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/hmi/hmi_element_dialog.h"
#include "ui/screens/hmi/hmi_slider_row.h"
#include "ui/screens/hmi/hmi_status_bar.h"
#include "ui/screens/hmi/hmi_tile.h"
#include "ui/screens/hmi/hmi_tile_grid.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/field_checks.h"
#include "ui/widgets/name_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

using velmora::testing::await;

// Builds an element with the fields most tests need and leaves the others at their defaults. The
// id comes from the label, "A" giving "w_A", so labels must differ within a test that compares
// stored ids.
HmiWidget element(HmiWidgetKind kind, const QString& label, const QString& tag, const QString& type) {
  HmiWidget widget;
  widget.id = QStringLiteral("w_") + label;
  widget.kind = kind;
  widget.label = label;
  widget.tag = tag;
  widget.dataType = TagType::fromName(type);
  return widget;
}

// The tests act on tiles as a user would and then check up to three places: the screen, the action
// log, and the tag itself read back from the controller.
class HmiEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
    qputenv("VELMORA_PLCSIM_TAGS", VELMORA_FIXTURES "/plc/hmi_tags.json");
  }

  // Signs in, connects if asked, stores a screen named "Halle" and shows its editor. The default
  // user may edit; "monteur" is the technician with fewer rights.
  HmiEditorScreen* open(const QList<HmiWidget>& widgets, const QString& user = QStringLiteral("admin"),
                        bool connect = true) {
    f.signIn(user);
    f.window()->resize(1000, 760);
    f.window()->show();
    if (connect) {
      EXPECT_TRUE(f.connectToLoopback());
    }
    // The editor is given a position in the project's list, so the screen has to be stored first.
    // It is appended, which makes its position the size minus one, even when a test has added
    // others before it.
    f.ctx()->settings->hmiScreens().add({QStringLiteral("hmi_1"), QStringLiteral("Halle"), widgets});
    auto* screen = new HmiEditorScreen(f.ctx(), int(f.ctx()->settings->hmiScreens().size()) - 1);
    screen->poller()->setPeriod(0);  // the tests poll by hand
    return f.show(screen);
  }

  // Runs one poll to its end. It is still busy when pollNow returns, because the reads finish
  // later, so values may only be checked after the wait. A failed ASSERT in here leaves this
  // helper, not the calling test.
  void pollOnce(HmiEditorScreen* screen) {
    screen->poller()->pollNow();
    ASSERT_TRUE(screen->poller()->busy());
    WAIT_TRUE(!screen->poller()->busy(), 6000);
  }

  // Keeps only the entries for writes from an HMI screen. The newest entry comes first, so index 0
  // is the latest write.
  QStringList writeDetails() {
    QStringList details;
    for (const ActionEntry& entry : f.ctx()->actionLog->entries())
      if (entry.action == QLatin1String("hmi_write")) details.append(entry.detail);
    return details;
  }

  // Reads from the controller rather than from the screen's values, to prove that a write arrived.
  // A failed read gives -1, which cannot be mistaken for the 0 or 1 of a switch.
  qint64 tagValue(const QString& tag) {
    return plcValueToInteger(await(f.ctx()->eip->read({tag, {}})).value_or(qint64(-1)));
  }

  // Reads the ids from the settings, not from the tiles, so it shows what was saved. It looks at
  // the last screen in the list, the one that open() appends.
  QStringList storedIds() {
    QStringList ids;
    for (const HmiWidget& widget : f.ctx()->settings->hmiScreens().last().widgets) ids.append(widget.id);
    return ids;
  }

  AppFixture f;
};

// Sends a tile the two events of a drag directly, since a real drag runs an event loop of its own.
// The position of the dragged tile travels as decimal text. The enter event comes first, as in a
// real drag, where a drop follows only an accepted enter.
void sendDrop(HmiTile* target, int from) {
  QMimeData mime;
  mime.setData(QString::fromLatin1(HmiTile::kMimeType), QByteArray::number(from));
  const QPointF centre = QRectF(target->rect()).center();
  QDragEnterEvent enter(centre.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(centre, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

}  // namespace

TEST_F(HmiEditorTest, TheTileGridTakesItsHeightFromItsWidthAtEveryWindowSize) {
  QList<HmiWidget> lamps;
  for (int i = 0; i < 14; ++i) {
    HmiWidget lamp;
    lamp.id = QStringLiteral("w%1").arg(i);
    lamp.label = QStringLiteral("Lampe %1").arg(i);
    lamps.append(lamp);
  }
  // Without a connection, because only the layout matters here.
  HmiEditorScreen* screen = open(lamps, QStringLiteral("admin"), false);
  HmiTileGrid* grid = screen->grid();
  // Widths at which the scroll bar comes and goes once made the grid resize itself without end.
  for (int width = 900; width <= 1400; width += 13) {
    f.window()->resize(width, 768);
    // Delivers the waiting layout requests and then the remaining events. The height is checked
    // after one such round for each width, so the layout has to settle within it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->height(), grid->heightForWidth(grid->width())) << width;
  }
}

TEST_F(HmiEditorTest, PollReadsEveryTagOnceAndShowsTheValues) {
  // The traffic light has its first and third tag set and the second left empty. It counts the
  // tags in use, which gives "2 × BOOL" further down.
  HmiWidget light = element(HmiWidgetKind::trafficLight, "Ampel", "Red", "BOOL");
  light.tag3 = QStringLiteral("Green");
  HmiEditorScreen* screen = open({element(HmiWidgetKind::gauge, "Kessel", "Level", "REAL"),
                                  element(HmiWidgetKind::textLabel, "Notiz", "Setpoint", "REAL"), light});
  // Only the beginning is compared, because the rest of the text changes with the poll.
  EXPECT_EQ(screen->statusBar()->text().left(4), "Live");
  pollOnce(screen);
  const hmi::TagValues& values = screen->values();
  // Values are filed under tag and data type together, so a lookup needs both.
  EXPECT_DOUBLE_EQ(values.value({"Level", DataType::real}), 42.5);
  EXPECT_FALSE(values.contains({"Setpoint", DataType::real}));  // a text label causes no read
  EXPECT_EQ(values.value({"Red", DataType::boolean}), 1.0);
  EXPECT_EQ(values.value({"Green", DataType::boolean}), 0.0);
  EXPECT_EQ(screen->tiles()[2]->subtitle(), "2 × BOOL");
  EXPECT_TRUE(screen->statusBar()->text().contains(" ms"));
  EXPECT_FALSE(screen->statusBar()->text().contains("langsamer Pfad"));  // the worker runs
  EXPECT_EQ(screen->title(), "Halle");
}

TEST_F(HmiEditorTest, TapTogglesASwitchAgainstItsOffValueAndLogsTheWrite) {
  HmiEditorScreen* screen = open({element(HmiWidgetKind::motor, "Lüfter", "Fan", "DINT")});
  // Written through the service, not through the tile, to start from a value that is neither 0 nor
  // 1.
  ASSERT_TRUE(await(f.ctx()->eip->write({"Fan", DataType::doubleInt}, 3.0, PlcRoute::worker)));
  pollOnce(screen);
  HmiTile* tile = screen->tiles()[0];
  EXPECT_EQ(tile->subtitle(), "3");
  QTest::mouseClick(tile, Qt::LeftButton);
  // value(0) gives an empty text while the log is still empty, where an index would be out of
  // range. Once the entry is there, the write has finished and the tag can be read back.
  WAIT_EQ(writeDetails().value(0), QStringLiteral("Lüfter = 0.0 → Fan"), 6000);
  EXPECT_EQ(tagValue("Fan"), 0);  // 3 is not the OFF value: the motor counts as on
  EXPECT_EQ(tile->subtitle(), "0");
  QTest::mouseClick(tile, Qt::LeftButton);
  WAIT_EQ(writeDetails().value(0), QStringLiteral("Lüfter = 1.0 → Fan"), 6000);
  EXPECT_EQ(tagValue("Fan"), 1);

  // A write that completes after the screen was closed is recorded all the same.
  QTest::mouseClick(tile, Qt::LeftButton);
  // The pointer turns null when the screen is destroyed. Sending the deferred deletions destroys
  // it now, so the write's result arrives with no screen left to handle it.
  QPointer<HmiEditorScreen> closed(screen);
  f.window()->pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(closed.isNull());
  // The newest entry before this was the write of 1.0, so this text cannot be matched by the first
  // write of 0.0.
  WAIT_EQ(writeDetails().value(0), QStringLiteral("Lüfter = 0.0 → Fan"), 6000);
}

TEST_F(HmiEditorTest, PushButtonWritesOnWhilePressedAndOffOnReleaseOrCancel) {
  HmiWidget horn = element(HmiWidgetKind::button, "Hupe", "Horn", "BOOL");
  horn.technicianWritable = true;  // a technician has no long press to get in the way
  HmiEditorScreen* screen = open({horn}, QStringLiteral("monteur"));
  HmiTile* tile = screen->tiles()[0];
  const QPoint centre = tile->rect().center();

  QTest::mousePress(tile, Qt::LeftButton, {}, centre);
  // Waiting for the log entry before the release keeps the two writes apart, so each value can be
  // read from the controller in turn.
  WAIT_EQ(writeDetails().size(), 1, 6000);
  EXPECT_EQ(writeDetails()[0], "Hupe = 1.0 → Horn");
  EXPECT_EQ(tagValue("Horn"), 1);
  QTest::mouseRelease(tile, Qt::LeftButton, {}, centre);
  WAIT_EQ(writeDetails().size(), 2, 6000);
  EXPECT_EQ(writeDetails()[0], "Hupe = 0.0 → Horn");
  EXPECT_EQ(tagValue("Horn"), 0);

  QTest::mousePress(tile, Qt::LeftButton, {}, centre);  // the pointer leaves: the press is cancelled
  WAIT_EQ(writeDetails().size(), 3, 6000);
  // Leaving the tile while pressed has to write the OFF value at once. Otherwise the horn would
  // stay on for as long as the button is held outside.
  QTest::mouseMove(tile, QPoint(-30, -30));
  WAIT_EQ(writeDetails().size(), 4, 6000);
  EXPECT_EQ(writeDetails()[0], "Hupe = 0.0 → Horn");
  QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(-30, -30));
  // Waits for the worker before counting, so that a second OFF write caused by the release would
  // have had time to appear.
  f.awaitWorker({QStringLiteral("Horn"), {}});
  EXPECT_EQ(writeDetails().size(), 4);  // nothing more on the release outside
  EXPECT_EQ(tagValue("Horn"), 0);
}

TEST_F(HmiEditorTest, TechnicianOperatesOnlyReleasedElements) {
  // Three cases side by side: a switch that is not released, one that is, and a lamp, which
  // operates nothing and so shows no lock.
  HmiWidget released = element(HmiWidgetKind::toggle, "Frei", "Motor1", "BOOL");
  released.technicianWritable = true;
  HmiEditorScreen* screen = open({element(HmiWidgetKind::valve, "Gesperrt", "Locked", "BOOL"), released,
                                  element(HmiWidgetKind::lamp, "Lampe", "Red", "BOOL")},
                                 QStringLiteral("monteur"));
  EXPECT_FALSE(screen->modeButton()->isVisible());
  const QList<HmiTile*>& tiles = screen->tiles();
  EXPECT_TRUE(tiles[0]->lockShown());
  EXPECT_FALSE(tiles[1]->lockShown());
  EXPECT_FALSE(tiles[2]->lockShown());  // not a switch

  QTest::mousePress(tiles[0], Qt::LeftButton);  // a long press on a locked tile: no edit mode
  // Held 150 ms longer than a long press needs, so edit mode would have started by now if it were
  // allowed.
  QTest::qWait(HmiTile::kLongPressMs + 150);
  QTest::mouseRelease(tiles[0], Qt::LeftButton);
  EXPECT_FALSE(screen->editMode());
  QTest::mouseClick(tiles[0], Qt::LeftButton);  // a tap says why nothing happens
  EXPECT_EQ(f.window()->currentMessage(),
            "Nur ein Programmierer darf dieses Element bedienen: Es ist nicht für Monteure freigegeben.");
  EXPECT_TRUE(writeDetails().isEmpty());
  QTest::mouseClick(tiles[1], Qt::LeftButton);
  WAIT_EQ(writeDetails().size(), 1, 6000);
  // Only the tag after the arrow is compared. The value before it depends on the state the switch
  // had.
  EXPECT_EQ(writeDetails()[0].section(" → ", 1), "Motor1");

  f.ctx()->eip->disconnect();  // without a connection every switch is locked
  // Checked right after the disconnect without waiting, so the tiles must lock as part of it.
  EXPECT_TRUE(tiles[1]->lockShown());
}

TEST_F(HmiEditorTest, WriteFailuresAndMissingConnectionAreReported) {
  HmiEditorScreen* screen = open({element(HmiWidgetKind::pump, "Defekt", "Broken", "BOOL")});
  // Calls write directly, so the value is set by the test and does not depend on an earlier poll.
  screen->write(screen->tiles()[0]->element(), 1);
  WAIT_TRUE(f.window()->currentMessage().startsWith(QStringLiteral("Schreiben fehlgeschlagen: Broken")),
            6000);
  EXPECT_EQ(f.window()->currentMessage(),
            QStringLiteral(
                "Schreiben fehlgeschlagen: Broken (die Steuerung hat abgelehnt / PLCTAG_ERR_REMOTE_ERR)"));
  // The attempt is recorded with its reason: a write that timed out may still have reached the controller.
  WAIT_EQ(writeDetails(),
          QStringList{QStringLiteral("Defekt = 1.0 → Broken — fehlgeschlagen: die Steuerung hat "
                                     "abgelehnt / PLCTAG_ERR_REMOTE_ERR")});

  f.ctx()->eip->disconnect();
  EXPECT_EQ(screen->statusBar()->text(), "Zuerst verbinden (IP & Slot unter Verbindung setzen).");
  // With no connection the message appears at once, since there is no controller to wait for.
  screen->write(screen->tiles()[0]->element(), 1);
  EXPECT_EQ(f.window()->currentMessage(), "Zuerst verbinden (IP & Slot unter Verbindung setzen).");
}

TEST_F(HmiEditorTest, ElementsOnATagThatCannotBeReadSayWhyUntilItReadsAgain) {
  // Two elements share the tag that cannot be read, and a third uses one that can. One failing tag
  // must mark both of its elements and leave the third alone.
  HmiEditorScreen* screen = open({element(HmiWidgetKind::gauge, "Druck", "Pressure", "REAL"),
                                  element(HmiWidgetKind::lamp, "Druck ok", "Pressure", "REAL"),
                                  element(HmiWidgetKind::gauge, "Kessel", "Level", "REAL")});
  pollOnce(screen);
  HmiTile* gauge = screen->tiles()[0];
  EXPECT_EQ(gauge->subtitle(), "nicht lesbar");
  EXPECT_EQ(gauge->toolTip(), "Pressure nicht lesbar: Tag nicht gefunden / PLCTAG_ERR_NOT_FOUND");
  // A failed read leaves no value behind, so a missing reading cannot pass for a real 0.
  EXPECT_FALSE(screen->values().contains({"Pressure", DataType::real}));
  EXPECT_FALSE(screen->tiles()[2]->readFailure());
  EXPECT_EQ(screen->tiles()[2]->subtitle(), "Level");
  // The link lives, but two elements show nothing from it.
  EXPECT_TRUE(screen->statusBar()->text().startsWith("Live")) << screen->statusBar()->text().toStdString();
  // The count is of elements, not of tags: Pressure alone accounts for both.
  EXPECT_TRUE(screen->statusBar()->text().endsWith("  ·  2 nicht lesbar"));

  // A tap on a tile that operates nothing tells why.
  QTest::mouseClick(gauge, Qt::LeftButton);
  EXPECT_EQ(f.window()->currentMessage(), gauge->toolTip());
  screen->setEditMode(true);  // edit mode reads nothing: nothing failed there
  EXPECT_FALSE(gauge->readFailure());
  EXPECT_FALSE(screen->statusBar()->text().contains("nicht lesbar"));
  screen->setEditMode(false);

  // The controller gets the tag: the next cycle shows its value at once.
  const velmora::testing::SimTagFile tags(
      R"({"tags": [{"name": "Pressure", "type": "REAL", "value": 3.5},
                   {"name": "Level", "type": "REAL", "value": 42.5}]})");
  ASSERT_TRUE(tags.ok());
  // The second poll runs on the same connection, so a tag that failed once has to be tried again
  // in later cycles.
  pollOnce(screen);
  EXPECT_FALSE(gauge->readFailure());
  EXPECT_TRUE(gauge->toolTip().isEmpty());
  EXPECT_DOUBLE_EQ(screen->values().value({"Pressure", DataType::real}), 3.5);
  EXPECT_FALSE(screen->statusBar()->text().contains("nicht lesbar"));
}

TEST_F(HmiEditorTest, DraggedSliderIsNotPolledAndWritesOnRelease) {
  HmiWidget slider = element(HmiWidgetKind::slider, "Sollwert", "Setpoint", "REAL");
  HmiEditorScreen* screen = open({slider, element(HmiWidgetKind::gauge, "Kessel", "Level", "REAL")});
  ASSERT_TRUE(await(f.ctx()->eip->write({"Setpoint", DataType::real}, 20.0, PlcRoute::worker)));
  pollOnce(screen);
  HmiSliderRow* row = screen->tiles()[0]->slider();
  ASSERT_TRUE(row->isVisible() && row->isEnabled());
  EXPECT_DOUBLE_EQ(row->value(), 20.0);

  // Converts the value 75 to a place on the slider. The position is cut to a whole pixel, so the
  // value read back can be slightly off, hence the tolerance of 2 and the use of the actual value
  // from here on.
  const QPoint at(int(row->xOf(75)), row->height() / 2);
  QTest::mousePress(row, Qt::LeftButton, {}, at);
  const double dragged = row->value();
  EXPECT_NEAR(dragged, 75, 2);
  EXPECT_EQ(screen->draggedTag(), "Setpoint");
  EXPECT_EQ(screen->values().value({"Setpoint", DataType::real}),
            dragged);  // the tile follows the thumb at once
  // The controller still holds 20 during the drag. If this poll read the tag, the tile would jump
  // back to 20 under the user's finger.
  pollOnce(screen);
  EXPECT_EQ(screen->values().value({"Setpoint", DataType::real}),
            dragged);  // the poll left the dragged tag alone

  QTest::mouseRelease(row, Qt::LeftButton, {}, at);
  // The tag may stay marked as dragged for a while after the release. The log is checked right
  // after this wait, so the mark must not go before the write is recorded.
  WAIT_TRUE(screen->draggedTag().isEmpty(), 6000);
  EXPECT_EQ(writeDetails().value(0),
            QStringLiteral("Sollwert = %1 → Setpoint").arg(hmi::formatDecimal(dragged)));
  // A REAL holds 32 bits, so the value read back can differ slightly from the double that was
  // written.
  EXPECT_NEAR(plcValueToDouble(await(f.ctx()->eip->read({"Setpoint", DataType::real})).value_or(-1.0)),
              dragged, 1e-3);
}

TEST_F(HmiEditorTest, EditModeReordersRemovesAndSavesAtOnce) {
  HmiEditorScreen* screen = open({element(HmiWidgetKind::lamp, "A", "Red", "BOOL"),
                                  element(HmiWidgetKind::lamp, "B", "Green", "BOOL"),
                                  element(HmiWidgetKind::lamp, "C", "", "BOOL")});
  HmiTile* first = screen->tiles()[0];
  QTest::mousePress(first, Qt::LeftButton);  // a long press switches a programmer to edit mode
  // The press is held until the long press takes effect. Releasing earlier would be an ordinary
  // tap.
  WAIT_TRUE(screen->editMode());
  QTest::mouseRelease(first, Qt::LeftButton);
  EXPECT_TRUE(screen->addButton()->isVisible());
  EXPECT_EQ(screen->statusBar()->text(),
            "Bearbeiten-Modus — antippen zum Bearbeiten, ziehen zum Verschieben.");
  EXPECT_TRUE(first->handleShown());

  HmiTile* last = screen->tiles()[2];
  QMimeData mime;
  mime.setData(QString::fromLatin1(HmiTile::kMimeType), QByteArray::number(0));
  QDragEnterEvent enter(last->rect().center(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(last, &enter);
  // The highlight is waited for because it need not reach its full strength at once.
  WAIT_EQ(last->dropHighlight(), 1.0);  // the border of a tile under another one

  sendDrop(last, 0);
  // A, B, C becomes B, C, A: the dragged tile takes the position of the one it was dropped on, and
  // those between move up. The settings are checked first, as the new order has to be saved
  // without leaving edit mode.
  EXPECT_EQ(storedIds(), (QStringList{"w_B", "w_C", "w_A"}));
  EXPECT_EQ(screen->tiles()[2]->label(), "A");
  sendDrop(screen->tiles()[1], 1);  // onto itself: nothing
  EXPECT_EQ(storedIds(), (QStringList{"w_B", "w_C", "w_A"}));

  // The tiles are fetched anew in each round, because removing the first one puts the next at
  // position 0.
  for (int i = 0; i < 3; ++i) screen->tiles()[0]->removeButton()->click();
  EXPECT_TRUE(storedIds().isEmpty());
  EXPECT_TRUE(screen->emptyLabel()->isVisible());
}

TEST_F(HmiEditorTest, TheModeButtonKeepsItsPlaceAndTheTileSizeIsKeptForTheNextVisit) {
  HmiEditorScreen* screen = open({element(HmiWidgetKind::lamp, "A", "Red", "BOOL")});
  // Gives the position in window coordinates, so the two results stay comparable even if the title
  // bar moves its buttons into other places.
  const auto place = [this](QWidget* button) { return button->mapTo(f.window(), QPoint()); };
  const QPoint before = place(screen->modeButton());
  screen->modeButton()->click();
  ASSERT_TRUE(screen->editMode());
  WAIT_TRUE(screen->addButton()->isVisible());
  QCoreApplication::sendPostedEvents();            // the title bar lays out its new buttons
  EXPECT_EQ(place(screen->modeButton()), before);  // a second tap leaves edit mode, adds nothing

  // Entry 2 of the menu is the large size. The first editor is closed before the second opens, so
  // the second can only know the size from what was kept.
  screen->sizeMenu()->actions()[2]->trigger();
  EXPECT_EQ(screen->tileSize(), HmiEditorScreen::kLargeTiles);
  f.window()->pop();
  auto* again = new HmiEditorScreen(f.ctx(), 0);
  f.window()->push(again);
  EXPECT_EQ(again->tileSize(), HmiEditorScreen::kLargeTiles);
  EXPECT_TRUE(again->sizeMenu()->actions()[2]->isChecked());
}

TEST_F(HmiEditorTest, ElementAndRenameDialogsSaveTrimmedValues) {
  HmiEditorScreen* screen = open({element(HmiWidgetKind::lamp, "Alt", "Red", "BOOL")}, "admin", false);
  screen->setEditMode(true);
  // No element is passed, which opens the dialog for a new one.
  HmiElementDialog* dialog = screen->openElementDialog(std::nullopt);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Element hinzufügen");
  // The entries of the box stand in the order of the enum, so a kind's number serves as its index.
  dialog->kindBox()->setCurrentIndex(int(HmiWidgetKind::tank));
  EXPECT_EQ(dialog->dataTypeBox()->currentText(), "REAL");  // the kind's default data type
  // A tank has a range but no ON value. isVisibleTo asks whether the field would show within the
  // dialog, whether or not the dialog itself is on screen.
  EXPECT_TRUE(dialog->minField()->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->onField()->isVisibleTo(dialog));
  QTest::keyClicks(dialog->labelField(), "  Puffer ");
  QTest::keyClicks(dialog->tagField(), " Level");
  // Cleared first, because typed keys are added to the text already there. "2,5e3" then shows that
  // a decimal comma and an exponent work together: 2.5 × 1000 = 2500.
  dialog->maxField()->clear();
  QTest::keyClicks(dialog->maxField(), "2,5e3");
  dialog->accept();
  // A copy, so it stays valid when the list changes later in the test.
  const HmiWidget added = f.ctx()->settings->hmiScreens().last().widgets.last();
  EXPECT_EQ(added.kind, HmiWidgetKind::tank);
  EXPECT_EQ(added.label, "Puffer");
  EXPECT_EQ(added.tag, "Level");
  EXPECT_EQ(added.max, 2500.0);
  EXPECT_TRUE(added.id.startsWith("w_"));
  ASSERT_EQ(screen->tiles().size(), 2);

  QTest::mouseClick(screen->tiles()[0], Qt::LeftButton);  // a tap in edit mode edits the element
  // The first dialog may still be a child of the screen after it was accepted, so the one that is
  // visible is chosen.
  HmiElementDialog* edit = nullptr;
  for (HmiElementDialog* open : screen->findChildren<HmiElementDialog*>())
    if (open->isVisible()) edit = open;
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->windowTitle(), "Element bearbeiten");
  EXPECT_EQ(edit->labelField()->text(), "Alt");
  edit->reject();

  NameDialog* rename = screen->openRename();
  ASSERT_TRUE(rename);
  EXPECT_EQ(rename->nameField()->text(), "Halle");
  rename->nameField()->setText("  Halle Süd ");
  rename->accept();
  EXPECT_EQ(f.ctx()->settings->hmiScreens().last().name, "Halle Süd");
  EXPECT_EQ(screen->title(), "Halle Süd");
  // A name of spaces alone is empty once trimmed, and the title then falls back to "HMI".
  screen->rename("   ");
  EXPECT_EQ(screen->title(), "HMI");
}

TEST_F(HmiEditorTest, ElementDialogChecksItsFieldsAsTheUserTypesAndCompletesTags) {
  HmiEditorScreen* screen = open({});
  // The tag list has to be loaded first, since the warning about an unknown tag compares against
  // it.
  WAIT_TRUE(f.ctx()->tags->loaded());
  screen->setEditMode(true);
  HmiElementDialog* dialog = screen->openElementDialog(std::nullopt);
  ASSERT_TRUE(dialog);
  auto* save = dialog->findChild<QPushButton*>(QStringLiteral("mainButton"));
  ASSERT_TRUE(save);
  // Gives the text shown for a field, empty when there is nothing to object to. Errors and
  // warnings both appear here; only the save button tells them apart.
  const auto reason = [dialog](QLineEdit* field) { return dialog->checks()->reason(field); };

  EXPECT_EQ(reason(dialog->tagField()), "Pflichtfeld");  // a new element has no tag yet
  EXPECT_FALSE(save->isEnabled());
  QTest::keyClicks(dialog->tagField(), "Motr");
  EXPECT_EQ(reason(dialog->tagField()), "Nicht in der Tag-Liste der Steuerung");
  EXPECT_TRUE(save->isEnabled());  // only a warning: the controller may be another one
  // The prefix is in lower case on purpose: "mot" has to find "Motor1".
  dialog->tagField()->completer()->setCompletionPrefix("mot");
  EXPECT_EQ(dialog->tagField()->completer()->currentCompletion(), "Motor1");
  dialog->tagField()->setText(QString(41, u'M'));  // longer than a controller allows
  EXPECT_TRUE(reason(dialog->tagField()).contains("41 Zeichen")) << reason(dialog->tagField()).toStdString();
  EXPECT_FALSE(save->isEnabled());
  dialog->tagField()->setText("Motor1");
  EXPECT_EQ(reason(dialog->tagField()), "");

  dialog->kindBox()->setCurrentIndex(int(HmiWidgetKind::tank));
  dialog->minField()->setText("abc");
  EXPECT_EQ(reason(dialog->minField()), "„abc“ ist keine Zahl");
  EXPECT_FALSE(save->isEnabled());
  dialog->minField()->setText("10");
  // Max is now 5 and Min 10. The objection appears at Max, even though either field could be
  // changed to settle it.
  dialog->maxField()->setText("5");
  EXPECT_EQ(reason(dialog->maxField()), "Kleiner als Min");
  EXPECT_FALSE(save->isEnabled());
  dialog->minField()->setText("2,5");  // changing Min checks Max again
  EXPECT_EQ(reason(dialog->maxField()), "");
  EXPECT_TRUE(save->isEnabled());

  // The unreadable Min is left in place while the kind changes to one without a range. A hidden
  // field must not keep the save button disabled, since the user could not see why.
  dialog->minField()->setText("abc");
  dialog->kindBox()->setCurrentIndex(int(HmiWidgetKind::lamp));  // a lamp has no range to check
  EXPECT_TRUE(save->isEnabled());
  dialog->reject();
}

TEST_F(HmiEditorTest, FollowsItsScreenByIdWhileTheListChanges) {
  ProjectList<HmiScreen>& screens = f.ctx()->settings->hmiScreens();
  // Added first, so that the screen under test stands at position 1 and moves when this one is
  // removed.
  screens.add({QStringLiteral("hmi_0"), QStringLiteral("Keller"), {}});
  HmiEditorScreen* screen = open({}, "admin", false);  // "Halle", second
  screens.add({QStringLiteral("hmi_2"), QStringLiteral("Dach"), {}});
  NameDialog* rename = screen->openRename();
  ASSERT_TRUE(rename);
  // "Halle" moves from position 1 to 0 and "Dach" from 2 to 1. A dialog that had kept position 1
  // would now rename "Dach", so the screen has to be found by its id.
  screens.removeAt(0);  // while the dialog is open
  rename->nameField()->setText("Halle Süd");
  rename->accept();
  EXPECT_EQ(screen->position(), 0);
  ASSERT_EQ(screens.size(), 2);
  EXPECT_EQ(screens[0].name, "Halle Süd");
  EXPECT_EQ(screens[1].name, "Dach");

  screens.remove(QStringLiteral("hmi_1"));
  // -1 means that the id is no longer in the list. Code that uses the position has to check for it
  // before it touches the list.
  EXPECT_EQ(screen->position(), -1);
  screen->rename("Nirgends");  // the screen is gone: nothing is written
  ASSERT_EQ(screens.size(), 1);
  EXPECT_EQ(screens[0].name, "Dach");
}

TEST(HmiTileGridTest, ColumnsKeepTilesWithinTheTileSize) {
  // The width is divided by the tile size plus 10, and the result is rounded up, so 5.3 gives 6
  // columns. 950 / 190 is exactly 5 and stays 5. Narrow widths, and even 0, give at least one
  // column, so a later division by the column count cannot fail.
  EXPECT_EQ(HmiTileGrid::columnsFor(1000, 180), 6);  // 1000 / 190 = 5.3
  EXPECT_EQ(HmiTileGrid::columnsFor(950, 180), 5);
  EXPECT_EQ(HmiTileGrid::columnsFor(100, 240), 1);
  EXPECT_EQ(HmiTileGrid::columnsFor(0, 140), 1);
}
