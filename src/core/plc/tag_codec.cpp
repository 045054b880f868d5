/*
 * Turns the raw bytes of a tag into a number and back. Both directions first let codecType()
 * settle one type from the buffer's size and the declared type, or give the reason for a refusal,
 * and only then touch the data. Decoding widens to a 64-bit integer or a double and checks the
 * status after the getter; encoding checks the value against the type before it narrows it.
 * Failures come back as translated text, not as exceptions.
 */
#include "core/plc/tag_codec.h"

#include <QCoreApplication>

#include "core/plc/lib_plctag.h"
#include "core/plc/write_value.h"

namespace velmora {

// These methods pass the handle on to the library, with byte offset 0 for the data. The object
// holds a reference and a number and releases neither, so the library and the handle must stay
// valid as long as it is used.
int32_t HandleBuffer::size() const {
  return m_lib.getSize(m_handle);
}
int32_t HandleBuffer::status() const {
  return m_lib.status(m_handle);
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

// Two's complement by hand: 32767 stays as it is, 32768 becomes -32768 and 65535 becomes -1.
qint64 signed16(uint16_t raw) {
  return raw >= 32768 ? qint64(raw) - 65536 : qint64(raw);
}
// The same for one byte: 127 stays, 200 becomes -56 and 255 becomes -1.
qint64 signed8(uint8_t raw) {
  return raw >= 128 ? qint64(raw) - 256 : qint64(raw);
}

// The integer type a tag of this many bytes holds when its type is not known.
std::optional<DataType> integerTypeOfSize(int32_t size) {
  switch (size) {
    case 1:
      return DataType::shortInt;
    case 2:
      return DataType::integer;
    case 4:
      return DataType::doubleInt;
    case 8:
      return DataType::longInt;
    default:
      return std::nullopt;
  }
}

// "the tag holds 2 bytes; a DINT needs 4"
QString sizeMismatch(int32_t size, DataType type) {
  const bool vowel = type == DataType::integer || type == DataType::longReal;  // "an INT", "an LREAL"
  // Two whole sentences instead of an inserted article, so that a translation can word each one
  // freely.
  return (vowel ? QCoreApplication::translate("velmora::TagCodec", "the tag holds %1 bytes; an %2 needs %3")
                : QCoreApplication::translate("velmora::TagCodec", "the tag holds %1 bytes; a %2 needs %3"))
      .arg(size)
      .arg(enumName(type))
      .arg(dataTypeSize(type));
}

QString notOneNumber(int32_t size) {
  return QCoreApplication::translate("velmora::TagCodec",
                                     "the tag holds %1 bytes (a structure or a string), not one number")
      .arg(size);
}

// The type the data is read and written as: the program's own type when it fits the size, else
// the integer type of the size when no type of the program's own is given; or why neither.
std::variant<DataType, QString> codecType(int32_t size, const TagType& type) {
  // A known type never falls back to the size: a DINT on a 2-byte tag is refused here, although 2
  // bytes without a type would pass as an INT.
  if (const std::optional<DataType> known = type.known()) {
    if (size != dataTypeSize(*known)) return sizeMismatch(size, *known);
    return *known;
  }
  // Only 1, 2, 4 and 8 bytes get through, which encodeValue() relies on when it picks a setter by
  // size.
  if (const std::optional<DataType> sized = integerTypeOfSize(size)) return *sized;
  return notOneNumber(size);
}

QString notTaken(int32_t status) {
  return QCoreApplication::translate("velmora::TagCodec", "the library did not take the value (status %1)")
      .arg(status);
}

}  // namespace

int32_t dataTypeSize(DataType type) {
  switch (type) {
    case DataType::boolean:
    case DataType::shortInt:
      return 1;
    case DataType::integer:
      return 2;
    case DataType::doubleInt:
    case DataType::real:
      return 4;
    case DataType::longInt:
    case DataType::longReal:
      return 8;
  }
  // Reached only by a value outside the enumerators listed above.
  return 0;
}

Decoded decodeValue(const TagBuffer& buffer, const TagType& type) {
  const int32_t size = buffer.size();
  const auto chosen = codecType(size, type);
  if (const auto* reason = std::get_if<QString>(&chosen)) return *reason;
  const DataType as = std::get<DataType>(chosen);
  // Without a type a single byte reads unsigned: it is most often a BOOL.
  const bool sizedByte = !type.known() && size == 1;
  PlcValue value;
  switch (as) {
    case DataType::boolean:
      // A BOOL is an integer in PlcValue too, and any byte other than 0 becomes 1, so 0xFF and
      // 0x01 read alike.
      value = qint64(buffer.getUint8() != 0 ? 1 : 0);
      break;
    case DataType::shortInt: {
      const uint8_t raw = buffer.getUint8();
      value = sizedByte ? qint64(raw) : signed8(raw);
      break;
    }
    case DataType::integer:
      value = signed16(buffer.getUint16());
      break;
    case DataType::doubleInt:
      value = qint64(buffer.getInt32());
      break;
    case DataType::longInt:
      value = qint64(buffer.getInt64());
      break;
    case DataType::real:
      // Widening is exact but shows the float's own rounding: a stored 0.1 comes out as about
      // 0.100000001.
      value = double(buffer.getFloat32());
      break;
    case DataType::longReal:
      value = buffer.getFloat64();
      break;
  }
  // The getter's own status: an automatic read that started since (pending) does not touch the
  // value it gave.
  if (const int32_t status = buffer.status(); status != 0 && status != 1)
    return QCoreApplication::translate("velmora::TagCodec",
                                       "the library could not give the value (status %1)")
        .arg(status);
  return value;
}

// Fills the tag's buffer and does no more; sending it to the controller is a separate step for the
// caller. A refusal by type, size or value returns before any setter runs, so the buffer keeps its
// old data.
std::optional<QString> encodeValue(TagBuffer& buffer, const TagType& type, const PlcValue& value) {
  const int32_t size = buffer.size();
  const auto chosen = codecType(size, type);
  if (const auto* reason = std::get_if<QString>(&chosen)) return *reason;
  const DataType as = std::get<DataType>(chosen);
  // Must come before the casts below, which would cut an oversized integer silently: 300 cast to
  // one byte would be 44.
  const WriteValue::Result checked = WriteValue::fromNumber(value, as);
  if (!checked) return checked.refusal;
  int32_t status = 0;
  if (as == DataType::real || as == DataType::longReal) {
    // Counts on fromNumber() giving a double for the two floating types and a qint64 for the rest;
    // std::get throws on the other alternative.
    const double number = std::get<double>(*checked.value);
    status =
        as == DataType::longReal ? buffer.setFloat64(number) : buffer.setFloat32(static_cast<float>(number));
  } else {
    const qint64 integer = std::get<qint64>(*checked.value);
    // The width alone picks the setter, since BOOL and SINT share one byte.
    switch (size) {
      case 1:
        // The cast keeps the bit pattern: -1 goes in as 0xFF, which signed8() turns back into -1
        // when the tag is read as a SINT.
        status = buffer.setUint8(static_cast<uint8_t>(integer));
        break;
      case 2:
        status = buffer.setInt16(static_cast<int16_t>(integer));
        break;
      case 4:
        status = buffer.setInt32(static_cast<int32_t>(integer));
        break;
      // This is the 8-byte case, the one size left after codecType().
      default:
        status = buffer.setInt64(integer);
        break;
    }
  }
  // Stricter than decodeValue(): only status 0 counts as done here, while a read also accepts 1.
  return status == 0 ? std::nullopt : std::optional(notTaken(status));
}

}  // namespace velmora
