#pragma once

#include <QFuture>
#include <QString>
#include <QtConcurrent>

#include <memory>
#include <type_traits>
#include <utility>

#include "core/plc/lib_plctag.h"

class QThreadPool;

namespace velmora {

// The pool on which every one-shot controller operation runs. Its threads mostly wait on the
// network, so it allows more of them than there are cores.
QThreadPool* plcPool();

// Runs `work` on plcPool(); its result comes back through the future.
template <typename Work>
auto runOnPlcPool(Work work) {
  return QtConcurrent::run(plcPool(), std::move(work));
}

// A one-shot operation's result, or the reason the library could not be used at all.
template <typename T>
struct PlcOutcome {
  T value{};
  QString libraryError;  // set only when the binding could not be made; value is then empty
};

// Runs `work` with the binding on plcPool(); without a binding the outcome carries the load error
// and an empty value.
template <typename Work, typename T = std::invoke_result_t<Work, const LibPlcTag&>>
QFuture<PlcOutcome<T>> runWithLibrary(Work work) {
  return runOnPlcPool([work = std::move(work)]() -> PlcOutcome<T> {
    const LibPlcTag::Loaded loaded = LibPlcTag::shared();
    if (!loaded.lib) return {T{}, loaded.error};
    return {work(*loaded.lib), {}};
  });
}

}  // namespace velmora
