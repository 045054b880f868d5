/*
 * Maps the symbols of both libraries to their stored names, back again, and to labels in the
 * user's language. Names come from the EnumNames tables in the header; labels come from two arrays
 * here, indexed by the numeric value of the symbol. Compile-time checks tie the length of each
 * array to its name table and keep the two sets of names apart.
 */
#include "core/plans/plan_symbols.h"

#include <QCoreApplication>

#include <iterator>

namespace velmora::plans {

namespace {

// In the order of SchemaSymbol; English source texts.
constexpr const char* kSchemaLabels[] = {
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "2-way valve"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Control valve (actuator)"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "3-way control valve"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Ball valve"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Shut-off damper"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Check valve"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Strainer"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Safety valve"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Balancing valve"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Single pump"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Twin pump"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Pressure gauge"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Thermometer"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Temperature sensor"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Pressure sensor"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Heating coil"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Cooling coil"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Fan"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Filter"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Rotary heat exchanger"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Air vent"),
    QT_TRANSLATE_NOOP("velmora::SchemaSymbol", "Drain"),
};
// A new symbol needs its enumerator, its name and its label at the same position. This stops the
// build when the numbers of names and labels differ, but two swapped labels still compile, so the
// order has to be kept by hand.
static_assert(std::size(kSchemaLabels) == EnumNames<SchemaSymbol>::names.size());

// In the order of PlanSymbol; English source texts.
constexpr const char* kPlanLabels[] = {
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Terminal"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Junction"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Motor (M)"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Contactor / relay coil"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Make contact (NO)"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Break contact (NC)"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Fuse"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Circuit breaker"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Sensor (B)"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Indicator lamp"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Earth / PE"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Push button"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Module / PLC card"),
    QT_TRANSLATE_NOOP("velmora::PlanSymbol", "Transformer"),
};
// The same rule for the electrical symbols: PlanSymbol::motor has the value 2 and so takes the
// third label, "Motor (M)".
static_assert(std::size(kPlanLabels) == EnumNames<PlanSymbol>::names.size());

// A symbol mark names its symbol alone, so no name may stand in both libraries.
constexpr bool namesDisjoint() {
  // Compares every schema name with every plan name, 22 × 14 pairs, while compiling. The
  // comparison is case-sensitive, like the lookup by name.
  for (const std::string_view schema : EnumNames<SchemaSymbol>::names) {
    for (const std::string_view plan : EnumNames<PlanSymbol>::names) {
      if (schema == plan) return false;
    }
  }
  return true;
}
// Adding "filter" to the plan names, for example, would stop the build here instead of making a
// stored mark ambiguous.
static_assert(namesDisjoint());

}  // namespace

std::optional<SchemaSymbol> schemaSymbolByName(QStringView name) {
  return enumFromName<SchemaSymbol>(name);
}

std::optional<PlanSymbol> planSymbolByName(QStringView name) {
  return enumFromName<PlanSymbol>(name);
}

QString symbolName(SchemaSymbol symbol) {
  // Marks are stored under this text, so renaming an entry in EnumNames leaves marks stored under
  // the old name without a symbol.
  return enumName(symbol);
}

QString symbolName(PlanSymbol symbol) {
  return enumName(symbol);
}

QString symbolLabel(SchemaSymbol symbol) {
  // The context must be spelled as in the QT_TRANSLATE_NOOP entries, or the lookup misses and the
  // English text comes back. The index is not checked, so the symbol must be a declared
  // enumerator.
  return QCoreApplication::translate("velmora::SchemaSymbol", kSchemaLabels[std::size_t(symbol)]);
}

QString symbolLabel(PlanSymbol symbol) {
  return QCoreApplication::translate("velmora::PlanSymbol", kPlanLabels[std::size_t(symbol)]);
}

}  // namespace velmora::plans
