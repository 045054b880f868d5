#include "core/plc/one_shot_ops.h"

#include "core/plc/lib_plctag.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

namespace velmora {

namespace {

// A created tag, destroyed when the operation is over whatever happened.
class ScopedTag {
 public:
  ScopedTag(const LibPlcTag& lib, const std::optional<QByteArray>& attributes, int timeoutMs)
      : m_lib(lib), m_handle(attributes ? lib.create(*attributes, timeoutMs) : -1) {}
  ~ScopedTag() {
    if (m_handle >= 0) m_lib.destroy(m_handle);
  }
  ScopedTag(const ScopedTag&) = delete;
  ScopedTag& operator=(const ScopedTag&) = delete;

  bool valid() const { return m_handle >= 0; }
  int32_t handle() const { return m_handle; }

 private:
  const LibPlcTag& m_lib;
  int32_t m_handle;
};

}  // namespace

std::optional<PlcValue> readOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag) {
  // A read by size alone is quick to answer; a typed one is given a little longer.
  const int readTimeoutMs = tag.type.isEmpty() ? plc_timeout::kRead : plc_timeout::kReadTyped;
  const ScopedTag handle(lib, tagAttributes(target, tag.name), plc_timeout::kCreate);
  if (!handle.valid() || lib.read(handle.handle(), readTimeoutMs) != 0) return std::nullopt;
  return decodeRead(HandleBuffer(lib, handle.handle()), tag.type);
}

QList<std::optional<PlcValue>> readEachOnce(const LibPlcTag& lib, const PlcConfig& target,
                                            const QList<PlcTagRef>& tags) {
  QList<std::optional<PlcValue>> values;
  values.reserve(tags.size());
  for (const PlcTagRef& tag : tags)
    values.append(tag.name.isEmpty() ? std::nullopt : readOnce(lib, target, tag));
  return values;
}

bool writeOnce(const LibPlcTag& lib, const PlcConfig& target, const PlcTagRef& tag, const PlcValue& value) {
  const ScopedTag handle(lib, tagAttributes(target, tag.name), plc_timeout::kCreate);
  if (!handle.valid()) return false;
  HandleBuffer buffer(lib, handle.handle());
  // An integer goes in with the tag's own width: a 32-bit set on a BOOL, SINT or INT would be
  // refused and the unchanged buffer written.
  const bool encoded = tag.type == DataType::real
                           ? buffer.setFloat32(static_cast<float>(plcValueToDouble(value))) == 0
                           : encodeIntSized(buffer, plcValueToInteger(value));
  return encoded && lib.write(handle.handle(), plc_timeout::kWrite) == 0;
}

QFuture<PlcOutcome<std::optional<PlcValue>>> isoRead(const PlcConfig& target, const PlcTagRef& tag) {
  return runWithLibrary([target, tag](const LibPlcTag& lib) { return readOnce(lib, target, tag); });
}

QFuture<PlcOutcome<QList<std::optional<PlcValue>>>> isoReadEach(const PlcConfig& target,
                                                                const QList<PlcTagRef>& tags) {
  return runWithLibrary([target, tags](const LibPlcTag& lib) { return readEachOnce(lib, target, tags); });
}

QFuture<PlcOutcome<bool>> isoWrite(const PlcConfig& target, const PlcTagRef& tag, const PlcValue& value) {
  return runWithLibrary(
      [target, tag, value](const LibPlcTag& lib) { return writeOnce(lib, target, tag, value); });
}

}  // namespace velmora
