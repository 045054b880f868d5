#pragma once

#include "core/plc/tag_listing.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// Finds what the controller's listing says about a tag address, so that a value is read and
// written with the tag's own type instead of a guess: "Counts[2]", "Pump1.Hours[1]",
// "Program:Main.Step" and the bit "Flags.3" of an integer tag. Names compare without regard to
// case, as the controller's do.
//
// `tags` is the controller's listing (EipService::browseTags); `members` gives the members of a
// structure template (EipService::browseUdt) and is asked only for the structures on the path.
// The result describes the addressed element: its type code and element size, without
// dimensions. None when a part of the path is not in the listing or a structure cannot be read,
// and with `checkBounds` also when an index lies outside its array.
using TemplateMembers = std::function<std::optional<QList<TagInfo>>(int templateId)>;
std::optional<TagInfo> lookUpTagType(const QList<TagInfo>& tags, const QString& address,
                                     const TemplateMembers& members, bool checkBounds = false);

}  // namespace velmora
