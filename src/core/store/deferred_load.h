#pragma once

#include "core/store/load_pool.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrentRun>

#include <type_traits>

namespace velmora {

// Reads a service's stored data on the load pool and says when it is in, so that a big project
// does not hold up the first screen. Nothing ever waits for it: until loaded(), the service serves
// what it has in memory, and its lists keep the changes made meanwhile (see ProjectList).
//
// Threading contract: the object lives on the UI thread; each parser runs on the load pool and must
// own copies of what it reads.
class DeferredLoad : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Starts `parse` on the load pool. Once loaded() has come, the future's result is there to take
  // without waiting.
  template <typename Parse>
  QFuture<std::invoke_result_t<Parse>> run(Parse parse) {
    using Result = std::invoke_result_t<Parse>;
    QFuture<Result> future = QtConcurrent::run(loadPool(), std::move(parse));
    auto* watcher = new QFutureWatcher<Result>(this);
    track(watcher);
    watcher->setFuture(future);
    return future;
  }

  // Whether every parse started so far is done.
  bool isLoaded() const { return m_running == 0; }

 Q_SIGNALS:
  // Every parse started so far is done.
  void loaded();

 private:
  void track(QFutureWatcherBase* watcher);

  int m_running = 0;
};

}  // namespace velmora
