#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

class QThread;

namespace velmora {

class HandlePool;
class LibPlcTag;

// The long-lived poller of one connection: a thread of its own with a HandlePool in it that keeps
// the tags' handles open between polls.
//
// Threading contract: the PlcWorker object lives on the UI thread and is used only there. Each
// request gets an id and goes to the pool by queued call; the answer comes back by queued signal
// and completes the request's future. A request the pool does not answer within the reply time-out
// completes empty (no values, not written); a late answer is dropped. The time-out of a request
// ends with its answer, so the UI thread keeps one timer per request in flight, not one per
// request of the last six seconds. Requests are answered in the
// order they were sent.
//
// dispose() asks the pool to release its handles and, after a short grace, ends the thread; it
// completes every open request at once. stopped() follows when the thread has ended. Destroying a
// worker whose thread still runs waits for the thread, so keep a disposed worker until stopped().
class PlcWorker : public QObject {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kReplyTimeout{6000};
  static constexpr std::chrono::milliseconds kStopGrace{300};

  // Starts the thread; none without a binding.
  static std::unique_ptr<PlcWorker> spawn(std::shared_ptr<const LibPlcTag> lib, int autoSyncMs,
                                          const PlcConfig& target,
                                          std::chrono::milliseconds replyTimeout = kReplyTimeout);
  ~PlcWorker() override;

  QFuture<PlcReadings> readMany(const QList<PlcTagRef>& tags);
  QFuture<PlcWriteResult> write(const PlcTagRef& tag, const PlcValue& value);
  void dispose();

  bool isDisposed() const { return m_disposed; }
  int autoSyncMs() const { return m_autoSyncMs; }

 Q_SIGNALS:
  void stopped();

 private:
  PlcWorker(int autoSyncMs, std::chrono::milliseconds replyTimeout);

  qint64 nextId() { return m_nextId++; }
  template <typename T>
  struct Pending {
    QPromise<T> promise;
    int timer = 0;            // the reply time-out
    std::function<T()> late;  // makes the answer when the time-out passes first
  };
  void onReadDone(qint64 id, const PlcReadings& readings);
  void onWriteDone(qint64 id, const PlcWriteResult& result);
  // Sends one request: `handle(pool, id)` runs on the pool's thread; its answer, or what `late`
  // makes after the reply time-out, completes the future.
  template <typename T, typename Handle>
  QFuture<T> request(std::map<qint64, Pending<T>>& pending, Handle handle, std::function<T()> late);
  template <typename T>
  void complete(std::map<qint64, Pending<T>>& pending, qint64 id, T value);
  template <typename T>
  void expire(std::map<qint64, Pending<T>>& pending, qint64 id);
  // Why a request the pool did not answer in time failed.
  QString lateReason() const;
  void timerEvent(QTimerEvent* event) override;

  int m_autoSyncMs;
  std::chrono::milliseconds m_replyTimeout;
  std::unique_ptr<QThread> m_thread;
  HandlePool* m_pool = nullptr;  // lives in m_thread, deleted when it finishes
  std::map<qint64, Pending<PlcReadings>> m_pendingReads;
  std::map<qint64, Pending<PlcWriteResult>> m_pendingWrites;
  std::map<int, qint64> m_requestOfTimer;
  qint64 m_nextId = 1;
  bool m_disposed = false;
};

}  // namespace velmora
