#pragma once

#include "core/model/documents.h"

#include <QList>
#include <QString>

namespace velmora::schema {

// "Fan" / "Ventilator", …
QString kindLabel(SchemaKind kind);
// The Material icon ligature a component of the kind shows.
QString kindIcon(SchemaKind kind);
// What a tile shows: the label, or the kind's label when the label is empty.
QString tileText(const SchemaComponent& component);

// A schema passes the filter when the filter is empty or its lower-case text is part of the
// lower-case name or of the stored plant type key (not of the type's label).
bool matchesFilter(const PlantSchema& schema, const QString& filter);

// A new schema of the type, seeded with the type's template: the id "sch_{microseconds}", the
// trimmed name or, when that is empty, the type key.
PlantSchema newSchema(const QString& name, const QString& type);
// A copy under the id "{id}_{microseconds}" named "{name} (Kopie)" in every language.
PlantSchema copyOf(const PlantSchema& schema);

// A component added in the editor: a fresh "c_" id, a fan without label in the middle, no bindings.
SchemaComponent newComponent();

// The fields of the component dialog.
struct ComponentForm {
  QString label;
  SchemaKind kind = SchemaKind::fan;
  QString opTag;
  QString faultTag;
  QString setpointTag;
  QString actualTag;

  static ComponentForm from(const SchemaComponent& component);
  // The component with the form's values: the label as typed, the bindings trimmed; its id and
  // place stay.
  SchemaComponent applyTo(SchemaComponent component) const;
};

// The border of a tile: a fault binding shows before an operation binding.
enum class TileBorder { fault, operation, unbound };
TileBorder tileBorder(const SchemaComponent& component);

}  // namespace velmora::schema
