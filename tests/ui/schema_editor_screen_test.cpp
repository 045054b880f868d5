// The schema editor: where tiles stand and what colour their border has, dragging with the store
// written when the drag ends, the component dialog (Cancel keeps the kind), adding, deleting,
// renaming with an unknown plant type kept, and the technician's view.

#include "ui/screens/schemas/schema_editor_screen.h"
#include "support/app_fixture.h"
#include "ui/screens/schemas/schema_canvas.h"
#include "ui/screens/schemas/schema_component_dialog.h"
#include "ui/screens/schemas/schema_name_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// The id doubles as the label. The coordinates are fractions of the canvas from 0 to 1, not
// pixels.
SchemaComponent editorComponent(const QString& id, double x, double y, SchemaKind kind = SchemaKind::pump) {
  SchemaComponent c;
  c.id = id;
  c.kind = kind;
  c.label = id;
  c.x = x;
  c.y = y;
  return c;
}

void mouse(QWidget* target, QEvent::Type type, const QPointF& pos) {
  // Qt reports the buttons still held after the event, so a release of the only button reports
  // none.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
  // sendEvent() delivers before it returns, so the tests can check the effect of a press, move or
  // release without waiting.
  QCoreApplication::sendEvent(target, &event);
}

class SchemaEditorTest : public ::testing::Test {
 protected:
  // Puts the schema under test at position 1, behind another one, so that an edit written to the
  // wrong position would show up. The user is signed in before the screen is built, as the rights
  // decide what it offers.
  SchemaEditorScreen* open(const QList<SchemaComponent>& components,
                           const QString& user = QStringLiteral("admin"),
                           const QString& type = QStringLiteral("Heizkreis")) {
    f.signIn(user);
    f.window()->resize(1000, 760);
    f.window()->show();
    f.ctx()->settings->schemas().add(
        {QStringLiteral("sch_other"), QStringLiteral("Andere"), QStringLiteral("Lüftung"), {}});
    f.ctx()->settings->schemas().add({QStringLiteral("sch_1"), QStringLiteral("HK Nord"), type, components});
    auto* screen = new SchemaEditorScreen(f.ctx(), 1);
    return f.show(screen);
  }

  // Returns a fresh copy from the store, which lets a test tell what was saved from what the
  // screen merely shows. It needs both schemas from open() to be there still.
  PlantSchema stored() { return f.ctx()->settings->schemas()[1]; }

  AppFixture f;
};

}  // namespace

TEST_F(SchemaEditorTest, TilesStandAtTheirFractionsAndBordersShowTheBindings) {
  SchemaComponent fault = editorComponent("fault", 1, 1);
  fault.opTag = "P1.Run";
  fault.faultTag = "P1.Fault";
  SchemaComponent running = editorComponent("running", 0.5, 0.25);
  running.opTag = "P2.Run";
  SchemaComponent unbound = editorComponent("unbound", 0, 0);
  unbound.setpointTag = "P3.SP";
  SchemaEditorScreen* screen = open({fault, running, unbound});
  EXPECT_EQ(screen->title(), "HK Nord (Heizkreis)");
  SchemaCanvas* canvas = screen->canvas();
  const QSizeF size = canvas->size();
  // A tile is 72 wide and 88 high, but its corner is held 72 pixels from the right and from the
  // bottom edge. At (1, 1) its lowest 16 pixels therefore reach past the canvas.
  EXPECT_EQ(canvas->tileRect(0), QRectF(size.width() - 72, size.height() - 72, 72, 88));
  // Fractions refer to the full canvas size and not to the room left beside a tile: on a canvas
  // 1000 wide, 0.5 puts the left edge at 500.
  EXPECT_EQ(canvas->tileRect(1).topLeft(), QPointF(size.width() / 2, size.height() / 4));

  const QImage image = canvas->grab().toImage();
  // Samples one pixel inside the left edge at half height. Tile 0 overhangs at the bottom, but its
  // middle lies 28 pixels above the canvas edge, so the sample is inside the image. Widget and
  // image coordinates agree at a device pixel ratio of 1.
  const auto borderPixel = [&](int index) {
    const QRectF tile = canvas->tileRect(index);
    return image.pixelColor(QPoint(int(tile.left()) + 1, int(tile.center().y())));
  };
  EXPECT_EQ(borderPixel(0), QColor(0xFF, 0x52, 0x52));  // the fault wins over the operation
  EXPECT_EQ(borderPixel(1), QColor(0x69, 0xF0, 0xAE));
  // A setpoint tag alone gives neither of the two colours; only the operation and fault tags do.
  EXPECT_NE(borderPixel(2), QColor(0x69, 0xF0, 0xAE));
  EXPECT_NE(borderPixel(2), QColor(0xFF, 0x52, 0x52));

  // The open screen follows a change of language. The schema keeps the German type name, and only
  // its display is translated.
  f.ctx()->settings->setLocale("en");
  WAIT_EQ(screen->title(), QStringLiteral("HK Nord (Heating circuit)"));
}

TEST_F(SchemaEditorTest, DragMovesTheTileAndStoresWhenItEnds) {
  SchemaEditorScreen* screen = open({editorComponent("a", 0.5, 0.5), editorComponent("b", 0.1, 0.1)});
  SchemaCanvas* canvas = screen->canvas();
  const double width = canvas->width();
  const double height = canvas->height();
  const QPointF start = canvas->tileRect(0).center();
  mouse(canvas, QEvent::MouseButtonPress, start);
  mouse(canvas, QEvent::MouseMove, start + QPointF(20, 0));
  // Both moves are given relative to the press, so the tile ends up 100 pixels to the right and
  // not 120.
  mouse(canvas, QEvent::MouseMove, start + QPointF(100, -50));
  EXPECT_DOUBLE_EQ(canvas->components()[0].x, (width / 2 + 100) / width);
  EXPECT_DOUBLE_EQ(canvas->components()[0].y, (height / 2 - 50) / height);
  EXPECT_EQ(stored().components[0].x, 0.5);  // nothing written while dragging
  // The release is at the place of the last move and adds no movement, so any further shift of the
  // tile comes from snapping to the grid.
  mouse(canvas, QEvent::MouseButtonRelease, start + QPointF(100, -50));
  // Dropped onto the grid: the stored place is the snapped corner.
  const QPointF corner = canvas->tileRect(0).topLeft();
  EXPECT_EQ(std::fmod(corner.x(), SchemaCanvas::kGridStep), 0.0);
  EXPECT_EQ(std::fmod(corner.y(), SchemaCanvas::kGridStep), 0.0);
  // Snapping goes to the nearest grid line, so the corner moves by half a step at most.
  EXPECT_LE(std::abs(corner.x() - (width / 2 + 100)), SchemaCanvas::kGridStep / 2);
  EXPECT_DOUBLE_EQ(stored().components[0].x, canvas->components()[0].x);
  EXPECT_DOUBLE_EQ(stored().components[0].y, canvas->components()[0].y);
  // The neighbouring tile and the other schema must come through the save unchanged, although the
  // store holds them in the same list.
  EXPECT_EQ(stored().components[1], screen->schema()->components[1]);
  EXPECT_EQ(f.ctx()->settings->schemas()[0].name, "Andere");

  // Far beyond the edges the component stops at 1 and 0.
  const QPointF from = canvas->tileRect(0).center();
  mouse(canvas, QEvent::MouseButtonPress, from);
  mouse(canvas, QEvent::MouseMove, from + QPointF(5000, -5000));
  mouse(canvas, QEvent::MouseButtonRelease, from + QPointF(5000, -5000));
  // At the limit exactly 1.0 is stored, while the tile is drawn 72 pixels short of the right edge
  // so that its full width stays visible.
  EXPECT_EQ(stored().components[0].x, 1.0);
  EXPECT_EQ(stored().components[0].y, 0.0);
  EXPECT_EQ(canvas->tileRect(0).topLeft(), QPointF(width - 72, 0));
  EXPECT_FALSE(screen->findChild<SchemaComponentDialog*>());  // a drag is no tap
}

TEST_F(SchemaEditorTest, TapOpensTheDialogWhoseCancelKeepsTheKind) {
  SchemaEditorScreen* screen = open({editorComponent("P1", 0.2, 0.2)});
  SchemaCanvas* canvas = screen->canvas();
  mouse(canvas, QEvent::MouseButtonPress, canvas->tileRect(0).center());
  // A press and a release at the same point, with no move between them, count as a tap.
  mouse(canvas, QEvent::MouseButtonRelease, canvas->tileRect(0).center());
  auto* dialog = screen->findChild<SchemaComponentDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Komponente bearbeiten");
  EXPECT_EQ(dialog->kindBox()->currentText(), "Pumpe");
  EXPECT_EQ(dialog->kindBox()->count(), 14);
  // The entries of the box stand in the order of the enum, so a kind can be cast to its index.
  // Reordering one without the other would select the wrong kind.
  dialog->kindBox()->setCurrentIndex(int(SchemaKind::boiler));
  dialog->reject();
  // The dialog keeps the choice to itself until it is accepted, so screen, store and canvas all
  // still have the pump.
  EXPECT_EQ(screen->schema()->components[0].kind, SchemaKind::pump);
  EXPECT_EQ(stored().components[0].kind, SchemaKind::pump);
  EXPECT_EQ(canvas->components()[0].kind, SchemaKind::pump);

  dialog = screen->openComponent(0);
  EXPECT_EQ(dialog->kindBox()->currentText(), "Pumpe");
  dialog->labelField()->setText(" Pumpe HK1 ");
  dialog->kindBox()->setCurrentIndex(int(SchemaKind::controlValve));
  dialog->opField()->setText("  HK1.Run ");
  dialog->actualField()->setText("HK1.Temp\t");
  dialog->accept();
  const SchemaComponent saved = stored().components[0];
  // The label is stored exactly as typed, spaces included, whereas tags lose white space at both
  // ends: "  HK1.Run " becomes "HK1.Run".
  EXPECT_EQ(saved.label, " Pumpe HK1 ");
  EXPECT_EQ(saved.kind, SchemaKind::controlValve);
  EXPECT_EQ(saved.opTag, "HK1.Run");
  EXPECT_EQ(saved.actualTag, "HK1.Temp");
  // The id survives the edit, so the component is updated in place and not replaced by a new one.
  EXPECT_EQ(saved.id, "P1");
  EXPECT_EQ(canvas->components()[0], saved);
}

TEST_F(SchemaEditorTest, AddedComponentStaysWhenItsDialogIsCancelledAndDeleteRemovesIt) {
  SchemaEditorScreen* screen = open({editorComponent("P1", 0.2, 0.2)});
  EXPECT_EQ(screen->addButton()->toolTip(), "Komponente hinzufügen");
  screen->addButton()->click();
  // The component is in the store before its dialog is answered, which is why Cancel below
  // discards only the edits and not the component.
  ASSERT_EQ(stored().components.size(), 2);
  // The id is generated, so a copy is kept to recognise this component after the deletion has
  // moved it from position 1 to 0.
  const SchemaComponent added = stored().components[1];
  EXPECT_TRUE(added.id.startsWith("c_"));
  EXPECT_EQ(added.kind, SchemaKind::fan);
  EXPECT_EQ(added.label, "");
  EXPECT_EQ(QPointF(added.x, added.y), QPointF(0.5, 0.5));
  auto* dialog = screen->findChild<SchemaComponentDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Komponente hinzufügen");
  dialog->reject();
  EXPECT_EQ(stored().components.size(), 2);

  screen->openComponent(0)->deleteButton()->click();
  ASSERT_EQ(stored().components.size(), 1);
  EXPECT_EQ(stored().components[0].id, added.id);
  EXPECT_EQ(screen->canvas()->components().size(), 1);
}

TEST_F(SchemaEditorTest, RenameKeepsAnUnknownPlantTypeUnlessOneIsPicked) {
  SchemaEditorScreen* screen = open({}, QStringLiteral("admin"), QStringLiteral("Kühlturm"));
  EXPECT_EQ(screen->title(), "HK Nord (Kühlturm)");
  SchemaNameDialog* dialog = screen->openRename();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Schema-Name");
  EXPECT_EQ(dialog->nameField()->text(), "HK Nord");
  // The unknown type is not among the choices, so the box falls back to "Sonstige" while the title
  // goes on showing the stored name.
  EXPECT_EQ(dialog->typeBox()->currentText(), "Sonstige");
  dialog->nameField()->setText("  HK Süd ");
  dialog->accept();
  EXPECT_EQ(stored().name, "HK Süd");
  // The shown fallback must not be saved as if it had been chosen: accepting without a pick keeps
  // the stored type. The name, unlike a component's label, is trimmed.
  EXPECT_EQ(stored().type, "Kühlturm");
  EXPECT_EQ(screen->title(), "HK Süd (Kühlturm)");

  dialog = screen->openRename();
  // QComboBox emits activated() only for a choice by the user, and this entry is already the
  // current one. Emitting the signal by hand is what tells a deliberate pick from the fallback.
  Q_EMIT dialog->typeBox()->activated(7);  // "Sonstige" picked on purpose
  dialog->accept();
  EXPECT_EQ(stored().type, "Sonstige");

  dialog = screen->openRename();
  dialog->typeBox()->setCurrentIndex(1);
  // setCurrentIndex() changes the entry but does not emit activated(), so the pick needs both
  // calls.
  Q_EMIT dialog->typeBox()->activated(1);
  dialog->accept();
  EXPECT_EQ(stored().type, "Heizkreis");
  EXPECT_EQ(screen->title(), "HK Süd (Heizkreis)");
}

TEST_F(SchemaEditorTest, TechnicianSeesTheTilesButChangesNothing) {
  SchemaEditorScreen* screen = open({editorComponent("P1", 0.5, 0.5)}, QStringLiteral("monteur"));
  for (QToolButton* button : {screen->addButton(), screen->renameButton()}) EXPECT_FALSE(button->isVisible());
  SchemaCanvas* canvas = screen->canvas();
  const QRectF before = canvas->tileRect(0);
  mouse(canvas, QEvent::MouseButtonPress, before.center());
  mouse(canvas, QEvent::MouseMove, before.center() + QPointF(80, 80));
  mouse(canvas, QEvent::MouseButtonRelease, before.center() + QPointF(80, 80));
  // The tap goes to the old centre of the tile after the attempted drag.
  mouse(canvas, QEvent::MouseButtonPress, before.center());
  mouse(canvas, QEvent::MouseButtonRelease, before.center());
  EXPECT_EQ(canvas->tileRect(0), before);
  // A tap shows the bindings to read.
  auto* dialog = screen->findChild<SchemaComponentDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Komponente");
  EXPECT_TRUE(dialog->opField()->isReadOnly());
  EXPECT_FALSE(dialog->kindBox()->isEnabled());
  // For a technician the delete button is never created, so code that uses it has to check for
  // null.
  EXPECT_EQ(dialog->deleteButton(), nullptr);
  dialog->accept();
  EXPECT_EQ(screen->openRename(), nullptr);
  // Neither the drag nor accepting the read-only dialog has reached the store.
  EXPECT_EQ(stored().components[0].x, 0.5);
}

TEST_F(SchemaEditorTest, AnEditOfASchemaRemovedMeanwhileSaysSoAndReturnsToTheList) {
  SchemaEditorScreen* screen = open({editorComponent("P1", 0.2, 0.2)});
  const int depth = f.window()->depth();
  SchemaComponentDialog* dialog = screen->openComponent(0);
  dialog->labelField()->setText("Pumpe HK1");
  // The dialog stays open over a schema that no longer exists, and position 1 is now past the end
  // of the list. Accepting must therefore look the schema up again before it writes.
  f.ctx()->settings->schemas().remove(QStringLiteral("sch_1"));
  dialog->accept();
  // The count shows that saving did not bring the removed schema back, and the id that the
  // remaining one is the other schema.
  ASSERT_EQ(f.ctx()->settings->schemas().size(), 1);
  EXPECT_EQ(f.ctx()->settings->schemas()[0].id, "sch_other");
  // The editor has left the window's stack by now, so the test does not touch its screen pointer
  // any more.
  EXPECT_EQ(f.window()->depth(), depth - 1);
  EXPECT_EQ(f.window()->currentMessage(),
            "Dieses Schema gibt es nicht mehr: die Änderung wurde nicht gespeichert.");
}

TEST_F(SchemaEditorTest, PositionWithoutSchemaShowsADash) {
  f.signIn();
  f.window()->show();
  // The screen is built directly, because open() would add schemas. With none added, position 0
  // has nothing behind it, and the editor must cope with that instead of reading past the list.
  auto* screen = new SchemaEditorScreen(f.ctx(), 0);
  f.window()->push(screen);
  EXPECT_FALSE(screen->schema());
  EXPECT_TRUE(screen->missingLabel()->isVisible());
  EXPECT_EQ(screen->missingLabel()->text(), "—");
  EXPECT_FALSE(screen->addButton()->isVisible());
}
