#include "core/plc/tag_type_lookup.h"

#include <QStringList>

namespace velmora {

namespace {

constexpr quint16 kBoolCode = 0xC1;

// "Hours[1]" → "Hours" and whether it had an index.
QString withoutIndex(const QString& part, bool& indexed) {
  const qsizetype bracket = part.indexOf(QLatin1Char('['));
  indexed = bracket >= 0;
  return indexed ? part.left(bracket) : part;
}

const TagInfo* findByName(const QList<TagInfo>& list, const QString& name) {
  for (const TagInfo& tag : list)
    if (tag.name.compare(name, Qt::CaseInsensitive) == 0) return &tag;
  return nullptr;
}

bool isBitNumber(const QString& part) {
  bool ok = false;
  const int bit = part.toInt(&ok);
  return ok && bit >= 0 && bit < 64 && !part.startsWith(QLatin1Char('+'));
}

// A bit of an integer: the integer types by their codes (SINT, INT, DINT, LINT).
bool holdsBits(const TagInfo& tag) {
  const int code = tag.typeCode & 0xFF;
  return !tag.isStructure() && code >= 0xC2 && code <= 0xC5;
}

}  // namespace

std::optional<TagInfo> lookUpTagType(const QList<TagInfo>& tags, const QString& address,
                                     const TemplateMembers& members) {
  QStringList parts = address.split(QLatin1Char('.'));
  // A program-scope tag is listed with its program: "Program:Main.Step" is one name.
  if (parts.size() > 1 && parts[0].startsWith(QLatin1String("Program:"), Qt::CaseInsensitive)) {
    parts[1] = parts[0] + QLatin1Char('.') + parts[1];
    parts.removeFirst();
  }
  bool indexed = false;
  const TagInfo* top = findByName(tags, withoutIndex(parts.first(), indexed));
  if (!top || (indexed && !top->isArray())) return std::nullopt;
  TagInfo current = *top;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (i == parts.size() - 1 && holdsBits(current) && isBitNumber(part)) {
      current = TagInfo{address, kBoolCode, 1, {}, 0};
      break;
    }
    if (!current.isStructure()) return std::nullopt;
    const std::optional<QList<TagInfo>> list = members(current.templateId());
    if (!list) return std::nullopt;
    const TagInfo* member = findByName(*list, withoutIndex(part, indexed));
    if (!member || (indexed && !member->isArray())) return std::nullopt;
    current = *member;
  }
  current.name = address;
  current.dims = {};
  return current;
}

}  // namespace velmora
