/*
 * Hands tag reads and writes to a HandlePool on a second thread and answers each with a future. A
 * request gets an id, an entry in one of two maps and a timer, then is queued to the pool. The
 * pool's signal brings the id back, and whichever comes first, that answer or the timer, takes the
 * entry out and finishes the future. The maps are touched on the worker's own thread alone, so
 * they need no lock.
 */
#include "core/plc/plc_worker.h"

#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include "core/plc/handle_pool.h"

namespace velmora {

PlcWorker::PlcWorker(int autoSyncMs, std::chrono::milliseconds replyTimeout)
    : m_autoSyncMs(autoSyncMs), m_replyTimeout(replyTimeout) {}

std::unique_ptr<PlcWorker> PlcWorker::spawn(std::shared_ptr<const LibPlcTag> lib, int autoSyncMs,
                                            const PlcConfig& target, std::chrono::milliseconds replyTimeout) {
  if (!lib) return nullptr;
  std::unique_ptr<PlcWorker> worker(new PlcWorker(autoSyncMs, replyTimeout));
  worker->m_thread = std::make_unique<QThread>();
  worker->m_thread->setObjectName(QStringLiteral("plc-worker"));
  // The pool has no parent, because moveToThread() refuses an object that has one. Its deletion
  // hangs on the thread's finished() signal instead, which lets it die in the thread it lives in.
  auto* pool = new HandlePool(std::move(lib), target, autoSyncMs);
  pool->moveToThread(worker->m_thread.get());
  worker->m_pool = pool;
  connect(worker->m_thread.get(), &QThread::finished, pool, &QObject::deleteLater);
  connect(worker->m_thread.get(), &QThread::finished, worker.get(), &PlcWorker::stopped);
  // Emitted on the pool's thread for a receiver on another one, so Qt queues the call and the slot
  // runs on the worker's thread.
  connect(pool, &HandlePool::readDone, worker.get(), &PlcWorker::onReadDone);
  connect(pool, &HandlePool::writeDone, worker.get(), &PlcWorker::onWriteDone);
  worker->m_thread->start();
  return worker;
}

PlcWorker::~PlcWorker() {
  dispose();
  // The timer set by dispose() cannot fire while this destructor blocks, so the thread is stopped
  // here directly. wait() has to come before m_thread is released: destroying a QThread that still
  // runs aborts the program.
  if (m_thread->isRunning()) {
    // Only at the end of the program or of a test: the pool may be inside a blocking call.
    m_thread->requestInterruption();
    m_thread->quit();
    m_thread->wait();
  }
}

template <typename T, typename Handle>
QFuture<T> PlcWorker::request(std::map<qint64, Pending<T>>& pending, Handle handle, std::function<T()> late) {
  const qint64 id = nextId();
  Pending<T> entry;
  entry.late = std::move(late);
  entry.promise.start();
  QFuture<T> future = entry.promise.future();
  // A Qt timer repeats until killed; complete() kills it whether the answer or the time-out came
  // first.
  entry.timer = startTimer(m_replyTimeout);
  m_requestOfTimer.emplace(entry.timer, id);
  pending.emplace(id, std::move(entry));
  // The queued call runs on the pool's thread, so it captures this copy and not the worker, whose
  // members belong to the other thread.
  HandlePool* pool = m_pool;
  QMetaObject::invokeMethod(
      pool, [pool, id, handle] { handle(pool, id); }, Qt::QueuedConnection);
  return future;
}

template <typename T>
void PlcWorker::complete(std::map<qint64, Pending<T>>& pending, qint64 id, T value) {
  const auto it = pending.find(id);
  if (it == pending.end()) return;  // timed out before, or unknown
  killTimer(it->second.timer);
  m_requestOfTimer.erase(it->second.timer);
  // The promise leaves the map before it is finished: a continuation may run inside finish() and
  // call readMany(), write() or dispose(), which change the same map.
  QPromise<T> promise = std::move(it->second.promise);
  pending.erase(it);
  promise.addResult(std::move(value));
  promise.finish();
}

template <typename T>
void PlcWorker::expire(std::map<qint64, Pending<T>>& pending, qint64 id) {
  const auto it = pending.find(id);
  if (it == pending.end()) return;
  complete(pending, id, it->second.late());
}

void PlcWorker::timerEvent(QTimerEvent* event) {
  const auto it = m_requestOfTimer.find(event->timerId());
  if (it == m_requestOfTimer.end()) return;
  const qint64 id = it->second;
  // Both maps draw their ids from one counter, so at most one of them holds this id and the other
  // call returns without effect.
  expire(m_pendingReads, id);
  expire(m_pendingWrites, id);
}

QString PlcWorker::lateReason() const {
  // 6000 ms reads as "6 s", 1500 ms as "1.5 s".
  return tr("no answer within %1 s").arg(double(m_replyTimeout.count()) / 1000);
}

QFuture<PlcReadings> PlcWorker::readMany(const QList<PlcTagRef>& tags) {
  if (m_disposed || tags.isEmpty()) return QtFuture::makeReadyFuture(PlcReadings{});
  // A controller that does not answer in time fails every tag of the batch, with the reason: the
  // screens show them as not readable instead of keeping their old values.
  const auto late = [this, tags] {
    PlcReadings readings;
    const QString reason = lateReason();
    for (const PlcTagRef& tag : tags) readings.failures.insert(tag, reason);
    return readings;
  };
  return request<PlcReadings>(
      m_pendingReads, [tags](HandlePool* pool, qint64 id) { pool->handleRead(id, tags); }, late);
}

QFuture<PlcWriteResult> PlcWorker::write(const PlcTagRef& tag, const PlcValue& value) {
  if (m_disposed) return QtFuture::makeReadyFuture(PlcWriteResult{});
  return request<PlcWriteResult>(
      m_pendingWrites, [tag, value](HandlePool* pool, qint64 id) { pool->handleWrite(id, tag, value); },
      [this] {
        return PlcWriteResult{false, lateReason()};
      });
}

void PlcWorker::onReadDone(qint64 id, const PlcReadings& readings) {
  complete(m_pendingReads, id, readings);
}

void PlcWorker::onWriteDone(qint64 id, const PlcWriteResult& result) {
  complete(m_pendingWrites, id, result);
}

void PlcWorker::dispose() {
  if (m_disposed) return;
  // Set before the open requests are completed: a continuation that asks again then gets a ready
  // future and adds no entry, so the loops below come to an end.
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
  while (!m_pendingReads.empty()) complete(m_pendingReads, m_pendingReads.begin()->first, PlcReadings{});
  while (!m_pendingWrites.empty())
    complete(m_pendingWrites, m_pendingWrites.begin()->first, PlcWriteResult{});
}

}  // namespace velmora
