// The list of plant schemas: filtering by name or stored plant type, adding a schema seeded from
// its type, copy and delete for programmers, and the technician's read-only view.

#include "ui/screens/schemas/schemas_screen.h"
#include "core/store/filter_store.h"
#include "support/app_fixture.h"
#include "ui/screens/schemas/schema_editor_screen.h"
#include "ui/screens/schemas/schema_name_dialog.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/tap_row.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include "support/await.h"

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// Every test gets its own application in f, and the helpers work on its settings store and window.
// Nothing is signed in until open() runs, so schemas can be put into the store before the list is
// built.
class SchemasScreenTest : public ::testing::Test {
 protected:
  // Signs in only when nobody is signed in yet. A second call in the same test therefore keeps the
  // session and ignores its user argument. The window is shown first because isVisible() on a
  // child is true only when its ancestors are shown too.
  SchemasScreen* open(const QString& user = QStringLiteral("admin")) {
    if (!f.ctx()->auth->currentUser()) f.signIn(user);
    f.window()->show();
    auto* list = new SchemasScreen(f.ctx());
    return f.show(list);
  }

  // Writes straight to the store, past the add dialog, so no components are seeded from the type.
  // Ids are predictable: the name "AHU 1" with 4 components gives "sch_AHU 1" with "c_0" to "c_3",
  // which the filter and copy tests rely on. Two schemas of the same name would share an id.
  void addSchema(const QString& name, const QString& type, int components = 0) {
    PlantSchema schema{QStringLiteral("sch_") + name, name, type, {}};
    for (int i = 0; i < components; ++i) {
      SchemaComponent component;
      component.id = QStringLiteral("c_%1").arg(i);
      schema.components.append(component);
    }
    f.ctx()->settings->schemas().add(schema);
  }

  // Reads the store rather than the cards, so it gives the stored order and stored names whatever
  // the filter hides.
  QStringList names() {
    QStringList list;
    for (const PlantSchema& schema : f.ctx()->settings->schemas()) list.append(schema.name);
    return list;
  }

  // The card needs a child label with the object name "cardDetails", because the result is used
  // unchecked.
  static QString line(TapRow* card) { return card->findChild<QLabel*>("cardDetails")->text(); }

  AppFixture f;
};

}  // namespace

TEST_F(SchemasScreenTest, FilterMatchesNameOrStoredTypeAndIsRemembered) {
  addSchema("AHU 1", "Lüftung", 3);
  addSchema("Ventilation Halle", "Lüftung");
  addSchema("", "Kühlturm");  // a type that is none of the eight
  addSchema("HK Nord", "Heizkreis");
  SchemasScreen* list = open();
  EXPECT_EQ(list->cards().size(), 4);
  EXPECT_EQ(line(list->cards()[0]), "Lüftung  ·  3 Komponenten");
  EXPECT_EQ(list->cards()[2]->findChild<QLabel*>("cardName")->text(), "(unbenannt)");
  EXPECT_EQ(line(list->cards()[2]), "Kühlturm  ·  0 Komponenten");

  // Typed in upper case through the real line edit. Neither name contains "lüft", so both hits
  // come from the stored type, compared without regard to case.
  list->filterField()->findChild<QLineEdit*>()->setText("LÜFT");
  EXPECT_EQ(list->shownIds(), (QStringList{"sch_AHU 1", "sch_Ventilation Halle"}));
  EXPECT_EQ(f.ctx()->filters->get("schemas.search"), "LÜFT");
  list->setFilterText("venti");
  EXPECT_EQ(list->shownIds(), (QStringList{"sch_Ventilation Halle"}));
  list->setFilterText("xyz");
  EXPECT_TRUE(list->cards().isEmpty());
  EXPECT_FALSE(list->emptyLabel()->isVisible());  // schemas exist, none matches

  f.ctx()->settings->setLocale("en");
  f.window()->pop();
  SchemasScreen* again = open();
  // The expected list is the one for the typed "LÜFT", not for the later "xyz", so the new screen
  // must start from the stored filter. The filter still matches the German stored type although
  // the cards now show it in English.
  WAIT_EQ(again->shownIds(), (QStringList{"sch_AHU 1", "sch_Ventilation Halle"}));
  EXPECT_EQ(line(again->cards()[0]), "Ventilation  ·  3 components");

  // A filtered card opens the schema it shows.
  QTest::mouseClick(again->cards()[1], Qt::LeftButton);
  auto* editor = qobject_cast<SchemaEditorScreen*>(f.window()->currentScreen());
  ASSERT_TRUE(editor && editor->schema());
  EXPECT_EQ(editor->schema()->id, "sch_Ventilation Halle");
}

TEST_F(SchemasScreenTest, AddDialogSeedsTheChosenType) {
  SchemasScreen* list = open();
  SchemaNameDialog* dialog = list->openAdd();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Schema hinzufügen");
  EXPECT_EQ(dialog->typeBox()->count(), 8);
  EXPECT_EQ(dialog->typeBox()->currentText(), "Lüftung");
  dialog->accept();  // blank name: named after the type
  ASSERT_EQ(f.ctx()->settings->schemas().size(), 1);
  const PlantSchema ventilation = f.ctx()->settings->schemas()[0];
  EXPECT_EQ(ventilation.name, "Lüftung");
  EXPECT_EQ(ventilation.type, "Lüftung");
  EXPECT_EQ(ventilation.components.size(), 10);
  EXPECT_TRUE(ventilation.id.startsWith("sch_"));

  f.ctx()->settings->setLocale("en");
  dialog = list->openAdd();
  // The box shows translated names while the schema keeps the German type, as the check for
  // "Sonstige" further down proves.
  EXPECT_EQ(dialog->typeBox()->itemText(1), "Heating circuit");
  QTest::keyClicks(dialog->nameField(), "  Other plant ");
  dialog->typeBox()->setCurrentIndex(7);
  // QComboBox emits activated() only for a choice by the user, not for setCurrentIndex(), so the
  // signal is sent by hand to act as a real selection.
  Q_EMIT dialog->typeBox()->activated(7);
  dialog->accept();
  // The typed name loses its outer spaces: "  Other plant " is stored as "Other plant".
  EXPECT_EQ(names(), (QStringList{"Lüftung", "Other plant"}));
  EXPECT_EQ(f.ctx()->settings->schemas()[1].type, "Sonstige");
  EXPECT_TRUE(f.ctx()->settings->schemas()[1].components.isEmpty());
  EXPECT_EQ(line(list->cards()[1]), "Other  ·  0 components");

  dialog = list->openAdd();
  dialog->reject();
  EXPECT_EQ(f.ctx()->settings->schemas().size(), 2);
}

TEST_F(SchemasScreenTest, ProgrammerCopiesAndDeletes) {
  addSchema("AHU 1", "Heizkreis", 4);
  addSchema("HK Nord", "Heizkreis", 1);
  SchemasScreen* list = open();
  EXPECT_EQ(list->cards()[0]->findChild<QToolButton*>("copyButton")->toolTip(), "Schema kopieren");
  list->cards()[0]->findChild<QToolButton*>("copyButton")->click();
  // The copy goes to the end of the list, not next to its source.
  EXPECT_EQ(names(), (QStringList{"AHU 1", "HK Nord", "AHU 1 (Kopie)"}));
  const PlantSchema copy = f.ctx()->settings->schemas()[2];
  // The copy's id extends the source id, and its component ids are extended likewise ("c_0"
  // becomes "c_0_" and more), so copy and source share no ids.
  EXPECT_TRUE(copy.id.startsWith("sch_AHU 1_"));
  EXPECT_EQ(copy.type, "Heizkreis");
  ASSERT_EQ(copy.components.size(), 4);
  EXPECT_TRUE(copy.components[0].id.startsWith("c_0_"));

  list->cards()[0]->findChild<QToolButton*>("deleteButton")->click();
  EXPECT_EQ(names(), (QStringList{"HK Nord", "AHU 1 (Kopie)"}));
  // The store is checked at once, but the cards are waited for, since they may follow the deletion
  // later.
  WAIT_EQ(list->cards().size(), 2);
}

TEST_F(SchemasScreenTest, TechnicianOnlyOpensSchemas) {
  addSchema("AHU 1", "Lüftung", 1);
  SchemasScreen* list = open(QStringLiteral("monteur"));
  EXPECT_FALSE(list->addButton()->isVisible());
  // The call itself refuses with null, so hiding the button is not the only thing that keeps a
  // technician from adding.
  EXPECT_EQ(list->openAdd(), nullptr);
  TapRow* card = list->cards()[0];
  // findChild() also finds hidden widgets, so this demands that the buttons were not created at
  // all.
  EXPECT_FALSE(card->findChild<QToolButton*>("copyButton"));
  EXPECT_FALSE(card->findChild<QToolButton*>("deleteButton"));
  QTest::mouseClick(card, Qt::LeftButton);
  EXPECT_TRUE(qobject_cast<SchemaEditorScreen*>(f.window()->currentScreen()));
}
