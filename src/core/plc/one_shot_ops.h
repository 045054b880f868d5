#pragma once

#include <QFuture>
#include <QList>

#include <optional>

#include "core/model/plant.h"
#include "core/plc/plc_pool.h"
#include "core/plc/plc_value.h"

namespace velmora {

class LibPlcTag;

// The blocking bodies of the one-shot operations, for a thread that holds the binding. Each tag
// gets a handle of its own that is created, used once and destroyed; nothing is shared with the
// caller. Reads decode as decodeValue() does; a tag that gives no value says why.
PlcReading readOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag);
// One result per tag, in order. The handles are created together and read together, so the
// library packs their requests into few round trips; a tag that fails fails alone. A tag with an
// empty name or a name with a tagNameProblem() creates no handle and gives none.
QList<PlcReading> readEachOnce(const LibPlcTag& lib, const PlcConfig& target, const QList<PlcTagRef>& tags);
// The value with the tag's own width, as encodeValue() puts it.
PlcWriteResult writeOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag,
                         const PlcValue& value);

// The same on plcPool().
QFuture<PlcOutcome<PlcReading>> isoRead(const PlcConfig& target, const PlcTagRef& tag);
QFuture<PlcOutcome<QList<PlcReading>>> isoReadEach(const PlcConfig& target, const QList<PlcTagRef>& tags);
QFuture<PlcOutcome<PlcWriteResult>> isoWrite(const PlcConfig& target, const PlcTagRef& tag,
                                             const PlcValue& value);

}  // namespace velmora
