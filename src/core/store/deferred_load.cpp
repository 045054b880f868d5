/*
 * Counts each parse before its watcher can finish, and emits loaded() whenever the count returns
 * to zero.
 */
#include "core/store/deferred_load.h"

namespace velmora {

void DeferredLoad::track(QFutureWatcherBase* watcher) {
  ++m_running;
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    if (--m_running == 0) Q_EMIT loaded();
  });
}

}  // namespace velmora
