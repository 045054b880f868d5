#include "core/schemas/schema_rules.h"

#include "core/model/ids.h"
#include "core/schemas/plant_templates.h"

#include <algorithm>

namespace velmora::schema {

namespace {

struct KindText {
  const char* english;
  const char* icon;
};

// In the order of SchemaKind.
constexpr KindText kKinds[] = {
    {"Fan", "toys"},
    {"Rotary heat exchanger", "refresh"},
    {"Damper", "view_week"},
    {"Heating coil", "local_fire_department"},
    {"Cooling coil", "ac_unit"},
    {"Pump", "water"},
    {"Control valve", "tune"},
    {"Temperature sensor", "thermostat"},
    {"Heat pump", "heat_pump"},
    {"Buffer tank", "storage"},
    {"Filter", "filter_alt"},
    {"Fancoil", "air"},
    {"Boiler", "fireplace"},
    {"Chiller", "severe_cold"},
};
static_assert(std::size(kKinds) == EnumNames<SchemaKind>::names.size());

}  // namespace

QString kindLabel(SchemaKind kind, bool english) {
  return english ? QString::fromLatin1(kKinds[size_t(kind)].english) : schemaKindLabel(kind);
}

QString kindIcon(SchemaKind kind) {
  return QString::fromLatin1(kKinds[size_t(kind)].icon);
}

QString tileText(const SchemaComponent& component, bool english) {
  return component.label.isEmpty() ? kindLabel(component.kind, english) : component.label;
}

bool matchesFilter(const PlantSchema& schema, const QString& filter) {
  if (filter.isEmpty()) return true;
  const QString needle = filter.toLower();
  return schema.name.toLower().contains(needle) || schema.type.toLower().contains(needle);
}

PlantSchema newSchema(const QString& name, const QString& type) {
  const QString trimmed = name.trimmed();
  return {newId(QStringLiteral("sch_")), trimmed.isEmpty() ? type : trimmed, type,
          PlantTemplates::seedFor(type)};
}

PlantSchema copyOf(const PlantSchema& schema) {
  return schema.copyWithNewId(copiedId(schema.id), schema.name + QStringLiteral(" (Kopie)"));
}

int indexOf(const QList<PlantSchema>& schemas, const QString& id) {
  const auto found =
      std::find_if(schemas.cbegin(), schemas.cend(), [&id](const PlantSchema& s) { return s.id == id; });
  return found == schemas.cend() ? -1 : int(found - schemas.cbegin());
}

SchemaComponent newComponent() {
  SchemaComponent component;
  component.id = newId(QStringLiteral("c_"));
  return component;
}

ComponentForm ComponentForm::from(const SchemaComponent& component) {
  return {component.label,    component.kind,        component.opTag,
          component.faultTag, component.setpointTag, component.actualTag};
}

SchemaComponent ComponentForm::applyTo(SchemaComponent component) const {
  component.label = label;
  component.kind = kind;
  component.opTag = opTag.trimmed();
  component.faultTag = faultTag.trimmed();
  component.setpointTag = setpointTag.trimmed();
  component.actualTag = actualTag.trimmed();
  return component;
}

TileBorder tileBorder(const SchemaComponent& component) {
  if (!component.faultTag.isEmpty()) return TileBorder::fault;
  if (!component.opTag.isEmpty()) return TileBorder::operation;
  return TileBorder::unbound;
}

}  // namespace velmora::schema
