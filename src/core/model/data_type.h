#pragma once

#include "core/model/enum_names.h"

#include <QString>

#include <optional>

namespace velmora {

// The controller data types the program reads and writes by their own rules, stored and shown by
// their Logix names and compared exactly (upper case).
// LINT and LREAL, the 64-bit types, come last: the panels offer the five before them.
enum class DataType { boolean, shortInt, integer, doubleInt, real, longInt, longReal };
template <>
struct EnumNames<DataType> {
  static constexpr std::array<std::string_view, 7> names{"BOOL", "SINT", "INT",  "DINT",
                                                         "REAL", "LINT", "LREAL"};
};

// A tag's data type as a record, a listing or the user names it: one of the DataTypes, or any
// other name kept exactly as it was given, so a record is written back as it was read. A tag of
// another type is read and written as an integer. The empty type means the type is not known.
class TagType {
 public:
  TagType() = default;
  // A DataType is a TagType: records and references take either.
  TagType(DataType type) : m_known(type) {}
  // The DataType of that name, else the name itself.
  static TagType fromName(const QString& name) {
    TagType type;
    type.m_known = enumFromName<DataType>(name);
    if (!type.m_known) type.m_other = name;
    return type;
  }

  QString name() const { return m_known ? enumName(*m_known) : m_other; }
  std::optional<DataType> known() const { return m_known; }
  bool isEmpty() const { return !m_known && m_other.isEmpty(); }

  bool operator==(const TagType&) const = default;

 private:
  std::optional<DataType> m_known;
  QString m_other;  // the name of a type the program does not know
};

}  // namespace velmora
