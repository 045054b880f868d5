#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "core/model/data_type.h"

namespace velmora {

// A number read from or written to the controller: integers travel as 64-bit signed values, reals
// as doubles (the controller holds a REAL as a 32-bit float).
using PlcValue = std::variant<qint64, double>;

// Tag name → value; tags that could not be read are absent.
using PlcValues = QMap<QString, PlcValue>;

inline double plcValueToDouble(const PlcValue& value) {
  return std::visit([](auto v) { return static_cast<double>(v); }, value);
}

// Toward zero, saturating outside the 64-bit range (NaN gives 0).
inline qint64 truncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(value);
}

// An integer as it is, a real truncated toward zero.
inline qint64 plcValueToInteger(const PlcValue& value) {
  if (const auto* integer = std::get_if<qint64>(&value)) return *integer;
  return truncateToInteger(std::get<double>(value));
}

// One tag as the controller is asked for it: its address as the controller knows it (a
// controller-scope name, possibly with member path and array index, or "Program:…") and its data
// type, which decides how its bytes are decoded and encoded.
struct PlcTagRef {
  QString name;
  TagType type;
  bool operator==(const PlcTagRef&) const = default;
};

// What a read of several tags gave: the values by tag name and, for each tag that gave none, why
// ("tag not found / PLCTAG_ERR_NOT_FOUND").
struct PlcReadings {
  PlcValues values;
  QMap<QString, QString> failures;
};

// What one tag gave: its value, or why there is none. `refused` tells a fault of the request from
// one of the link: the name cannot be a tag's, or the tag's data does not have its type's size.
struct PlcReading {
  std::optional<PlcValue> value;
  QString failure;
  bool refused = false;
};

// Whether a write was done and, when not, why. `refused`: nothing was written because the name,
// the value or the tag's size does not fit (the value is not the controller's to refuse).
struct PlcWriteResult {
  bool written = false;
  QString failure;
  bool refused = false;
  explicit operator bool() const { return written; }
};

// The tags by name alone: without a type, each is read as an integer by its size.
inline QList<PlcTagRef> untypedTagRefs(const QStringList& names) {
  QList<PlcTagRef> tags;
  tags.reserve(names.size());
  for (const QString& name : names) tags.append({name, {}});
  return tags;
}

}  // namespace velmora
