#include "core/plc/handle_pool.h"

#include <QDeadlineTimer>
#include <QThread>

#include "core/plc/handle_batch.h"
#include "core/plc/lib_plctag.h"
#include "core/plc/plc_status.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

namespace velmora {

namespace {

// How often a refresh after a write is asked whether it has ended: well below one round trip.
constexpr unsigned long kRefreshPollUs = 100;

}  // namespace

HandlePool::HandlePool(std::shared_ptr<const LibPlcTag> lib, const PlcConfig& target, int autoSyncMs)
    : m_lib(std::move(lib)), m_target(target), m_autoSyncMs(autoSyncMs) {}

HandlePool::~HandlePool() {
  destroyAll();
}

void HandlePool::open(QList<Entry>& entries, PlcReadings& failures) {
  QList<qsizetype> missing;
  QList<QByteArray> attributes;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    entry.handle = m_handles.value(entry.key, -1);
    if (entry.handle >= 0) continue;
    const auto attribute = tagAttributes(m_target, entry.tag.name, m_autoSyncMs);
    if (!attribute) {
      failures.setFailure(entry.tag, tagNameProblem(entry.tag.name).value_or(QString()), PlcFault::tag);
      continue;
    }
    missing.append(i);
    attributes.append(*attribute);
  }
  if (missing.isEmpty()) return;
  const QList<int32_t> created = createTogether(*m_lib, attributes, plc_timeout::kWorkerCreate);
  for (qsizetype j = 0; j < missing.size(); ++j) {
    Entry& entry = entries[missing[j]];
    if (created[j] >= 0) {
      entry.handle = created[j];
      m_handles.insert(entry.key, entry.handle);
    } else {  // tried again on the next poll
      failures.setFailure(entry.tag, plcStatusReason(*m_lib, created[j]), plcStatusFault(created[j]));
    }
  }
}

void HandlePool::drop(const QString& key) {
  if (const auto it = m_handles.constFind(key); it != m_handles.constEnd()) m_lib->destroy(*it);
  if (const auto it = m_writeHandles.constFind(key); it != m_writeHandles.constEnd()) m_lib->destroy(*it);
  m_handles.remove(key);
  m_writeHandles.remove(key);
  m_primedWrites.remove(key);
  m_primed.remove(key);
  m_failures.remove(key);
  m_lastGood.remove(key);
}

void HandlePool::countFailure(const QString& key) {
  if (++m_failures[key] >= kFailuresBeforeDrop) drop(key);
}

PlcReadings HandlePool::readMany(const QList<PlcTagRef>& tags) {
  PlcReadings readings;
  // Each tag once, in order; a name asked for with two types is read both ways, each reading
  // decoded by its own type.
  QList<Entry> entries;
  entries.reserve(tags.size());
  QSet<QString> keys;
  for (const PlcTagRef& ref : tags) {
    if (ref.name.isEmpty()) continue;
    Entry entry{ref, key(ref)};
    if (keys.contains(entry.key)) continue;
    keys.insert(entry.key);
    entries.append(std::move(entry));
  }
  open(entries, readings);
  // The reads start together and are waited for together: the library sends them in one packet.
  // A handle the library refreshes by itself is read only until it is primed; after that its
  // status tells whether its buffer is current.
  QList<int32_t> toRead;
  for (Entry& entry : entries) {
    entry.read = entry.handle >= 0 && (m_autoSyncMs < 1 || !m_primed.contains(entry.key));
    if (entry.read) toRead.append(entry.handle);
  }
  const QList<int32_t> readStatuses = readTogether(*m_lib, toRead, plc_timeout::kWorkerRead);
  qsizetype nextRead = 0;
  for (const Entry& entry : std::as_const(entries)) {
    if (entry.handle < 0) continue;  // its failure is noted
    const PlcTagRef& tag = entry.tag;
    int32_t status;
    if (entry.read) {
      status = readStatuses[nextRead++];
      if (status == plc_status::kOk) m_primed.insert(entry.key);
    } else {
      status = m_lib->status(entry.handle);  // the library's own refresh keeps the buffer current
      if (status == plc_status::kPending) {
        // A refresh in flight is no failure: the tag keeps the value of the last one.
        if (const auto last = m_lastGood.constFind(entry.key); last != m_lastGood.constEnd()) {
          readings.setValue(tag, *last);
          continue;
        }
      }
    }
    if (status != plc_status::kOk) {
      readings.setFailure(tag, plcStatusReason(*m_lib, status), plcStatusFault(status));
      if (status != plc_status::kPending && status != plc_status::kBusy) countFailure(entry.key);
      continue;
    }
    if (!m_failures.isEmpty()) m_failures.remove(entry.key);
    const Decoded decoded = decodeValue(HandleBuffer(*m_lib, entry.handle), entry.tag.type);
    if (const auto* value = std::get_if<PlcValue>(&decoded)) {
      readings.setValue(tag, *value);
      if (m_autoSyncMs > 0) m_lastGood.insert(entry.key, *value);  // kept while a refresh is in flight
    } else {
      readings.setFailure(tag, std::get<QString>(decoded), PlcFault::tag);
    }
  }
  return readings;
}

int32_t HandlePool::writeHandle(const PlcTagRef& tag, const QString& k, PlcWriteResult& failed) {
  if (m_autoSyncMs < 1) {
    PlcReadings failures;
    QList<Entry> entries{{tag, k}};
    open(entries, failures);
    const PlcReading reading = failures.reading(tag);
    failed = {false, reading.failure, tagNameProblem(tag.name).has_value(), reading.fault};
    return entries.first().handle;
  }
  if (const auto it = m_writeHandles.constFind(k); it != m_writeHandles.constEnd()) return *it;
  // The library's own refresh fills a handle's buffer whenever a read ends, also between the value
  // being put in and the write starting; a write through such a handle could send the old value.
  // Writes therefore go through a handle of their own that nothing refreshes.
  const auto attribute = tagAttributes(m_target, tag.name, 0);
  if (!attribute) {
    failed = {false, tagNameProblem(tag.name).value_or(QString()), true, PlcFault::tag};
    return -1;
  }
  const int32_t created = createTogether(*m_lib, {*attribute}, plc_timeout::kWorkerCreate).first();
  if (created < 0) {
    failed = {false, plcStatusReason(*m_lib, created), false, plcStatusFault(created)};
    return -1;
  }
  m_writeHandles.insert(k, created);
  return created;
}

PlcWriteResult HandlePool::write(const PlcTagRef& tag, const PlcValue& value) {
  const QString k = key(tag);
  PlcWriteResult failed;
  const int32_t handle = writeHandle(tag, k, failed);
  if (handle < 0) return failed;
  const bool primed = m_autoSyncMs < 1 ? m_primed.contains(k) : m_primedWrites.contains(k);
  if (!primed) {
    if (const int32_t status = readTogether(*m_lib, {handle}, plc_timeout::kWorkerRead).first();
        status != plc_status::kOk) {
      drop(k);
      return {false, plcStatusReason(*m_lib, status), false, plcStatusFault(status)};
    }
    (m_autoSyncMs < 1 ? m_primed : m_primedWrites).insert(k);
  }
  HandleBuffer buffer(*m_lib, handle);
  if (const std::optional<QString> refusal = encodeValue(buffer, tag.type, value))
    return {false, *refusal, true, PlcFault::tag};
  if (const int32_t status = m_lib->write(handle, plc_timeout::kWorkerWrite); status != plc_status::kOk) {
    drop(k);
    return {false, plcStatusReason(*m_lib, status), false, plcStatusFault(status)};
  }
  if (m_autoSyncMs > 0) refreshAfterWrite(tag, k);
  return {true, {}};
}

void HandlePool::refreshAfterWrite(const PlcTagRef& tag, const QString& k) {
  // Fetch the written value at once instead of waiting for the next automatic refresh.
  const int32_t handle = m_handles.value(k, -1);
  if (handle < 0 || !m_primed.contains(k)) return;
  const QDeadlineTimer deadline(plc_timeout::kWorkerRefresh);
  const auto settled = [&](int32_t status) {
    while ((status == plc_status::kPending || status == plc_status::kBusy) && !deadline.hasExpired()) {
      QThread::usleep(kRefreshPollUs);
      status = m_lib->status(handle);
    }
    return status;
  };
  int32_t status = m_lib->read(handle, 0);
  if (status == plc_status::kBusy) {
    // The library's refresh in flight may have left before the write landed. The read after it
    // left after: ours, or the library's next one (which then makes ours busy).
    settled(status);
    status = m_lib->read(handle, 0);
  }
  if (settled(status) != plc_status::kOk) return;
  const Decoded now = decodeValue(HandleBuffer(*m_lib, handle), tag.type);
  if (const auto* fresh = std::get_if<PlcValue>(&now)) m_lastGood.insert(k, *fresh);
}

void HandlePool::destroyAll() {
  for (const int32_t h : std::as_const(m_handles)) m_lib->destroy(h);
  for (const int32_t h : std::as_const(m_writeHandles)) m_lib->destroy(h);
  m_handles.clear();
  m_writeHandles.clear();
  m_primedWrites.clear();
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
