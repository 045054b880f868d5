#include "core/plc/plc_worker.h"

#include <QThread>
#include <QTimer>

#include "core/plc/handle_pool.h"

namespace velmora {

namespace {

template <typename T>
void complete(std::map<qint64, QPromise<T>>& pending, qint64 id, T value) {
  const auto it = pending.find(id);
  if (it == pending.end()) return;  // timed out before, or unknown
  QPromise<T> promise = std::move(it->second);
  pending.erase(it);
  promise.addResult(std::move(value));
  promise.finish();
}

}  // namespace

PlcWorker::PlcWorker(int autoSyncMs, std::chrono::milliseconds replyTimeout)
    : m_autoSyncMs(autoSyncMs), m_replyTimeout(replyTimeout) {}

std::unique_ptr<PlcWorker> PlcWorker::spawn(std::shared_ptr<const LibPlcTag> lib, int autoSyncMs,
                                            const PlcConfig& target, std::chrono::milliseconds replyTimeout) {
  if (!lib) return nullptr;
  std::unique_ptr<PlcWorker> worker(new PlcWorker(autoSyncMs, replyTimeout));
  worker->m_thread = std::make_unique<QThread>();
  worker->m_thread->setObjectName(QStringLiteral("plc-worker"));
  auto* pool = new HandlePool(std::move(lib), target, autoSyncMs);
  pool->moveToThread(worker->m_thread.get());
  worker->m_pool = pool;
  connect(worker->m_thread.get(), &QThread::finished, pool, &QObject::deleteLater);
  connect(worker->m_thread.get(), &QThread::finished, worker.get(), &PlcWorker::stopped);
  connect(pool, &HandlePool::readDone, worker.get(), &PlcWorker::onReadDone);
  connect(pool, &HandlePool::writeDone, worker.get(), &PlcWorker::onWriteDone);
  worker->m_thread->start();
  return worker;
}

PlcWorker::~PlcWorker() {
  dispose();
  if (m_thread->isRunning()) {
    // Only at the end of the program or of a test: the pool may be inside a blocking call.
    m_thread->requestInterruption();
    m_thread->quit();
    m_thread->wait();
  }
}

template <typename T, typename Handle>
QFuture<T> PlcWorker::request(std::map<qint64, QPromise<T>>& pending, T empty, Handle handle) {
  const qint64 id = nextId();
  QPromise<T> promise;
  promise.start();
  QFuture<T> future = promise.future();
  pending.emplace(id, std::move(promise));
  HandlePool* pool = m_pool;
  QMetaObject::invokeMethod(
      pool, [pool, id, handle] { handle(pool, id); }, Qt::QueuedConnection);
  QTimer::singleShot(m_replyTimeout, this, [&pending, id, empty] { complete(pending, id, empty); });
  return future;
}

QFuture<PlcValues> PlcWorker::readMany(const QList<PlcTagRef>& tags) {
  if (m_disposed || tags.isEmpty()) return QtFuture::makeReadyFuture(PlcValues{});
  return request(m_pendingReads, PlcValues{},
                 [tags](HandlePool* pool, qint64 id) { pool->handleRead(id, tags); });
}

QFuture<bool> PlcWorker::write(const PlcTagRef& tag, double value) {
  if (m_disposed) return QtFuture::makeReadyFuture(false);
  return request(m_pendingWrites, false,
                 [tag, value](HandlePool* pool, qint64 id) { pool->handleWrite(id, tag, value); });
}

void PlcWorker::onReadDone(qint64 id, const PlcValues& values) {
  complete(m_pendingReads, id, values);
}

void PlcWorker::onWriteDone(qint64 id, bool ok) {
  complete(m_pendingWrites, id, ok);
}

void PlcWorker::dispose() {
  if (m_disposed) return;
  m_disposed = true;
  HandlePool* pool = m_pool;
  QMetaObject::invokeMethod(
      pool, [pool] { pool->handleClose(); }, Qt::QueuedConnection);
  // The grace lets the pool release its handles; a pool stuck in a blocking call ends after it.
  QThread* thread = m_thread.get();
  QTimer::singleShot(kStopGrace, this, [thread] {
    thread->requestInterruption();  // a batch still running stops at its next tag
    thread->quit();
  });
  for (auto& [id, promise] : m_pendingReads) {
    promise.addResult(PlcValues{});
    promise.finish();
  }
  for (auto& [id, promise] : m_pendingWrites) {
    promise.addResult(false);
    promise.finish();
  }
  m_pendingReads.clear();
  m_pendingWrites.clear();
}

}  // namespace velmora
