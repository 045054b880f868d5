#include "core/plc/handle_pool.h"

#include <QThread>

#include "core/plc/lib_plctag.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

namespace velmora {

HandlePool::HandlePool(std::shared_ptr<const LibPlcTag> lib, const PlcConfig& target, int autoSyncMs)
    : m_lib(std::move(lib)), m_target(target), m_autoSyncMs(autoSyncMs) {}

HandlePool::~HandlePool() {
  destroyAll();
}

std::optional<int32_t> HandlePool::handle(const PlcTagRef& tag) {
  const QString k = key(tag);
  if (const auto it = m_handles.constFind(k); it != m_handles.constEnd()) return *it;
  const auto attributes = tagAttributes(m_target, tag.name, m_autoSyncMs);
  if (!attributes) return std::nullopt;
  const int32_t created = m_lib->create(*attributes, plc_timeout::kWorkerCreate);
  if (created < 0) return std::nullopt;  // tried again on the next poll
  m_handles.insert(k, created);
  return created;
}

void HandlePool::drop(const QString& key) {
  if (const auto it = m_handles.constFind(key); it != m_handles.constEnd()) m_lib->destroy(*it);
  m_handles.remove(key);
  m_primed.remove(key);
  m_failures.remove(key);
}

void HandlePool::countFailure(const QString& key) {
  if (++m_failures[key] >= kFailuresBeforeDrop) drop(key);
}

PlcValues HandlePool::readMany(const QList<PlcTagRef>& tags) {
  PlcValues values;
  for (const PlcTagRef& ref : tags) {
    if (QThread::currentThread()->isInterruptionRequested()) break;  // the worker is being stopped
    if (ref.name.isEmpty()) continue;
    const auto h = handle(ref);
    if (!h) continue;
    const QString k = key(ref);
    bool ok;
    if (m_autoSyncMs < 1 || !m_primed.contains(k)) {
      ok = m_lib->read(*h, plc_timeout::kWorkerRead) == 0;
      if (ok) m_primed.insert(k);
    } else {
      ok = m_lib->status(*h) == 0;  // the library's own refresh keeps the buffer current
    }
    if (!ok) {
      countFailure(k);
      continue;
    }
    m_failures.remove(k);
    if (const auto value = decodeForWorker(HandleBuffer(*m_lib, *h), ref.type))
      values.insert(ref.name, *value);
  }
  return values;
}

bool HandlePool::write(const PlcTagRef& tag, double value) {
  const auto h = handle(tag);
  if (!h) return false;
  const QString k = key(tag);
  if (!m_primed.contains(k)) {
    if (m_lib->read(*h, plc_timeout::kWorkerRead) != 0) {
      drop(k);
      return false;
    }
    m_primed.insert(k);
  }
  HandleBuffer buffer(*m_lib, *h);
  if (!encodeTyped(buffer, tag.type, value)) return false;
  if (m_lib->write(*h, plc_timeout::kWorkerWrite) != 0) {
    drop(k);
    return false;
  }
  // Fetch the written value at once instead of waiting for the next automatic refresh.
  if (m_autoSyncMs > 0) m_lib->read(*h, plc_timeout::kWorkerRefresh);
  return true;
}

void HandlePool::destroyAll() {
  for (const int32_t h : std::as_const(m_handles)) m_lib->destroy(h);
  m_handles.clear();
  m_primed.clear();
  m_failures.clear();
}

void HandlePool::handleRead(qint64 id, const QList<PlcTagRef>& tags) {
  Q_EMIT readDone(id, readMany(tags));
}

void HandlePool::handleWrite(qint64 id, const PlcTagRef& tag, double value) {
  Q_EMIT writeDone(id, write(tag, value));
}

void HandlePool::handleClose() {
  destroyAll();
  thread()->quit();
}

}  // namespace velmora
