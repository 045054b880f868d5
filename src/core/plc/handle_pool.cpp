#include "core/plc/handle_pool.h"

#include <QDeadlineTimer>
#include <QThread>

#include "core/plc/lib_plctag.h"
#include "core/plc/plc_status.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

namespace velmora {

namespace {

// How long a busy handle is left alone before it is asked again.
constexpr int kBusyPauseMs = 2;

}  // namespace

HandlePool::HandlePool(std::shared_ptr<const LibPlcTag> lib, const PlcConfig& target, int autoSyncMs)
    : m_lib(std::move(lib)), m_target(target), m_autoSyncMs(autoSyncMs) {}

HandlePool::~HandlePool() {
  destroyAll();
}

std::variant<int32_t, QString> HandlePool::handle(const PlcTagRef& tag) {
  const QString k = key(tag);
  if (const auto it = m_handles.constFind(k); it != m_handles.constEnd()) return *it;
  const auto attributes = tagAttributes(m_target, tag.name, m_autoSyncMs);
  if (!attributes) return tagNameProblem(tag.name).value_or(QString());
  const int32_t created = m_lib->create(*attributes, plc_timeout::kWorkerCreate);
  if (created < 0) return plcStatusReason(*m_lib, created);  // tried again on the next poll
  m_handles.insert(k, created);
  return created;
}

int32_t HandlePool::readWaiting(int32_t handle, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (true) {
    const int32_t status = m_lib->read(handle, int(qMax<qint64>(1, deadline.remainingTime())));
    if (status != plc_status::kBusy || deadline.hasExpired()) return status;
    QThread::msleep(kBusyPauseMs);
  }
}

void HandlePool::drop(const QString& key) {
  if (const auto it = m_handles.constFind(key); it != m_handles.constEnd()) m_lib->destroy(*it);
  m_handles.remove(key);
  m_primed.remove(key);
  m_failures.remove(key);
  m_lastGood.remove(key);
}

void HandlePool::countFailure(const QString& key) {
  if (++m_failures[key] >= kFailuresBeforeDrop) drop(key);
}

PlcReadings HandlePool::readMany(const QList<PlcTagRef>& tags) {
  PlcReadings readings;
  for (const PlcTagRef& ref : tags) {
    if (QThread::currentThread()->isInterruptionRequested()) break;  // the worker is being stopped
    if (ref.name.isEmpty()) continue;
    const auto h = handle(ref);
    if (const auto* reason = std::get_if<QString>(&h)) {
      readings.failures.insert(ref.name, *reason);
      continue;
    }
    const int32_t handle = std::get<int32_t>(h);
    const QString k = key(ref);
    int32_t status;
    if (m_autoSyncMs < 1 || !m_primed.contains(k)) {
      status = readWaiting(handle, plc_timeout::kWorkerRead);
      if (status == plc_status::kOk) m_primed.insert(k);
    } else {
      status = m_lib->status(handle);  // the library's own refresh keeps the buffer current
      if (status == plc_status::kPending) {
        // A refresh in flight is no failure: the tag keeps the value of the last one.
        if (const auto it = m_lastGood.constFind(k); it != m_lastGood.constEnd()) {
          readings.values.insert(ref.name, *it);
          continue;
        }
      }
    }
    if (status != plc_status::kOk) {
      readings.failures.insert(ref.name, plcStatusReason(*m_lib, status));
      if (status != plc_status::kPending && status != plc_status::kBusy) countFailure(k);
      continue;
    }
    m_failures.remove(k);
    const Decoded decoded = decodeValue(HandleBuffer(*m_lib, handle), ref.type);
    if (const auto* value = std::get_if<PlcValue>(&decoded)) {
      readings.values.insert(ref.name, *value);
      readings.failures.remove(ref.name);
      m_lastGood.insert(k, *value);
    } else {
      readings.values.remove(ref.name);
      readings.failures.insert(ref.name, std::get<QString>(decoded));
    }
  }
  return readings;
}

PlcWriteResult HandlePool::write(const PlcTagRef& tag, const PlcValue& value) {
  const auto h = handle(tag);
  if (const auto* reason = std::get_if<QString>(&h))
    return {false, *reason, tagNameProblem(tag.name).has_value()};
  const int32_t handle = std::get<int32_t>(h);
  const QString k = key(tag);
  if (!m_primed.contains(k)) {
    if (const int32_t status = readWaiting(handle, plc_timeout::kWorkerRead); status != plc_status::kOk) {
      drop(k);
      return {false, plcStatusReason(*m_lib, status)};
    }
    m_primed.insert(k);
  }
  // A refresh in flight makes the handle busy; it also fills the buffer when it ends, so the
  // value is put in again before each try.
  HandleBuffer buffer(*m_lib, handle);
  const QDeadlineTimer deadline(plc_timeout::kWorkerWrite);
  int32_t status;
  while (true) {
    if (const std::optional<QString> refusal = encodeValue(buffer, tag.type, value))
      return {false, *refusal, true};
    status = m_lib->write(handle, int(qMax<qint64>(1, deadline.remainingTime())));
    if (status != plc_status::kBusy || deadline.hasExpired()) break;
    QThread::msleep(kBusyPauseMs);
  }
  if (status != plc_status::kOk) {
    drop(k);
    return {false, plcStatusReason(*m_lib, status)};
  }
  // Fetch the written value at once instead of waiting for the next automatic refresh.
  if (m_autoSyncMs > 0 && readWaiting(handle, plc_timeout::kWorkerRefresh) == plc_status::kOk) {
    const Decoded now = decodeValue(buffer, tag.type);
    if (const auto* fresh = std::get_if<PlcValue>(&now)) m_lastGood.insert(k, *fresh);
  }
  return {true, {}};
}

void HandlePool::destroyAll() {
  for (const int32_t h : std::as_const(m_handles)) m_lib->destroy(h);
  m_handles.clear();
  m_primed.clear();
  m_failures.clear();
  m_lastGood.clear();
}

void HandlePool::handleRead(qint64 id, const QList<PlcTagRef>& tags) {
  Q_EMIT readDone(id, readMany(tags));
}

void HandlePool::handleWrite(qint64 id, const PlcTagRef& tag, const PlcValue& value) {
  Q_EMIT writeDone(id, write(tag, value));
}

void HandlePool::handleClose() {
  destroyAll();
  thread()->quit();
}

}  // namespace velmora
