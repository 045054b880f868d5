#pragma once

// Shared by the benchmark programs.

#include <QEventLoop>
#include <QFile>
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

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
  return 0;
}

// Starts the peak (VmHWM) again from the memory in use now.
inline void resetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

}  // namespace velmora::bench
