#pragma once

// Shared by the benchmark programs.

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

namespace velmora::bench {

// Runs the event loop until the future is done and gives its result.
template <typename T>
T waitFor(const QFuture<T>& future) {
  QEventLoop loop;
  QFutureWatcher<T> watcher;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec();
  return future.result();
}

}  // namespace velmora::bench
