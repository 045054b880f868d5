#include "core/plc/one_shot_ops.h"

#include "core/plc/lib_plctag.h"
#include "core/plc/plc_status.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

namespace velmora {

namespace {

// A created tag, destroyed when the operation is over whatever happened.
class ScopedTag {
 public:
  ScopedTag(const LibPlcTag& lib, const std::optional<QByteArray>& attributes, int timeoutMs)
      : m_lib(lib), m_handle(attributes ? lib.create(*attributes, timeoutMs) : -1), m_refused(!attributes) {}
  ~ScopedTag() {
    if (m_handle >= 0) m_lib.destroy(m_handle);
  }
  ScopedTag(const ScopedTag&) = delete;
  ScopedTag& operator=(const ScopedTag&) = delete;

  bool valid() const { return m_handle >= 0; }
  int32_t handle() const { return m_handle; }
  // The name cannot be a tag's: nothing was asked.
  bool refused() const { return m_refused; }
  // Why there is no handle.
  QString failure(const QString& name) const {
    return m_refused ? tagNameProblem(name).value_or(QString()) : plcStatusReason(m_lib, m_handle);
  }

 private:
  const LibPlcTag& m_lib;
  int32_t m_handle;
  bool m_refused;
};

}  // namespace

PlcReading readOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag) {
  // A read by size alone is quick to answer; a typed one is given a little longer.
  const int readTimeoutMs = tag.type.isEmpty() ? plc_timeout::kRead : plc_timeout::kReadTyped;
  const ScopedTag handle(lib, tagAttributes(target, tag.name), plc_timeout::kCreate);
  if (!handle.valid()) return {std::nullopt, handle.failure(tag.name), handle.refused()};
  if (const int32_t status = lib.read(handle.handle(), readTimeoutMs); status != plc_status::kOk)
    return {std::nullopt, plcStatusReason(lib, status)};
  const Decoded decoded = decodeValue(HandleBuffer(lib, handle.handle()), tag.type);
  if (const auto* value = std::get_if<PlcValue>(&decoded)) return {*value, {}};
  return {std::nullopt, std::get<QString>(decoded), true};
}

QList<PlcReading> readEachOnce(const LibPlcTag& lib, const PlcConfig& target, const QList<PlcTagRef>& tags) {
  QList<PlcReading> readings;
  readings.reserve(tags.size());
  for (const PlcTagRef& tag : tags)
    readings.append(tag.name.isEmpty() ? PlcReading{std::nullopt, QStringLiteral("no tag name"), true}
                                       : readOnce(lib, target, tag));
  return readings;
}

PlcWriteResult writeOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag,
                         const PlcValue& value) {
  const ScopedTag handle(lib, tagAttributes(target, tag.name), plc_timeout::kCreate);
  if (!handle.valid()) return {false, handle.failure(tag.name), handle.refused()};
  HandleBuffer buffer(lib, handle.handle());
  if (const std::optional<QString> refusal = encodeValue(buffer, tag.type, value))
    return {false, *refusal, true};
  if (const int32_t status = lib.write(handle.handle(), plc_timeout::kWrite); status != plc_status::kOk)
    return {false, plcStatusReason(lib, status)};
  return {true, {}};
}

QFuture<PlcOutcome<PlcReading>> isoRead(const PlcConfig& target, const PlcTagRef& tag) {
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
