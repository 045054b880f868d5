// Plant schemas without widgets: the plant types and their templates, the list's filter, new
// schemas and copies, the component dialog's form, the tile border and the canvas geometry.

#include "core/schemas/schema_rules.h"
#include "core/model/ids.h"
#include "core/schemas/plant_templates.h"
#include "core/schemas/schema_geometry.h"
#include "support/language.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

using namespace velmora;
using velmora::testing::germanCatalogue;
using velmora::testing::LanguageScope;
using namespace velmora::schema;

namespace {

// "kind x y label" per component, one line each.
QString describeComponents(const QList<SchemaComponent>& components) {
  QStringList lines;
  // The label goes in last, because a marker such as %1 inside it would be filled by a later
  // arg(). Numbers come out without trailing zeros, so the expected lines hold 0.3 and not 0.30.
  for (const SchemaComponent& c : components)
    lines.append(QStringLiteral("%1 %2 %3 %4").arg(enumName(c.kind)).arg(c.x).arg(c.y).arg(c.label));
  return lines.join(QLatin1Char('\n'));
}

// Sets the place and nothing else. x and y are fractions of the canvas, so 0.5 on a width of 800
// is 400 pixels.
SchemaComponent componentAt(double x, double y) {
  SchemaComponent component;
  component.x = x;
  component.y = y;
  return component;
}

}  // namespace

TEST(PlantTemplatesTest, EachTypeSeedsItsComponentsInPlace) {
  // Type key and the lines expected from describeComponents(). The order of the components counts
  // too, since the lines are compared as one text.
  const QList<QPair<QString, QStringList>> cases = {
      {"Lüftung",
       {"damper 0.05 0.3 AUL-Klappe", "filter 0.18 0.3 Filter ZUL", "heatingCoil 0.32 0.3 Heizregister",
        "coolingCoil 0.46 0.3 Kühlregister", "fan 0.62 0.3 Zuluft-Vent.", "rotaryHX 0.78 0.45 WRG Rotor",
        "fan 0.62 0.65 Abluft-Vent.", "filter 0.46 0.65 Filter ABL", "damper 0.05 0.65 FOL-Klappe",
        "tempSensor 0.92 0.3 T ZUL"}},
      {"Heizkreis",
       {"boiler 0.1 0.5 Kessel", "pump 0.3 0.5 Pumpe HK1", "controlValve 0.5 0.5 Mischventil",
        "tempSensor 0.7 0.35 T Vorlauf", "tempSensor 0.7 0.65 T Rücklauf"}},
      {"Kältekreis",
       {"chiller 0.15 0.5 Kältemaschine", "pump 0.4 0.5 Pumpe KK", "controlValve 0.6 0.5 Regelventil",
        "tempSensor 0.8 0.4 T Vorlauf", "tempSensor 0.8 0.6 T Rücklauf"}},
      {"Wärmepumpe",
       {"heatPump 0.2 0.5 WP", "pump 0.45 0.35 Pumpe Quelle", "pump 0.45 0.65 Pumpe Senke",
        "buffer 0.7 0.5 Pufferspeicher", "tempSensor 0.9 0.5 T Speicher"}},
      {"Pufferspeicher",
       {"buffer 0.4 0.5 Puffer", "tempSensor 0.65 0.25 T oben", "tempSensor 0.65 0.5 T mitte",
        "tempSensor 0.65 0.75 T unten", "pump 0.2 0.5 Ladepumpe"}},
      {"Klimaanlage",
       {"fan 0.2 0.4 Vent.", "coolingCoil 0.4 0.4 Kühler", "heatingCoil 0.6 0.4 Heizer",
        "tempSensor 0.8 0.4 T Raum"}},
      {"Fancoil",
       {"fan 0.25 0.4 Fancoil-Vent.", "heatingCoil 0.5 0.4 Heizregister", "coolingCoil 0.75 0.4 Kühlregister",
        "tempSensor 0.5 0.7 T Raum"}},
      {"Sonstige", {}},
      {"Kühlturm", {}},  // not a plant type
      {"lüftung", {}},   // keys are compared exactly
  };
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(type.toStdString());
    // For a type without a template both sides are empty texts, so seedFor() must give an empty
    // list there.
    EXPECT_EQ(describeComponents(PlantTemplates::seedFor(type)), expected.join(QLatin1Char('\n')));
  }
}

TEST(PlantTemplatesTest, SeededIdsNameKindTimeAndPlaceAndBindingsAreEmpty) {
  // The two stamps enclose the seeding. The number in the middle of an id must lie strictly
  // between them, which needs stamps that rise and do not repeat.
  const qint64 before = uniqueMicrosStamp();
  const QList<SchemaComponent> seeded = PlantTemplates::seedFor(QStringLiteral("Lüftung"));
  const qint64 after = uniqueMicrosStamp();
  QSet<QString> ids;
  for (const SchemaComponent& c : seeded) {
    SCOPED_TRACE(c.id.toStdString());
    // An id is the kind, a stamp and the place number, joined by underscores.
    const auto match = QRegularExpression(QStringLiteral("^([A-Za-z]+)_(\\d+)_(\\d+)$")).match(c.id);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1), enumName(c.kind));
    EXPECT_GT(match.captured(2).toLongLong(), before);
    EXPECT_LT(match.captured(2).toLongLong(), after);
    // The place number is cut off, not rounded, and the test repeats that calculation: 0.29 * 100
    // falls just below 29 in binary and would give 28.
    EXPECT_EQ(match.captured(3).toInt(), int(std::trunc(c.x * 100)));
    EXPECT_TRUE(c.opTag.isEmpty() && c.faultTag.isEmpty() && c.setpointTag.isEmpty() &&
                c.actualTag.isEmpty());
    ids.insert(c.id);
  }
  // A repeated id would make the set smaller. The two fans share kind and place number, so only
  // the stamp tells them apart.
  EXPECT_EQ(ids.size(), seeded.size());  // the two fans at x 0.62 too
  // Index 4 is the supply air fan at x 0.62. The literal checks the place number without the
  // formula used in the loop.
  EXPECT_TRUE(seeded[4].id.endsWith("_62"));
}

TEST(PlantTemplatesTest, TypeLabelsAndDropDownRows) {
  EXPECT_EQ(PlantTemplates::typeKeys(),
            (QStringList{"Lüftung", "Heizkreis", "Kältekreis", "Wärmepumpe", "Pufferspeicher", "Klimaanlage",
                         "Fancoil", "Sonstige"}));
  // In the order of typeKeys(), so one index serves for the key, its label and its row in the
  // drop-down.
  const QStringList english = {"Ventilation", "Heating circuit",  "Cooling circuit", "Heat pump",
                               "Buffer tank", "Air conditioning", "Fancoil",         "Other"};
  for (int i = 0; i < english.size(); ++i) {
    const QString key = PlantTemplates::typeKeys()[i];
    EXPECT_EQ(PlantTemplates::typeLabel(key), english[i]);
    EXPECT_EQ(PlantTemplates::typeRow(key), i);
  }
  {
    const LanguageScope german(germanCatalogue());
    // The stored keys are the German names themselves, so with the German catalogue label and key
    // are equal.
    for (const QString& key : PlantTemplates::typeKeys()) EXPECT_EQ(PlantTemplates::typeLabel(key), key);
  }
  // A stored type that is none of the eight reads as it is and shows in the row of "Sonstige".
  EXPECT_EQ(PlantTemplates::typeLabel("Kühlturm"), "Kühlturm");
  EXPECT_EQ(PlantTemplates::typeLabel(""), "");
  // Row 7 is the last of the eight, counted from 0.
  EXPECT_EQ(PlantTemplates::typeRow("Kühlturm"), 7);
}

TEST(SchemaRulesTest, FilterLooksAtNameAndStoredTypeKeyIgnoringCase) {
  const PlantSchema ahu{"sch_1", "AHU 1", "Lüftung", {}};
  // Has the English word in its name, while the first schema has the same type without that word.
  // A filter that searched translated labels would find both.
  const PlantSchema named{"sch_2", "Ventilation Halle", "Lüftung", {}};
  const PlantSchema heating{"sch_3", "HK Nord", "Heizkreis", {}};
  const auto shown = [&](const QString& filter) {
    QStringList names;
    for (const PlantSchema& s : {ahu, named, heating})
      if (matchesFilter(s, filter)) names.append(s.name);
    return names;
  };
  // An empty filter lets every schema through.
  EXPECT_EQ(shown(""), (QStringList{"AHU 1", "Ventilation Halle", "HK Nord"}));
  // Neither name contains this text; both schemas are found by their type key.
  EXPECT_EQ(shown("lüft"), (QStringList{"AHU 1", "Ventilation Halle"}));
  // Ignoring case has to work for the umlaut as well, not just for ASCII letters.
  EXPECT_EQ(shown("LÜFT"), (QStringList{"AHU 1", "Ventilation Halle"}));
  EXPECT_EQ(shown("venti"), (QStringList{"Ventilation Halle"}));  // the English label is not searched
  EXPECT_EQ(shown("nord"), (QStringList{"HK Nord"}));
}

TEST(SchemaRulesTest, NewSchemaIsSeededAndNamedAfterItsTypeWhenBlank) {
  // A name of blanks counts as no name, so the type takes its place. This type has no template,
  // hence no components.
  const PlantSchema other = newSchema("  ", "Sonstige");
  EXPECT_EQ(other.name, "Sonstige");
  EXPECT_EQ(other.type, "Sonstige");
  EXPECT_TRUE(other.components.isEmpty());
  EXPECT_TRUE(QRegularExpression("^sch_\\d+$").match(other.id).hasMatch());

  // The blanks around a typed name are dropped. The five components are the heating circuit's
  // template, with the boiler first.
  const PlantSchema heating = newSchema(" HK 2 ", "Heizkreis");
  EXPECT_EQ(heating.name, "HK 2");
  EXPECT_EQ(heating.components.size(), 5);
  EXPECT_EQ(heating.components.first().kind, SchemaKind::boiler);
}

TEST(SchemaRulesTest, CopyTakesNewIdsAndKeepsEverythingElse) {
  PlantSchema source = newSchema("AHU 1", "Lüftung");
  // Seeded bindings are empty, so one is filled in to show that a copy carries bindings over.
  source.components[0].opTag = "AUL.Run";
  const PlantSchema copy = copyOf(source);
  EXPECT_EQ(copy.name, "AHU 1 (Kopie)");
  EXPECT_EQ(copy.type, source.type);
  EXPECT_TRUE(copy.id.startsWith(source.id + "_"));
  // The loop indexes both lists with one counter, so unequal sizes must stop the test here.
  ASSERT_EQ(copy.components.size(), source.components.size());
  for (int i = 0; i < copy.components.size(); ++i) {
    SchemaComponent original = source.components[i];
    // The copied component's id is the old id with an underscore and digits appended. escape()
    // makes the old id match literally inside the pattern.
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(original.id) + "_\\d+$")
                    .match(copy.components[i].id)
                    .hasMatch());
    // Taking over the new id on a local copy lets the comparison below cover all the remaining
    // fields at once.
    original.id = copy.components[i].id;
    EXPECT_EQ(copy.components[i], original);
  }
}

TEST(SchemaRulesTest, FormKeepsTheLabelAsTypedAndTrimsTheBindings) {
  SchemaComponent stored = newComponent();
  EXPECT_TRUE(stored.id.startsWith("c_"));
  EXPECT_EQ(stored.kind, SchemaKind::fan);
  EXPECT_EQ(QPointF(stored.x, stored.y), QPointF(0.5, 0.5));
  // Moved away from the default 0.5, so that a place lost on the way through the form would show.
  stored.x = 0.2;
  ComponentForm form = ComponentForm::from(stored);
  form.label = " Pumpe 1 ";
  form.kind = SchemaKind::pump;
  form.opTag = " P1.Run ";
  form.faultTag = "\tP1.Fault";
  form.setpointTag = "P1.SP  ";
  form.actualTag = " ";
  // The form supplies label, kind and bindings; id and place come from the component passed in.
  const SchemaComponent saved = form.applyTo(stored);
  EXPECT_EQ(saved.id, stored.id);
  EXPECT_EQ(saved.x, 0.2);
  EXPECT_EQ(saved.label, " Pumpe 1 ");
  EXPECT_EQ(saved.kind, SchemaKind::pump);
  // Blanks and tabs are trimmed at both ends, and a binding of blanks alone becomes empty, which
  // means unbound.
  EXPECT_EQ(QStringList({saved.opTag, saved.faultTag, saved.setpointTag, saved.actualTag}),
            QStringList({"P1.Run", "P1.Fault", "P1.SP", ""}));
}

TEST(SchemaRulesTest, TileTextAndBorder) {
  SchemaComponent c;
  c.kind = SchemaKind::rotaryHX;
  // Without a label the tile shows the name of its kind in the current language.
  EXPECT_EQ(tileText(c), "Rotary heat exchanger");
  {
    const LanguageScope german(germanCatalogue());
    EXPECT_EQ(tileText(c), "Rotationswärmetauscher");
    // A label of its own replaces the kind's name and is shown untranslated.
    c.label = "WRG";
    EXPECT_EQ(tileText(c), "WRG");
  }

  EXPECT_EQ(tileBorder(c), TileBorder::unbound);
  c.opTag = "Run";
  EXPECT_EQ(tileBorder(c), TileBorder::operation);
  c.faultTag = "Fault";
  EXPECT_EQ(tileBorder(c), TileBorder::fault);  // the fault wins
  // The fault border does not depend on an operation tag being there as well.
  c.opTag.clear();
  EXPECT_EQ(tileBorder(c), TileBorder::fault);
  c.faultTag.clear();
  c.setpointTag = "SP";  // setpoint and actual value do not colour the border
  c.actualTag = "PV";
  EXPECT_EQ(tileBorder(c), TileBorder::unbound);
}

TEST(SchemaGeometryTest, TilesStayOnTheCanvas) {
  struct Case {
    const char* name;
    double x, y;
    QSizeF canvas;
    QPointF corner;
  };
  // The corner is the fraction times the canvas size, held between 0 and the size less the tile's
  // 72 pixels. With x = 1 on 800 that is 728; 1.7 * 600 = 1020 stops at 528. On a canvas 50 wide
  // the upper limit would be -22, and 0 wins.
  const Case cases[] = {
      {"middle", 0.5, 0.25, {800, 600}, {400, 150}},
      {"bottom right stops a tile's width from the edges", 1, 1, {800, 600}, {728, 528}},
      {"stored outside the range", -0.3, 1.7, {800, 600}, {0, 528}},
      {"canvas narrower and lower than a tile", 0.9, 0.9, {50, 40}, {0, 0}},
      {"canvas exactly a tile's reach", 1, 1, {72, 72}, {0, 0}},
      {"canvas without a size", 0.7, 0.3, {0, 0}, {0, 0}},
      {"canvas not laid out yet", 0.7, 0.3, {-1, -1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tileTopLeft(componentAt(c.x, c.y), c.canvas), c.corner);
  }
}

TEST(SchemaGeometryTest, DragFollowsTheMovementAndStopsAtTheEdges) {
  struct Case {
    const char* name;
    double x, y;
    QPointF movement;
    QSizeF canvas;
    QPointF result;
  };
  // The movement is added to the drawn corner and the sum divided by the canvas size: (400 + 80) /
  // 800 = 0.6 and (300 - 60) / 600 = 0.4. A tile pushed well past the far edge gets 1, not 728 /
  // 800 = 0.91, so it stays at the edge on a canvas of another size. An axis without a size keeps
  // its stored value, as there is nothing to divide by.
  const Case cases[] = {
      {"follows", 0.5, 0.5, {80, -60}, {800, 600}, {0.6, 0.4}},
      {"beyond the right and bottom edges", 0.9, 0.9, {500, 500}, {800, 600}, {1, 1}},
      {"beyond the left and top edges", 0.1, 0.1, {-500, -500}, {800, 600}, {0, 0}},
      // From the drawn corner (728), not from x × width (800).
      {"back from the far edge", 1, 0.5, {-28, 0}, {800, 600}, {0.875, 0.5}},
      {"canvas narrower than a tile", 0.8, 0.5, {10, 20}, {50, 40}, {0.2, 0.5}},
      {"canvas without a size keeps the stored place", 0.7, 0.3, {40, 40}, {0, 0}, {0.7, 0.3}},
      {"one axis without a size", 0.7, 0.3, {80, 40}, {800, 0}, {0.8, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPointF result = draggedTo(componentAt(c.x, c.y), c.movement, c.canvas);
    // Compares with a tolerance of a few last digits, since the division rarely gives the exact
    // decimal.
    EXPECT_DOUBLE_EQ(result.x(), c.result.x());
    EXPECT_DOUBLE_EQ(result.y(), c.result.y());
  }
}

TEST(SchemaGeometryTest, ADroppedTileSnapsToTheGridButKeepsTheEdge) {
  struct Case {
    const char* name;
    double x, y;
    QSizeF canvas;
    QPointF corner;  // where the tile is drawn after the snap
  };
  // The grid is 24 pixels: 400 goes to 17 * 24 = 408 and 150 to 6 * 24 = 144. At the far edge 728
  // stays, although 720 is the nearest point. On a width of 810 the edge is 738; 737 would snap to
  // 744, which lies beyond it, so the edge is taken. In that row y is 300, halfway between two
  // points, and goes up to 312.
  const Case cases[] = {
      {"to the nearest point", 0.5, 0.25, {800, 600}, {408, 144}},
      {"down and up", 37.0 / 800, 11.0 / 600, {800, 600}, {48, 0}},
      {"at the far edges it stays", 1, 1, {800, 600}, {728, 528}},
      {"a nearest point past the edge gives the edge", 737.0 / 810, 0.5, {810, 600}, {738, 312}},
      {"canvas without a size", 0.7, 0.3, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPointF place = snappedToGrid(componentAt(c.x, c.y), c.canvas, 24);
    // The snapped place is turned back into pixels, because the stored fraction at an edge need
    // not be the drawn corner divided by the size.
    EXPECT_EQ(tileTopLeft(componentAt(place.x(), place.y()), c.canvas), c.corner);
  }
  // Without a size every place is drawn at (0, 0), so the table cannot show whether the place was
  // kept. It is compared directly here.
  const QPointF kept = snappedToGrid(componentAt(0.7, 0.3), {0, 0}, 24);
  EXPECT_EQ(kept, QPointF(0.7, 0.3));
}

// Another language is one more catalogue: the core's labels follow it like every other text.
TEST(SchemaRulesTest, AThirdLanguageIsOneMoreCatalogue) {
  const LanguageScope swedish(QStringLiteral(VELMORA_TEST_CATALOGUES "/velmora_sv.qm"));
  EXPECT_EQ(kindLabel(SchemaKind::fan), "Fläkt");
  // The key stays the German one in any language; only its label comes from the catalogue.
  EXPECT_EQ(PlantTemplates::typeLabel("Heizkreis"), "Värmekrets");
  EXPECT_EQ(kindLabel(SchemaKind::pump), "Pump");  // not in that catalogue: the source text
}
