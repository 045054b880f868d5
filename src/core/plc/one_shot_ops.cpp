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

std::optional<PlcValue> readOnce(const LibPlcTag& lib, const OneShotRequest& request) {
  const ScopedTag tag(lib, tagAttributes(request.target, request.tag), plc_timeout::kCreate);
  if (!tag.valid() || lib.read(tag.handle(), plc_timeout::kRead) != 0) return std::nullopt;
  const HandleBuffer buffer(lib, tag.handle());
  if (request.asReal) {
    if (const auto value = readRealSized(buffer)) return *value;
  } else if (const auto value = readIntSized(buffer)) {
    return *value;
  }
  return std::nullopt;
}

PlcValues readManyIntOnce(const LibPlcTag& lib, const PlcConfig& target, const QStringList& tags) {
  PlcValues values;
  for (const QString& name : tags) {
    if (name.isEmpty()) continue;
    const ScopedTag tag(lib, tagAttributes(target, name), plc_timeout::kCreate);
    if (!tag.valid() || lib.read(tag.handle(), plc_timeout::kRead) != 0) continue;
    if (const auto value = readIntSized(HandleBuffer(lib, tag.handle()))) values.insert(name, *value);
  }
  return values;
}

std::optional<PlcValue> readTypedOnce(const LibPlcTag& lib, const PlcConfig& target, const QString& name,
                                      const TagType& type) {
  const ScopedTag tag(lib, tagAttributes(target, name), plc_timeout::kCreate);
  if (!tag.valid() || lib.read(tag.handle(), plc_timeout::kReadTyped) != 0) return std::nullopt;
  return decodeByTypeName(HandleBuffer(lib, tag.handle()), type);
}

bool writeOnce(const LibPlcTag& lib, const OneShotRequest& request) {
  const ScopedTag tag(lib, tagAttributes(request.target, request.tag), plc_timeout::kCreate);
  if (!tag.valid()) return false;
  HandleBuffer buffer(lib, tag.handle());
  // An integer goes in with the tag's own width: a 32-bit set on a BOOL, SINT or INT would be
  // refused and the unchanged buffer written.
  const bool encoded = request.asReal
                           ? buffer.setFloat32(static_cast<float>(plcValueToDouble(request.value))) == 0
                           : encodeIntSized(buffer, std::holds_alternative<qint64>(request.value)
                                                        ? std::get<qint64>(request.value)
                                                        : truncateToInteger(std::get<double>(request.value)));
  return encoded && lib.write(tag.handle(), plc_timeout::kWrite) == 0;
}

QFuture<PlcOutcome<std::optional<PlcValue>>> isoRead(const OneShotRequest& request) {
  return runWithLibrary([request](const LibPlcTag& lib) { return readOnce(lib, request); });
}

QFuture<PlcOutcome<PlcValues>> isoReadManyInt(const PlcConfig& target, const QStringList& tags) {
  return runWithLibrary([target, tags](const LibPlcTag& lib) { return readManyIntOnce(lib, target, tags); });
}

QFuture<PlcOutcome<std::optional<PlcValue>>> isoReadTyped(const PlcConfig& target, const QString& tag,
                                                          const TagType& type) {
  return runWithLibrary(
      [target, tag, type](const LibPlcTag& lib) { return readTypedOnce(lib, target, tag, type); });
}

QFuture<PlcOutcome<bool>> isoWrite(const OneShotRequest& request) {
  return runWithLibrary([request](const LibPlcTag& lib) { return writeOnce(lib, request); });
}

}  // namespace velmora
