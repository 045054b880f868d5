#include "core/plc/handle_batch.h"

#include <QDeadlineTimer>
#include <QThread>

#include "core/plc/lib_plctag.h"
#include "core/plc/plc_status.h"

namespace velmora {

namespace {

// How often a handle still in flight is asked again: well below one round trip to a controller.
constexpr unsigned long kPollPauseUs = 100;

// Waits until no status is pending any more, asking the library handle by handle; whatever is
// still pending at the deadline (or when the thread is asked to stop) is aborted.
void awaitPending(const LibPlcTag& lib, const QList<int32_t>& handles, QList<int32_t>& statuses,
                  const QDeadlineTimer& deadline) {
  QThread* thread = QThread::currentThread();
  for (qsizetype i = 0; i < handles.size(); ++i) {
    while (statuses[i] == plc_status::kPending) {
      statuses[i] = lib.status(handles[i]);
      if (statuses[i] != plc_status::kPending) break;
      if (deadline.hasExpired() || thread->isInterruptionRequested()) {
        lib.abort(handles[i]);
        statuses[i] = plc_status::kTimeout;
        break;
      }
      QThread::usleep(kPollPauseUs);
    }
  }
}

}  // namespace

QList<int32_t> createTogether(const LibPlcTag& lib, const QList<QByteArray>& attributes, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QList<int32_t> handles;
  QList<int32_t> statuses;
  handles.reserve(attributes.size());
  statuses.reserve(attributes.size());
  for (const QByteArray& attribute : attributes) {
    const int32_t created = lib.create(attribute, 0);
    handles.append(created);
    statuses.append(created < 0 ? created : plc_status::kPending);
  }
  awaitPending(lib, handles, statuses, deadline);
  for (qsizetype i = 0; i < handles.size(); ++i) {
    if (statuses[i] == plc_status::kOk) continue;
    if (handles[i] >= 0) lib.destroy(handles[i]);
    handles[i] = statuses[i];
  }
  return handles;
}

QList<int32_t> readTogether(const LibPlcTag& lib, const QList<int32_t>& handles, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QList<int32_t> statuses;
  statuses.reserve(handles.size());
  for (const int32_t handle : handles) {
    const int32_t started = lib.read(handle, 0);
    statuses.append(started == plc_status::kBusy ? plc_status::kPending : started);
  }
  awaitPending(lib, handles, statuses, deadline);
  return statuses;
}

}  // namespace velmora
