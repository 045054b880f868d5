// The two symbol libraries of plan marks: names as marks store them, lookup by name, order and
// labels in both languages.

#include "core/plans/plan_symbols.h"
#include "support/language.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace velmora;
using namespace velmora::plans;

TEST(PlanSymbols, LookupByNameIsExactAndPerLibrary) {
  struct Case {
    const char* text;
    std::optional<SchemaSymbol> schema;
    std::optional<PlanSymbol> plan;
  };
  // Besides real names of both libraries, the rows hold near misses: wrong case, a blank before or
  // after, a mere prefix ("valve") and no text at all. None of them may find a symbol, so a lookup
  // that trims, ignores case or completes names would fail here.
  const Case cases[] = {
      {"pump", SchemaSymbol::pump, std::nullopt},
      {"Pump", std::nullopt, std::nullopt},
      {"PUMP", std::nullopt, std::nullopt},
      {" pump", std::nullopt, std::nullopt},
      {"pump ", std::nullopt, std::nullopt},
      {"valve2way", SchemaSymbol::valve2way, std::nullopt},
      {"rotaryHX", SchemaSymbol::rotaryHX, std::nullopt},
      {"rotaryhx", std::nullopt, std::nullopt},
      {"contactNO", std::nullopt, PlanSymbol::contactNO},
      {"contactNo", std::nullopt, std::nullopt},
      {"transformer", std::nullopt, PlanSymbol::transformer},
      {"", std::nullopt, std::nullopt},
      {"valve", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both libraries are asked for each row, so a name found in one must also be missing from the
    // other.
    EXPECT_EQ(schemaSymbolByName(QString::fromLatin1(c.text)), c.schema);
    EXPECT_EQ(planSymbolByName(QString::fromLatin1(c.text)), c.plan);
  }
}

TEST(PlanSymbols, EveryNameFindsItsOwnSymbolInItsLibraryOnly) {
  // Collects the names of both loops; a set drops repeats, so its size at the end counts distinct
  // names.
  QSet<QString> seen;
  for (const SchemaSymbol symbol : enumValues<SchemaSymbol>()) {
    const QString name = symbolName(symbol);
    EXPECT_EQ(schemaSymbolByName(name), symbol) << name.toStdString();
    EXPECT_EQ(planSymbolByName(name), std::nullopt) << name.toStdString();
    seen.insert(name);
  }
  // The same check from the other side: a plan name must not be found among the schema symbols.
  for (const PlanSymbol symbol : enumValues<PlanSymbol>()) {
    const QString name = symbolName(symbol);
    EXPECT_EQ(planSymbolByName(name), symbol) << name.toStdString();
    EXPECT_EQ(schemaSymbolByName(name), std::nullopt) << name.toStdString();
    seen.insert(name);
  }
  // Disjoint and without repeats within a library.
  EXPECT_EQ(seen.size(), 22 + 14);
}

TEST(PlanSymbols, LibrariesKeepTheirChooserOrder) {
  const auto schema = enumValues<SchemaSymbol>();
  // Fatal, since the fixed index and the calls to front and back below need a filled list.
  ASSERT_EQ(schema.size(), 22u);
  EXPECT_EQ(symbolName(schema.front()), "valve2way");
  // A position inside the list is pinned as well, because a symbol inserted or moved between the
  // ends would leave the first and last names unchanged.
  EXPECT_EQ(symbolName(schema[9]), "pump");
  EXPECT_EQ(symbolName(schema.back()), "drain");
  const auto plan = enumValues<PlanSymbol>();
  ASSERT_EQ(plan.size(), 14u);
  EXPECT_EQ(symbolName(plan.front()), "terminal");
  EXPECT_EQ(symbolName(plan[4]), "contactNO");
  EXPECT_EQ(symbolName(plan.back()), "transformer");
}

TEST(PlanSymbols, LabelsInEnglishAndGerman) {
  // The labels are looked up anew on each call, so the same lambda gives the English texts first
  // and the German ones once the catalogue is in place.
  const auto labels = [] {
    QStringList texts;
    for (const SchemaSymbol s : {SchemaSymbol::valve2way, SchemaSymbol::valveControl,
                                 SchemaSymbol::doublePump, SchemaSymbol::rotaryHX, SchemaSymbol::drain})
      texts.append(symbolLabel(s));
    for (const PlanSymbol s : {PlanSymbol::terminal, PlanSymbol::coil, PlanSymbol::contactNO,
                               PlanSymbol::ground, PlanSymbol::transformer})
      texts.append(symbolLabel(s));
    return texts.join(QLatin1Char('|'));
  };
  EXPECT_EQ(labels(),
            "2-way valve|Control valve (actuator)|Twin pump|Rotary heat exchanger|Drain|"
            "Terminal|Contactor / relay coil|Make contact (NO)|Earth / PE|Transformer");
  {
    // The scope needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the labels are read.
    const velmora::testing::LanguageScope german(velmora::testing::germanCatalogue());
    EXPECT_EQ(labels(),
              "2-Wege-Ventil|Regelventil (Stellantrieb)|Doppelpumpe|WRG / Rotationstauscher|Entleerung|"
              "Klemme|Schütz / Relais-Spule|Schließer (NO)|Erde / PE|Trafo");
    // The chooser tells symbols apart by label, so no two of a library may read the same.
    QSet<QString> schemaLabels;
    for (const SchemaSymbol s : enumValues<SchemaSymbol>()) schemaLabels.insert(symbolLabel(s));
    EXPECT_EQ(schemaLabels.size(), 22);
    // A second set, because labels must differ only within a library; one that both libraries use
    // would pass.
    QSet<QString> planLabels;
    for (const PlanSymbol s : enumValues<PlanSymbol>()) planLabels.insert(symbolLabel(s));
    EXPECT_EQ(planLabels.size(), 14);
  }
}
