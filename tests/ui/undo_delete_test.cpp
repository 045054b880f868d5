// A deletion happens at once and the message bar offers "Undo" for a few seconds, which puts the
// record back where it stood, by its id.

#include "panel_fixture.h"
#include "core/schemas/schema_rules.h"
#include "core/store/settings_service.h"
#include "support/await.h"
#include "ui/screens/analog/analog_screen.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/logic/logic_screen.h"
#include "ui/screens/schemas/schema_editor_screen.h"
#include "ui/screens/schemas/schemas_screen.h"
#include "ui/widgets/message_bar.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

using namespace velmora;

namespace {

// Deletes records through the screens that list them, then presses the message bar's action and
// compares the stored ids with the order before. The records are written straight into the
// settings with known ids, so a wrong position shows as a wrong sequence. All screens report to
// the one message bar of the window, so each undo is pressed before the next deletion.
class UndoDeleteTest : public velmora::testing::PanelTest {
 protected:
  QPushButton* undoButton() { return app().window()->messageBar()->actionButton(); }

  void expectUndoOffered() {
    EXPECT_EQ(message(), QStringLiteral("Gelöscht."));
    EXPECT_TRUE(undoButton()->isVisible());
    EXPECT_EQ(undoButton()->text(), QStringLiteral("Rückgängig"));
  }

  // Works for any record type with an id and keeps the list order, so comparing the result checks
  // positions as well as contents.
  template <typename Record>
  static QStringList ids(const ProjectList<Record>& list) {
    QStringList out;
    for (qsizetype i = 0; i < list.size(); ++i) out.append(list.at(i).id);
    return out;
  }
};

}  // namespace

TEST_F(UndoDeleteTest, EachListPutsTheDeletedRecordBackWhereItStood) {
  SettingsService* settings = ctx()->settings;
  const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  for (const QString& id : three) {
    AnalogTag tag;
    tag.id = id;
    settings->analogTags().add(tag);
    settings->logicPages().add(LogicPage{id, id, {}, LogicStyle::st, {}, {}});
    PlantSchema schema = schema::newSchema(id, QStringLiteral("Lüftung"));
    // Replaces the id made by newSchema(), so all four lists can be compared with the same three
    // ids.
    schema.id = id;
    settings->schemas().add(schema);
    settings->ioPoints().add(IoPoint(id, IoKind::digitalIn));
  }

  auto* analog = open<AnalogScreen>();
  // Deletes the middle record: an undo that only appended it would give a, c, b.
  analog->cards().at(1)->deleteButton()->click();
  EXPECT_EQ(ids(settings->analogTags()), (QStringList{"a", "c"}));
  expectUndoOffered();
  undoButton()->click();
  EXPECT_EQ(ids(settings->analogTags()), three);
  EXPECT_FALSE(app().window()->messageBar()->isVisible());

  auto* logic = new LogicScreen(ctx());
  app().window()->push(logic);
  // The first position is the edge case here, and the last one is used for the schemas and I/O
  // points below.
  logic->deletePage(0);
  expectUndoOffered();
  undoButton()->click();
  EXPECT_EQ(ids(settings->logicPages()), three);

  auto* schemas = new SchemasScreen(ctx());
  app().window()->push(schemas);
  schemas->deleteSchema(QStringLiteral("c"));
  EXPECT_EQ(ids(settings->schemas()), (QStringList{"a", "b"}));
  // A record put back by other means is not doubled.
  PlantSchema again = schema::newSchema(QStringLiteral("c"), QStringLiteral("Lüftung"));
  again.id = QStringLiteral("c");
  settings->schemas().add(again);
  // The list already holds "c" again, so this undo must leave three records and not four.
  undoButton()->click();
  EXPECT_EQ(ids(settings->schemas()), three);

  auto* io = new IoListScreen(ctx());
  app().window()->push(io);
  io->onAction(IoRowDelegate::Action::remove, 2);
  expectUndoOffered();
  undoButton()->click();
  EXPECT_EQ(ids(settings->ioPoints()), three);
}

TEST_F(UndoDeleteTest, ARemovedComponentComesBackIntoTheSchema) {
  PlantSchema schema = schema::newSchema(QStringLiteral("Halle"), QStringLiteral("Lüftung"));
  schema.components.clear();  // without the plant type's template
  for (int i = 0; i < 3; ++i) {
    SchemaComponent component = schema::newComponent();
    component.id = QStringLiteral("k%1").arg(i);
    schema.components.append(component);
  }
  // The schema has to be stored before the editor is made, because the editor is given only its
  // index, 0.
  ctx()->settings->schemas().add(schema);
  app().signIn(QStringLiteral("admin"));
  app().window()->show();
  auto* editor = new SchemaEditorScreen(ctx(), 0);
  app().window()->push(editor);
  editor->removeComponent(1);
  EXPECT_EQ(ctx()->settings->schemas().at(0).components.size(), 2);
  expectUndoOffered();
  undoButton()->click();
  // Read again from the settings, since the undo has to reach the stored schema and not just the
  // editor.
  const QList<SchemaComponent> components = ctx()->settings->schemas().at(0).components;
  ASSERT_EQ(components.size(), 3);
  EXPECT_EQ(components[1].id, QStringLiteral("k1"));
}
