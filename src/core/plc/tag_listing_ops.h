#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>

#include <optional>

#include "core/model/plant.h"
#include "core/plc/one_shot_ops.h"
#include "core/plc/tag_listing.h"

namespace velmora {

class LibPlcTag;

// The one-shot listing operations of the tag browser. Each creates its listing tag, reads it once
// (both with the listing time-out), copies the whole buffer and destroys the tag again.

// The buffer of the tag the attributes describe; none when they are missing (an unsafe name) or
// the create, the read or the size query fails.
std::optional<QByteArray> readWholeBufferOnce(const LibPlcTag& lib,
                                              const std::optional<QByteArray>& attributes);

// Controller scope, then every program's scope, sorted by name; none when "@tags" cannot be read.
std::optional<QList<TagInfo>> browseTagsOnce(const LibPlcTag& lib, const PlcConfig& target);
// The members of structure template `templateId`; none when "@udt/{id}" cannot be read or parsed.
std::optional<QList<TagInfo>> browseUdtOnce(const LibPlcTag& lib, const PlcConfig& target, int templateId);

// The same on plcPool().
QFuture<PlcOutcome<std::optional<QList<TagInfo>>>> isoBrowse(const PlcConfig& target);
QFuture<PlcOutcome<std::optional<QList<TagInfo>>>> isoBrowseUdt(const PlcConfig& target, int templateId);

}  // namespace velmora
