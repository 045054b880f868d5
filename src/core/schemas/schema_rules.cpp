/*
 * Gathers the rules for showing, filtering, creating and editing schemas and their components,
 * without keeping any state. Display texts come from a table indexed by SchemaKind, while new
 * schemas take their components from PlantTemplates. An edit goes through ComponentForm: from()
 * fills it and applyTo() writes it back, and the bindings it leaves then decide tileBorder().
 */
#include "core/schemas/schema_rules.h"

#include "core/model/ids.h"
#include "core/schemas/plant_templates.h"

#include <QCoreApplication>

#include <iterator>

namespace velmora::schema {

namespace {

struct KindText {
  const char* label;
  const char* icon;
};

// In the order of SchemaKind; the labels are English source texts.
constexpr KindText kKinds[] = {
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Fan"), "wind_power"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Rotary heat exchanger"), "refresh"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Damper"), "view_week"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Heating coil"), "local_fire_department"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Cooling coil"), "ac_unit"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Pump"), "water"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Control valve"), "tune"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Temperature sensor"), "thermostat"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Heat pump"), "heat_pump"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Buffer tank"), "storage"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Filter"), "filter_alt"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Fancoil"), "air"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Boiler"), "fireplace"},
    {QT_TRANSLATE_NOOP("velmora::SchemaKind", "Chiller"), "severe_cold"},
};
// Catches a kind added without its row here, but not rows in the wrong order, which would show the
// wrong label and icon.
static_assert(std::size(kKinds) == EnumNames<SchemaKind>::names.size());

}  // namespace

QString kindLabel(SchemaKind kind) {
  return QCoreApplication::translate("velmora::SchemaKind", kKinds[size_t(kind)].label);
}

QString kindIcon(SchemaKind kind) {
  return QString::fromLatin1(kKinds[size_t(kind)].icon);
}

QString tileText(const SchemaComponent& component) {
  return component.label.isEmpty() ? kindLabel(component.kind) : component.label;
}

// The filter is not trimmed, so a space in it must match too. "heiz" finds the type "Heizkreis";
// "heating" finds it only through the schema's name.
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

// The suffix is added each time, so copying a copy ends in "(Kopie) (Kopie)".
PlantSchema copyOf(const PlantSchema& schema) {
  return schema.copyWithNewId(copiedId(schema.id), schema.name + QStringLiteral(" (Kopie)"));
}

SchemaComponent newComponent() {
  SchemaComponent component;
  component.id = newId(QStringLiteral("c_"));
  return component;
}

// The values are matched by position to the form's fields. The four tags have the same type, so a
// swapped pair would still compile.
ComponentForm ComponentForm::from(const SchemaComponent& component) {
  return {component.label,    component.kind,        component.opTag,
          component.faultTag, component.setpointTag, component.actualTag};
}

// Works on its own copy of the component, so whatever the form lacks, such as id and place,
// carries over. A binding of spaces only becomes empty and counts as unbound in tileBorder().
SchemaComponent ComponentForm::applyTo(SchemaComponent component) const {
  component.label = label;
  component.kind = kind;
  component.opTag = opTag.trimmed();
  component.faultTag = faultTag.trimmed();
  component.setpointTag = setpointTag.trimmed();
  component.actualTag = actualTag.trimmed();
  return component;
}

// Setpoint and actual bindings play no part: a component with only those is unbound.
TileBorder tileBorder(const SchemaComponent& component) {
  if (!component.faultTag.isEmpty()) return TileBorder::fault;
  if (!component.opTag.isEmpty()) return TileBorder::operation;
  return TileBorder::unbound;
}

}  // namespace velmora::schema
