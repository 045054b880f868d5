#include "core/plc/tag_codec.h"

#include "core/plc/lib_plctag.h"

namespace velmora {

int32_t HandleBuffer::size() const {
  return m_lib.getSize(m_handle);
}
uint8_t HandleBuffer::getUint8() const {
  return m_lib.getUint8(m_handle, 0);
}
uint16_t HandleBuffer::getUint16() const {
  return m_lib.getUint16(m_handle, 0);
}
int32_t HandleBuffer::getInt32() const {
  return m_lib.getInt32(m_handle, 0);
}
float HandleBuffer::getFloat32() const {
  return m_lib.getFloat32(m_handle, 0);
}
int32_t HandleBuffer::setUint8(uint8_t value) {
  return m_lib.setUint8(m_handle, 0, value);
}
int32_t HandleBuffer::setInt16(int16_t value) {
  return m_lib.setInt16(m_handle, 0, value);
}
int32_t HandleBuffer::setInt32(int32_t value) {
  return m_lib.setInt32(m_handle, 0, value);
}
int32_t HandleBuffer::setFloat32(float value) {
  return m_lib.setFloat32(m_handle, 0, value);
}

namespace {

qint64 signed16(uint16_t raw) {
  return raw >= 32768 ? qint64(raw) - 65536 : qint64(raw);
}
qint64 signed8(uint8_t raw) {
  return raw >= 128 ? qint64(raw) - 256 : qint64(raw);
}

}  // namespace

std::optional<qint64> readIntSized(const TagBuffer& buffer) {
  const int32_t size = buffer.size();
  if (size <= 0) return std::nullopt;
  if (size >= 4) return buffer.getInt32();
  if (size == 2) return signed16(buffer.getUint16());
  return buffer.getUint8();
}

std::optional<double> readRealSized(const TagBuffer& buffer) {
  const int32_t size = buffer.size();
  if (size <= 0) return std::nullopt;
  if (size >= 4) return buffer.getFloat32();
  if (size == 2) return double(signed16(buffer.getUint16()));
  return buffer.getUint8();
}

std::optional<PlcValue> decodeRead(const TagBuffer& buffer, const TagType& type) {
  if (type.isEmpty()) {
    if (const auto value = readIntSized(buffer)) return *value;
    return std::nullopt;
  }
  if (!type.known()) return std::nullopt;
  switch (*type.known()) {
    case DataType::real:
      if (const auto value = readRealSized(buffer)) return *value;
      return std::nullopt;
    case DataType::boolean:
      return qint64(buffer.getUint8() != 0 ? 1 : 0);
    case DataType::shortInt:
      return signed8(buffer.getUint8());
    case DataType::integer:
      return signed16(buffer.getUint16());
    case DataType::doubleInt:
      return qint64(buffer.getInt32());
  }
  return std::nullopt;
}

std::optional<PlcValue> decodeForWorker(const TagBuffer& buffer, const TagType& type) {
  const int32_t size = buffer.size();
  if (size < 1) return std::nullopt;
  if (type == DataType::real) return size >= 4 ? double(buffer.getFloat32()) : double(buffer.getUint8());
  if (type == DataType::boolean) return qint64(buffer.getUint8() != 0 ? 1 : 0);
  if (size >= 4) return qint64(buffer.getInt32());
  if (size == 2) return signed16(buffer.getUint16());
  const uint8_t raw = buffer.getUint8();
  return type == DataType::shortInt ? signed8(raw) : qint64(raw);
}

bool encodeIntSized(TagBuffer& buffer, qint64 value) {
  const int32_t size = buffer.size();
  // The controller keeps the low bits of a value too wide for the tag, as a cast does.
  if (size >= 4) return buffer.setInt32(static_cast<int32_t>(value)) == 0;
  if (size == 2) return buffer.setInt16(static_cast<int16_t>(value)) == 0;
  return buffer.setUint8(static_cast<uint8_t>(value & 0xFF)) == 0;
}

bool encodeTyped(TagBuffer& buffer, const TagType& type, double value) {
  if (type == DataType::real && buffer.size() >= 4) return buffer.setFloat32(static_cast<float>(value)) == 0;
  return encodeIntSized(buffer, truncateToInteger(value));
}

}  // namespace velmora
