/*
 * Reads and writes tags with handles that live for a single operation. The blocking bodies turn
 * names into attribute strings, create handles, transfer and decode or encode the values, then
 * destroy the handles. Failures are reported in the result, which separates requests refused here
 * from statuses given by the library. The iso functions run the same bodies on the pool through
 * runWithLibrary().
 */
#include "core/plc/one_shot_ops.h"

#include "core/plc/handle_batch.h"
#include "core/plc/lib_plctag.h"
#include "core/plc/plc_status.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

namespace velmora {

namespace {

// A created tag, destroyed when the operation is over whatever happened.
class ScopedTag {
 public:
  // Without attributes the library is not called; the handle is -1 and m_refused is set, which
  // keeps this case apart from a negative status returned by create().
  ScopedTag(const LibPlcTag& lib, const std::optional<QByteArray>& attributes, int timeoutMs)
      : m_lib(lib), m_handle(attributes ? lib.create(*attributes, timeoutMs) : -1), m_refused(!attributes) {}
  ~ScopedTag() {
    if (m_handle >= 0) m_lib.destroy(m_handle);
  }
  // A copy would destroy the same handle twice.
  ScopedTag(const ScopedTag&) = delete;
  ScopedTag& operator=(const ScopedTag&) = delete;

  bool valid() const { return m_handle >= 0; }
  bool refused() const { return m_refused; }
  int32_t handle() const { return m_handle; }

 private:
  const LibPlcTag& m_lib;
  int32_t m_handle;
  bool m_refused;
};

}  // namespace

PlcReading readOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag) {
  // first() is valid because readEachOnce() returns one reading per tag, even for a refused one.
  return readEachOnce(lib, target, {tag}).first();
}

QList<PlcReading> readEachOnce(const LibPlcTag& lib, const PlcConfig& target, const QList<PlcTagRef>& tags) {
  // Sized up front so that results can be stored by the tag's own index, which keeps the caller's
  // order when some tags are skipped.
  QList<PlcReading> readings(tags.size());
  // The tags that can be asked for, with their attribute strings.
  QList<qsizetype> asked;
  QList<QByteArray> attributes;
  bool typed = false;
  for (qsizetype i = 0; i < tags.size(); ++i) {
    const QString& name = tags[i].name;
    if (name.isEmpty()) {
      readings[i] = {std::nullopt, QStringLiteral("no tag name"), true, PlcFault::tag};
    } else if (const auto attribute = tagAttributes(target, name)) {
      asked.append(i);
      attributes.append(*attribute);
      // One typed tag is enough to give the whole batch the longer read timeout.
      typed = typed || !tags[i].type.isEmpty();
    } else {
      readings[i] = {std::nullopt, tagNameProblem(name).value_or(QString()), true, PlcFault::tag};
    }
  }
  // Created together, read together, destroyed together: one round trip for many tags. A read by
  // size alone is quick to answer; a typed one is given a little longer.
  const QList<int32_t> handles = createTogether(lib, attributes, plc_timeout::kCreate);
  // Only valid handles are read, so statuses is shorter than handles when a creation failed. With
  // handles {5, -19, 7}, created is {5, 7} and the statuses belong to the first and third tag.
  QList<int32_t> created;
  for (const int32_t handle : handles)
    if (handle >= 0) created.append(handle);
  const QList<int32_t> statuses =
      readTogether(lib, created, typed ? plc_timeout::kReadTyped : plc_timeout::kRead);
  qsizetype nextRead = 0;
  for (qsizetype j = 0; j < asked.size(); ++j) {
    PlcReading& reading = readings[asked[j]];
    const int32_t handle = handles[j];
    // The negative handle is itself the status. Skipping the rest also leaves nextRead where it
    // is, so the next valid handle still meets its own status.
    if (handle < 0) {
      reading.failure = plcStatusReason(lib, handle);
      reading.fault = plcStatusFault(handle);
      continue;
    }
    if (const int32_t status = statuses[nextRead++]; status != plc_status::kOk) {
      reading.failure = plcStatusReason(lib, status);
      reading.fault = plcStatusFault(status);
    } else {
      // Must come before destroy(), as the value is fetched through the handle. A decoding failure
      // counts as a refusal by the tag, not as a link fault.
      const Decoded decoded = decodeValue(HandleBuffer(lib, handle), tags[asked[j]].type);
      if (const auto* value = std::get_if<PlcValue>(&decoded))
        reading.value = *value;
      else
        reading = {std::nullopt, std::get<QString>(decoded), true, PlcFault::tag};
    }
    // Reached after failed reads and failed decoding as well, so no created handle outlives its
    // turn in this loop.
    lib.destroy(handle);
  }
  return readings;
}

PlcWriteResult writeOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag,
                         const PlcValue& value) {
  // Destroys the handle on each of the returns below.
  const ScopedTag handle(lib, tagAttributes(target, tag.name), plc_timeout::kCreate);
  if (handle.refused()) return {false, tagNameProblem(tag.name).value_or(QString()), true, PlcFault::tag};
  if (!handle.valid())
    return {false, plcStatusReason(lib, handle.handle()), false, plcStatusFault(handle.handle())};
  HandleBuffer buffer(lib, handle.handle());
  // Encoding fills the handle's buffer before the write sends it. A value that does not fit
  // returns here, before lib.write() is called.
  if (const std::optional<QString> refusal = encodeValue(buffer, tag.type, value))
    return {false, *refusal, true, PlcFault::tag};
  if (const int32_t status = lib.write(handle.handle(), plc_timeout::kWrite); status != plc_status::kOk)
    return {false, plcStatusReason(lib, status), false, plcStatusFault(status)};
  return {true, {}};
}

QFuture<PlcOutcome<PlcReading>> isoRead(const PlcConfig& target, const PlcTagRef& tag) {
  // The lambda captures copies, since it runs on a pool thread, possibly after the caller's
  // arguments are gone. The same holds for the two functions below.
  return runWithLibrary([target, tag](const LibPlcTag& lib) { return readOnce(lib, target, tag); });
}

QFuture<PlcOutcome<QList<PlcReading>>> isoReadEach(const PlcConfig& target, const QList<PlcTagRef>& tags) {
  return runWithLibrary([target, tags](const LibPlcTag& lib) { return readEachOnce(lib, target, tags); });
}

QFuture<PlcOutcome<PlcWriteResult>> isoWrite(const PlcConfig& target, const PlcTagRef& tag,
                                             const PlcValue& value) {
  return runWithLibrary(
      [target, tag, value](const LibPlcTag& lib) { return writeOnce(lib, target, tag, value); });
}

}  // namespace velmora
