/*
 * Decodes the raw bytes of controller listings and structure templates into TagInfo records and
 * answers questions about those records. collectTags drives the listing path: it fetches each
 * buffer through the reader it is given, parseTagListing splits the buffer into tags and program
 * names, the program names lead to further listings, and sortTagsByName orders the merged result.
 * parseUdtTemplate is a separate path that yields a template's members in the same TagInfo form,
 * so a tree can treat tags and members alike. The functions keep no state between calls.
 */
#include "core/plc/tag_listing.h"

#include <algorithm>

#include "core/plc/le_bytes.h"

namespace velmora {

namespace {

// The fixed part holds the instance id at 0, type at 4, element size at 6, three dimensions at 8,
// 12 and 16, and the name length at 20, which makes 22 bytes.
constexpr qint64 kEntryHeader = 22;  // listing entry up to its name
constexpr qint64 kTemplateHeader = 14;
constexpr qint64 kMemberDescriptor = 8;

bool startsWithAny(const QString& name, std::initializer_list<QLatin1String> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](QLatin1String p) { return name.startsWith(p); });
}

bool isSystemName(const QString& name) {
  return startsWithAny(name, {QLatin1String("__"), QLatin1String("@"), QLatin1String("Routine:"),
                              QLatin1String("Task:"), QLatin1String("Map:"), QLatin1String("Cxn:")});
}

// The zero-terminated text at `at`, ending at a 0 byte or the end of the buffer; `at` moves past it.
QString readCString(const QByteArray& buffer, qint64& at) {
  // For "AB\0CD" with `at` 0 the text is "AB" and `at` becomes 3. Without a 0 byte `at` ends one
  // past the buffer, so callers must test it against the size before the next read.
  const qint64 end = buffer.indexOf('\0', at);
  const qint64 stop = end < 0 ? buffer.size() : end;
  const QString text = QString::fromLatin1(buffer.constData() + at, stop - at);
  at = stop + 1;
  return text;
}

}  // namespace

TagType TagInfo::dataType() const {
  if (isStructure()) return TagType::fromName(QStringLiteral("UDT"));
  // The higher bits of an atomic type code do not affect the choice: 0x20C4 is a DINT just like
  // 0xC4.
  const int code = typeCode & 0xFF;
  switch (code) {
    case 0xC1:
      return DataType::boolean;
    case 0xC2:
      return DataType::shortInt;
    case 0xC3:
      return DataType::integer;
    case 0xC4:
      return DataType::doubleInt;
    case 0xC5:
      return DataType::longInt;
    case 0xCA:
      return DataType::real;
    case 0xCB:
      return DataType::longReal;
    case 0xD3:
      return TagType::fromName(QStringLiteral("DWORD"));
    case 0xDA:
      return TagType::fromName(QStringLiteral("STRING"));
    default:
      // Padding keeps two digits, so code 5 gives "0x05"; toUpper() applies to the digits alone
      // and leaves the "x" small.
      return TagType::fromName(QStringLiteral("0x") +
                               QString::number(code, 16).rightJustified(2, '0').toUpper());
  }
}

bool TagInfo::isArray() const {
  return std::any_of(dims.begin(), dims.end(), [](qint64 d) { return d > 0; });
}

QString TagInfo::dimsLabel() const {
  QStringList used;
  for (qint64 d : dims)
    if (d > 0) used.append(QString::number(d));
  return used.isEmpty() ? QString() : '[' + used.join(',') + ']';
}

// For dims {2, 3, 0} this is 2, not the product 6.
qint64 TagInfo::arrayLength() const {
  for (qint64 d : dims)
    if (d > 0) return d;
  return 0;
}

bool isArrayNode(const TagInfo& tag) {
  return tag.isArray() && tag.arrayLength() > 1;
}

// An array of one structure, dims {1, 0, 0}, is no array node and therefore opens straight into
// its members.
bool isStructureNode(const TagInfo& tag) {
  return tag.isStructure() && !isArrayNode(tag);
}

// A tag without dimensions gives an empty list. The elements carry no dimensions themselves, so an
// element of a structure array counts as a structure node and can be opened further.
QList<TagInfo> arrayElements(const TagInfo& array, const QString& path) {
  const qint64 count = std::min<qint64>(array.arrayLength(), kMaxArrayElementsShown);
  QList<TagInfo> elements;
  elements.reserve(count);
  for (qint64 i = 0; i < count; ++i)
    elements.append(TagInfo{QStringLiteral("%1[%2]").arg(path).arg(i), array.typeCode, array.elementSize});
  return elements;
}

TagListing parseTagListing(const QByteArray& buffer, const QString& prefix) {
  TagListing listing;
  // Entries vary in length, so the loop header has no step; `at` advances at the end of the body
  // by the header and the name just read.
  for (qint64 at = 0; le::fits(buffer, at, kEntryHeader);) {
    const qint64 length = le::u16(buffer, at + 20);
    if (length == 0 || !le::fits(buffer, at + kEntryHeader, length)) break;
    const QString name = QString::fromLatin1(buffer.constData() + at + kEntryHeader, length);
    if (name.startsWith(QLatin1String("Program:"))) {
      // Kept without the prefix, because collectTags builds the name of the next listing directly
      // from it.
      listing.programs.append(name);
    } else if (!isSystemName(name)) {
      // The instance id comes first in the buffer but last in TagInfo.
      listing.tags.append(
          TagInfo{prefix + name,
                  le::u16(buffer, at + 4),
                  le::u16(buffer, at + 6),
                  {le::u32(buffer, at + 8), le::u32(buffer, at + 12), le::u32(buffer, at + 16)},
                  le::u32(buffer, at)});
    }
    at += kEntryHeader + length;
  }
  return listing;
}

std::optional<QList<TagInfo>> collectTags(const ListingReader& readListing) {
  const auto controller = readListing(QStringLiteral("@tags"));
  if (!controller) return std::nullopt;
  TagListing scope = parseTagListing(*controller);
  // Moves the tags alone; scope.programs stays intact for the loop below.
  QList<TagInfo> tags = std::move(scope.tags);
  for (const QString& program : scope.programs) {
    // Program listings name no further programs; any they do are ignored.
    if (const auto buffer = readListing(program + QStringLiteral(".@tags")))
      tags += parseTagListing(*buffer, program + '.').tags;
  }
  // Sorting waits until all scopes are merged, so program tags take their place by their full
  // "Program:…" name.
  sortTagsByName(tags);
  return tags;
}

void sortTagsByName(QList<TagInfo>& tags) {
  QList<std::pair<QString, TagInfo>> keyed;
  keyed.reserve(tags.size());
  // The lower-case key is made once per tag rather than in each comparison. The tags are moved out
  // here, so `tags` holds emptied entries until the last loop refills every slot.
  for (TagInfo& tag : tags) keyed.append({tag.name.toLower(), std::move(tag)});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (qsizetype i = 0; i < keyed.size(); ++i) tags[i] = std::move(keyed[i].second);
}

std::optional<QList<TagInfo>> parseUdtTemplate(const QByteArray& buffer) {
  // More than 13 bytes means the 14-byte header is complete, so the member count at offset 10 can
  // be read.
  if (buffer.size() <= 13) return std::nullopt;
  const qint64 count = le::u16(buffer, 10);
  struct Descriptor {
    quint16 info;
    quint16 type;
  };
  QList<Descriptor> descriptors;
  for (qint64 i = 0; i < count; ++i) {
    const qint64 at = kTemplateHeader + i * kMemberDescriptor;
    if (!le::fits(buffer, at, kMemberDescriptor)) break;
    descriptors.append({le::u16(buffer, at), le::u16(buffer, at + 2)});
  }

  QList<TagInfo> members;
  // The names follow the declared number of descriptors: with 3 members they start at 14 + 3 * 8 =
  // 38. If the descriptors themselves were cut off, this lies beyond the buffer and the result is
  // an empty list, not none.
  qint64 at = kTemplateHeader + count * kMemberDescriptor;
  if (at < buffer.size()) readCString(buffer, at);  // the template's own name
  for (const Descriptor& d : descriptors) {
    if (at >= buffer.size()) break;
    const QString name = readCString(buffer, at);
    // A hidden member is dropped after its name has been read, so the names that follow still pair
    // with their own descriptors.
    if (name.isEmpty() || name.startsWith(QLatin1String("__")) ||
        name.startsWith(QLatin1String("ZZZZZZZZZZ")))
      continue;
    // A BOOL member's info is its bit number in the host byte, not an element count.
    const bool boolMember = !(d.type & 0x8000) && (d.type & 0xFF) == 0xC1;
    members.append(TagInfo{name, d.type, 0, {boolMember ? 0 : d.info, 0, 0}, 0});
  }
  return members;
}

}  // namespace velmora
