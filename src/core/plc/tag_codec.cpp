#include "core/plc/tag_codec.h"

#include "core/plc/lib_plctag.h"
#include "core/plc/write_value.h"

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
int64_t HandleBuffer::getInt64() const {
  return m_lib.getInt64(m_handle, 0);
}
float HandleBuffer::getFloat32() const {
  return m_lib.getFloat32(m_handle, 0);
}
double HandleBuffer::getFloat64() const {
  return m_lib.getFloat64(m_handle, 0);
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
int32_t HandleBuffer::setInt64(int64_t value) {
  return m_lib.setInt64(m_handle, 0, value);
}
int32_t HandleBuffer::setFloat32(float value) {
  return m_lib.setFloat32(m_handle, 0, value);
}
int32_t HandleBuffer::setFloat64(double value) {
  return m_lib.setFloat64(m_handle, 0, value);
}

namespace {

constexpr int32_t kLongSize = 8;

qint64 signed16(uint16_t raw) {
  return raw >= 32768 ? qint64(raw) - 65536 : qint64(raw);
}
qint64 signed8(uint8_t raw) {
  return raw >= 128 ? qint64(raw) - 256 : qint64(raw);
}

// The integer type a tag of this many bytes holds.
std::optional<DataType> integerTypeOfSize(int32_t size) {
  switch (size) {
    case 1:
      return DataType::shortInt;
    case 2:
      return DataType::integer;
    case 4:
      return DataType::doubleInt;
    case kLongSize:
      return DataType::longInt;
    default:
      return std::nullopt;
  }
}

bool isRealType(const TagType& type) {
  return type == DataType::real || type == DataType::longReal;
}

QString setFailed(int32_t status) {
  return QStringLiteral("the library refused the value (status %1)").arg(status);
}

}  // namespace

std::optional<qint64> readIntSized(const TagBuffer& buffer) {
  const int32_t size = buffer.size();
  if (size <= 0) return std::nullopt;
  if (size == kLongSize) return buffer.getInt64();
  if (size >= 4) return buffer.getInt32();
  if (size == 2) return signed16(buffer.getUint16());
  return buffer.getUint8();
}

std::optional<double> readRealSized(const TagBuffer& buffer) {
  const int32_t size = buffer.size();
  if (size <= 0) return std::nullopt;
  if (size == kLongSize) return buffer.getFloat64();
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
    case DataType::longReal:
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
    case DataType::longInt:
      if (buffer.size() != kLongSize) return std::nullopt;
      return qint64(buffer.getInt64());
  }
  return std::nullopt;
}

std::optional<PlcValue> decodeForWorker(const TagBuffer& buffer, const TagType& type) {
  const int32_t size = buffer.size();
  if (size < 1) return std::nullopt;
  if (isRealType(type)) return size >= 4 ? *readRealSized(buffer) : double(buffer.getUint8());
  if (type == DataType::boolean) return qint64(buffer.getUint8() != 0 ? 1 : 0);
  if (size == kLongSize) return qint64(buffer.getInt64());
  if (size >= 4) return qint64(buffer.getInt32());
  if (size == 2) return signed16(buffer.getUint16());
  const uint8_t raw = buffer.getUint8();
  return type == DataType::shortInt ? signed8(raw) : qint64(raw);
}

std::optional<QString> encodeValue(TagBuffer& buffer, const TagType& type, const PlcValue& value) {
  const int32_t size = buffer.size();
  const std::optional<DataType> sized = integerTypeOfSize(size);
  if (!sized)
    return QStringLiteral("the tag holds %1 bytes (a structure or a string), not one number").arg(size);
  if (isRealType(type)) {
    if (size < 4)
      return QStringLiteral("a %1 needs a tag of 4 or 8 bytes, this one holds %2").arg(type.name()).arg(size);
    // The tag's own width decides: a REAL value fits an LREAL tag, an LREAL one a REAL tag
    // when it is within a REAL's range.
    const DataType real = size == kLongSize ? DataType::longReal : DataType::real;
    const WriteValue::Result checked = WriteValue::fromNumber(value, real);
    if (!checked) return checked.refusal;
    const double number = plcValueToDouble(*checked.value);
    const int32_t status =
        size == kLongSize ? buffer.setFloat64(number) : buffer.setFloat32(static_cast<float>(number));
    return status == 0 ? std::nullopt : std::optional(setFailed(status));
  }
  // An integer: within the declared type's range (BOOL 0 or 1 included), then within the tag's.
  if (const std::optional<DataType> declared = type.known()) {
    if (const WriteValue::Result checked = WriteValue::fromNumber(value, *declared); !checked)
      return checked.refusal;
  }
  const WriteValue::Result checked = WriteValue::fromNumber(value, *sized);
  if (!checked) return checked.refusal;
  const qint64 integer = std::get<qint64>(*checked.value);
  int32_t status = 0;
  switch (size) {
    case 1:
      status = buffer.setUint8(static_cast<uint8_t>(integer));
      break;
    case 2:
      status = buffer.setInt16(static_cast<int16_t>(integer));
      break;
    case 4:
      status = buffer.setInt32(static_cast<int32_t>(integer));
      break;
    default:
      status = buffer.setInt64(integer);
      break;
  }
  return status == 0 ? std::nullopt : std::optional(setFailed(status));
}

}  // namespace velmora
