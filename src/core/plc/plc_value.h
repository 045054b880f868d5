#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

namespace velmora {

// A number read from or written to the controller: integers travel as 64-bit signed values, reals
// as doubles (the controller holds a REAL as a 32-bit float).
using PlcValue = std::variant<qint64, double>;

// Tag name → value; tags that could not be read are absent.
using PlcValues = QMap<QString, PlcValue>;

inline double plcValueToDouble(const PlcValue& value) {
  return std::visit([](auto v) { return static_cast<double>(v); }, value);
}

// One entry of a batch read: the tag address as the controller knows it and its data type
// ("BOOL", "SINT", "INT", "DINT", "REAL"; any other type is read as an integer).
struct PlcTagRef {
  QString name;
  QString type;
  bool operator==(const PlcTagRef&) const = default;
};

}  // namespace velmora
