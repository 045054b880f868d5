/*
 * Resolves a dotted tag address to the type of the element it names. The first part is searched in
 * the controller's tags and each later part in the members of the structure reached so far, which
 * the `members` callback supplies. One TagInfo is carried from step to step, and the walk ends
 * with none at the first part that does not fit.
 */
#include "core/plc/tag_type_lookup.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

constexpr quint16 kBoolCode = 0xC1;

// "Hours[1]" → "Hours" and whether it had an index.
QString withoutIndex(const QString& part, bool& indexed) {
  const qsizetype bracket = part.indexOf(QLatin1Char('['));
  indexed = bracket >= 0;
  return indexed ? part.left(bracket) : part;
}

// The pointer refers into `list` and is valid only as long as that list lives unchanged.
const TagInfo* findByName(const QList<TagInfo>& list, const QString& name) {
  for (const TagInfo& tag : list)
    if (tag.name.compare(name, Qt::CaseInsensitive) == 0) return &tag;
  return nullptr;
}

// Whether the index of "Hours[1]" / "Grid[2,3]" lies within the array's dimensions.
bool withinBounds(const QString& part, const TagInfo& array) {
  // The part must contain a bracket; the caller asks only for indexed parts. For "Grid[2,3]" the
  // text between the brackets is "2,3", and with dims {4, 5, 0} both indexes fit, while "Grid[2]"
  // is refused for having too few.
  const qsizetype open = part.indexOf(QLatin1Char('['));
  if (!part.endsWith(QLatin1Char(']'))) return false;
  const QStringList indexes = part.mid(open + 1, part.size() - open - 2).split(QLatin1Char(','));
  const qsizetype used = std::count_if(array.dims.begin(), array.dims.end(), [](qint64 d) { return d > 0; });
  if (indexes.size() != used) return false;
  for (qsizetype i = 0; i < indexes.size(); ++i) {
    bool ok = false;
    const qint64 index = indexes[i].trimmed().toLongLong(&ok);
    if (!ok || index < 0 || index >= array.dims[std::size_t(i)]) return false;
  }
  return true;
}

bool isBitNumber(const QString& part) {
  bool ok = false;
  const int bit = part.toInt(&ok);
  // toInt() accepts a leading plus sign, so "+3" has to be refused separately.
  return ok && bit >= 0 && bit < 64 && !part.startsWith(QLatin1Char('+'));
}

// A bit of an integer: the integer types by their codes (SINT, INT, DINT, LINT).
bool holdsBits(const TagInfo& tag) {
  const int code = tag.typeCode & 0xFF;
  return !tag.isStructure() && code >= 0xC2 && code <= 0xC5;
}

}  // namespace

std::optional<TagInfo> lookUpTagType(const QList<TagInfo>& tags, const QString& address,
                                     const TemplateMembers& members, bool checkBounds) {
  // A part without an index passes even when it names a whole array. An index on something that is
  // no array fails whether or not bounds are checked.
  const auto indexFits = [checkBounds](const QString& part, bool indexed, const TagInfo& tag) {
    return !indexed || (tag.isArray() && (!checkBounds || withinBounds(part, tag)));
  };
  QStringList parts = address.split(QLatin1Char('.'));
  // A program-scope tag is listed with its program: "Program:Main.Step" is one name.
  if (parts.size() > 1 && parts[0].startsWith(QLatin1String("Program:"), Qt::CaseInsensitive)) {
    // "Program:Main.Step.3" becomes the two parts "Program:Main.Step" and "3", so the first lookup
    // sees the name as it is listed.
    parts[1] = parts[0] + QLatin1Char('.') + parts[1];
    parts.removeFirst();
  }
  bool indexed = false;
  const TagInfo* top = findByName(tags, withoutIndex(parts.first(), indexed));
  if (!top || !indexFits(parts.first(), indexed, *top)) return std::nullopt;
  TagInfo current = *top;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // This must precede the structure test, which would refuse an integer. For "Flags.3" on a DINT
    // the last part is a bit number, and the result is a one-byte BOOL.
    if (i == parts.size() - 1 && holdsBits(current) && isBitNumber(part)) {
      current = TagInfo{address, kBoolCode, 1, {}, 0};
      break;
    }
    if (!current.isStructure()) return std::nullopt;
    const std::optional<QList<TagInfo>> list = members(current.templateId());
    if (!list) return std::nullopt;
    const TagInfo* member = findByName(*list, withoutIndex(part, indexed));
    if (!member || !indexFits(part, indexed, *member)) return std::nullopt;
    // Copied because `member` points into `list`, which is gone when this pass ends.
    current = *member;
  }
  // The result carries the address as given instead of the bare listed name, and loses its
  // dimensions: "Counts[2]" stands for one element.
  current.name = address;
  current.dims = {};
  return current;
}

}  // namespace velmora
