#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "core/model/data_type.h"

namespace velmora {

// One entry of a controller's symbol listing or one member of a structure template.
struct TagInfo {
  QString name;                  // full tag path; program-scope tags carry "Program:{name}." in front
  quint16 typeCode = 0;          // bit 15: structure with template id in the low 12 bits; else atomic type
  qint64 elementSize = 0;        // bytes per element, 0 when unknown
  std::array<qint64, 3> dims{};  // array dimensions, 0 for an unused one
  qint64 instanceId = 0;         // symbol instance in the controller, 0 when unknown

  bool isStructure() const { return typeCode & 0x8000; }
  int templateId() const { return typeCode & 0x0FFF; }
  // A structure is "UDT", an atomic type its Logix name ("DINT", "LREAL", …), any other type "0x"
  // and the low byte in hexadecimal.
  TagType dataType() const;
  QString typeName() const { return dataType().name(); }
  bool isArray() const;
  // "[10]", "[2,3]"; empty for a scalar.
  QString dimsLabel() const;
  // The first dimension above 0, or 0.
  qint64 arrayLength() const;

  bool operator==(const TagInfo&) const = default;
};

// Array nodes of the tag tree open into at most this many elements.
inline constexpr int kMaxArrayElementsShown = 512;

// A tree node opens into elements when it is an array of more than one element, into members
// when it is a structure that is not such an array.
bool isArrayNode(const TagInfo& tag);
bool isStructureNode(const TagInfo& tag);
// The first elements (at most kMaxArrayElementsShown) of the array tag at `path`: "{path}[{i}]"
// with the array's type and element size, no dimensions and no instance.
QList<TagInfo> arrayElements(const TagInfo& array, const QString& path);

// One "@tags" listing buffer: the tags (names with `prefix` in front) and the program entries
// ("Program:…") it names. System names ("__…", "@…", "Routine:", "Task:", "Map:", "Cxn:") are
// skipped. An entry without a name or whose name runs past the buffer ends the listing, so a
// truncated buffer gives the entries before the damage.
struct TagListing {
  QList<TagInfo> tags;
  QStringList programs;
};
TagListing parseTagListing(const QByteArray& buffer, const QString& prefix = {});

// Reads one listing tag ("@tags", "{program}.@tags") and gives its buffer, or none on failure.
using ListingReader = std::function<std::optional<QByteArray>(const QString& listing)>;

// Every tag of the controller: controller scope, then each program's scope (a program listing
// that fails is left out), sorted by name in lower case. None when the controller listing fails.
std::optional<QList<TagInfo>> collectTags(const ListingReader& readListing);

// Sorts tags by name compared in lower case, keeping the order of equal names.
void sortTagsByName(QList<TagInfo>& tags);

// The members of a structure template ("@udt/{id}" buffer): names, types and element counts.
// None when the buffer is too short to hold a template; members whose descriptor or name does
// not fit, or with hidden names ("__…", "ZZZZZZZZZZ…"), are left out.
std::optional<QList<TagInfo>> parseUdtTemplate(const QByteArray& buffer);

}  // namespace velmora
