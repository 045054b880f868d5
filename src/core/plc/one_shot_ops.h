#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/model/plant.h"
#include "core/plc/plc_pool.h"
#include "core/plc/plc_value.h"

namespace velmora {

// One read or write of one tag. Everything is a copy: the task shares nothing with its caller.
struct OneShotRequest {
  PlcConfig target;
  QString tag;
  bool asReal = false;
  PlcValue value = qint64(0);  // written by isoWrite only
};

// Each runs on plcPool(), creates its own handle, uses it once and destroys it.
QFuture<PlcOutcome<std::optional<PlcValue>>> isoRead(const OneShotRequest& request);
QFuture<PlcOutcome<PlcValues>> isoReadManyInt(const PlcConfig& target, const QStringList& tags);
QFuture<PlcOutcome<std::optional<PlcValue>>> isoReadTyped(const PlcConfig& target, const QString& tag,
                                                          const TagType& type);
QFuture<PlcOutcome<bool>> isoWrite(const OneShotRequest& request);

// The blocking bodies of the operations above, for a thread that already holds the binding.
std::optional<PlcValue> readOnce(const LibPlcTag& lib, const OneShotRequest& request);
PlcValues readManyIntOnce(const LibPlcTag& lib, const PlcConfig& target, const QStringList& tags);
std::optional<PlcValue> readTypedOnce(const LibPlcTag& lib, const PlcConfig& target, const QString& tag,
                                      const TagType& type);
bool writeOnce(const LibPlcTag& lib, const OneShotRequest& request);

}  // namespace velmora
