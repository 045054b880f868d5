#pragma once

// The two symbol libraries a plan mark can stamp onto a page: piping and air-handling symbols for
// schema documents, electrical symbols for circuit plans. A symbol mark stores the symbol's name;
// the two sets of names are disjoint, so a name alone tells the library.

#include "core/model/enum_names.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::plans {

// In the order the symbol chooser lists them.
enum class SchemaSymbol {
  valve2way,
  valveControl,
  valve3way,
  ballValve,
  shutoffDamper,
  checkValve,
  strainer,
  safetyValve,
  balancingValve,
  pump,
  doublePump,
  manometer,
  thermometer,
  tempSensor,
  pressureSensor,
  heatingCoil,
  coolingCoil,
  fan,
  filter,
  rotaryHX,
  airVent,
  drain
};

// In the order the symbol chooser lists them.
enum class PlanSymbol {
  terminal,
  junction,
  motor,
  coil,
  contactNO,
  contactNC,
  fuse,
  breaker,
  sensor,
  lamp,
  ground,
  button,
  module,
  transformer
};

}  // namespace velmora::plans

namespace velmora {

template <>
struct EnumNames<plans::SchemaSymbol> {
  static constexpr std::array<std::string_view, 22> names{
      "valve2way",   "valveControl", "valve3way",      "ballValve",   "shutoffDamper", "checkValve",
      "strainer",    "safetyValve",  "balancingValve", "pump",        "doublePump",    "manometer",
      "thermometer", "tempSensor",   "pressureSensor", "heatingCoil", "coolingCoil",   "fan",
      "filter",      "rotaryHX",     "airVent",        "drain"};
};

template <>
struct EnumNames<plans::PlanSymbol> {
  static constexpr std::array<std::string_view, 14> names{
      "terminal", "junction", "motor", "coil",   "contactNO", "contactNC", "fuse",
      "breaker",  "sensor",   "lamp",  "ground", "button",    "module",    "transformer"};
};

}  // namespace velmora

namespace velmora::plans {

// The symbol whose name equals the text exactly (case matters); none for any other text.
std::optional<SchemaSymbol> schemaSymbolByName(QStringView name);
std::optional<PlanSymbol> planSymbolByName(QStringView name);

// The name a symbol mark stores: "valve2way", "contactNO", …
QString symbolName(SchemaSymbol symbol);
QString symbolName(PlanSymbol symbol);

// "2-way valve", "Make contact (NO)", … in the user's language.
QString symbolLabel(SchemaSymbol symbol);
QString symbolLabel(PlanSymbol symbol);

}  // namespace velmora::plans
