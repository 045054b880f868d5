#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

class QThreadPool;

namespace velmora {

class LibPlcTag;

// The pool on which every one-shot controller operation runs. Its threads mostly wait on the
// network, so it allows more of them than there are cores.
QThreadPool* plcPool();

// A one-shot operation's result, or the reason the library could not be used at all.
template <typename T>
struct PlcOutcome {
  T value{};
  QString libraryError;  // set only when the binding could not be made; value is then empty
};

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
                                                          const QString& type);
QFuture<PlcOutcome<bool>> isoWrite(const OneShotRequest& request);

// The blocking bodies of the operations above, for a thread that already holds the binding.
std::optional<PlcValue> readOnce(const LibPlcTag& lib, const OneShotRequest& request);
PlcValues readManyIntOnce(const LibPlcTag& lib, const PlcConfig& target, const QStringList& tags);
std::optional<PlcValue> readTypedOnce(const LibPlcTag& lib, const PlcConfig& target, const QString& tag,
                                      const QString& type);
bool writeOnce(const LibPlcTag& lib, const OneShotRequest& request);

}  // namespace velmora
