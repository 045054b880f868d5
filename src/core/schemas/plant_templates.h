#pragma once

#include "core/model/documents.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The plant types a schema can have and the components a new schema of each type starts with.
// A schema stores its plant type as a German key text ("Lüftung", "Heizkreis", …).
class PlantTemplates {
 public:
  // The key of the catch-all type, also shown for a stored type that is none of the eight.
  static const QString kOtherType;

  // The eight keys in the order of every plant type drop-down.
  static const QStringList& typeKeys();
  // The label of a known key ("Ventilation" / "Lüftung"); any other text unchanged.
  static QString typeLabel(const QString& type);
  // The drop-down row that shows the type: its own row, or the row of "Sonstige" for a type that
  // is none of the eight.
  static int typeRow(const QString& type);

  // New components for the type, already placed on the canvas, with empty bindings and the ids
  // "{kind}_{microseconds}_{x × 100 cut to an integer}". Empty for "Sonstige" and unknown types.
  static QList<SchemaComponent> seedFor(const QString& type);
};

}  // namespace velmora
