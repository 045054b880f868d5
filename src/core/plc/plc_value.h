#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QSet>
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
  // By name, then by type: a tag's readings of several types stand together.
  bool operator<(const PlcTagRef& other) const {
    if (const int order = name.compare(other.name)) return order < 0;
    return type.name() < other.type.name();
  }
};

inline size_t qHash(const PlcTagRef& tag, size_t seed = 0) {
  return qHashMulti(seed, tag.name, tag.type.name());
}

// Who is to blame for a failed operation. The link: no answer in time, no session, a connection
// refused or lost. The tag: the controller answered, but has no such tag, or not of that type,
// size or index, or the program refused the name or the value before asking. A tag failure says
// nothing about the health of the link.
enum class PlcFault { link, tag };

// What one tag gave: its value, or why there is none. `refused` tells a fault of the request from
// one of the link: the name cannot be a tag's, or the tag's data does not have its type's size.
// `fault` tells whom the failure is to blame on (a refused request is always the tag's).
struct PlcReading {
  std::optional<PlcValue> value;
  QString failure;
  bool refused = false;
  PlcFault fault = PlcFault::link;
};

// What a read of several tags gave: the values by tag and type and, for each that gave none, why
// ("tag not found / PLCTAG_ERR_NOT_FOUND"), and which of those failed by their own fault rather
// than the link's. A tag read with two types has two readings, each decoded by its own type.
struct PlcReadings {
  QMap<PlcTagRef, PlcValue> values;
  QMap<PlcTagRef, QString> failures;
  QSet<PlcTagRef> tagFaults;  // a subset of the failures' keys

  // What the read gave for the tag read with that type; an empty reading when it was not asked for.
  PlcReading reading(const PlcTagRef& tag) const {
    if (const auto value = values.constFind(tag); value != values.cend()) return {*value, {}};
    return {std::nullopt, failures.value(tag), false,
            tagFaults.contains(tag) ? PlcFault::tag : PlcFault::link};
  }
  void setValue(const PlcTagRef& tag, const PlcValue& value) {
    values.insert(tag, value);
    failures.remove(tag);
    tagFaults.remove(tag);
  }
  void setFailure(const PlcTagRef& tag, const QString& reason, PlcFault fault = PlcFault::link) {
    values.remove(tag);
    failures.insert(tag, reason);
    if (fault == PlcFault::tag)
      tagFaults.insert(tag);
    else
      tagFaults.remove(tag);
  }
  // Whom a read that gave no value at all is to blame on: the tags, when each failed by its own
  // fault; otherwise the link.
  PlcFault fault() const {
    return !failures.isEmpty() && tagFaults.size() == failures.size() ? PlcFault::tag : PlcFault::link;
  }
  // The values by name alone, for a caller that reads each tag with one type.
  PlcValues valuesByName() const {
    PlcValues byName;
    for (auto it = values.cbegin(); it != values.cend(); ++it) byName.insert(it.key().name, it.value());
    return byName;
  }
  QMap<QString, QString> failuresByName() const {
    QMap<QString, QString> byName;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) byName.insert(it.key().name, it.value());
    return byName;
  }
};

// Whether a write was done and, when not, why. `refused`: nothing was written because the name,
// the value or the tag's size does not fit (the value is not the controller's to refuse).
// `fault`: whom a failed write is to blame on.
struct PlcWriteResult {
  bool written = false;
  QString failure;
  bool refused = false;
  PlcFault fault = PlcFault::link;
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
