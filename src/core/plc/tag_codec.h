#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

#include "core/plc/plc_value.h"

namespace velmora {

class LibPlcTag;

// The buffer of one tag as the library shows it: its size and the getters and setters at byte
// offset 0. Setters return the library's status (0 when done); a getter's status is status()
// right after it.
class TagBuffer {
 public:
  virtual ~TagBuffer() = default;
  virtual int32_t size() const = 0;
  virtual int32_t status() const = 0;
  virtual uint8_t getUint8() const = 0;
  virtual uint16_t getUint16() const = 0;
  virtual int32_t getInt32() const = 0;
  virtual int64_t getInt64() const = 0;
  virtual float getFloat32() const = 0;
  virtual double getFloat64() const = 0;
  virtual int32_t setUint8(uint8_t value) = 0;
  virtual int32_t setInt16(int16_t value) = 0;
  virtual int32_t setInt32(int32_t value) = 0;
  virtual int32_t setInt64(int64_t value) = 0;
  virtual int32_t setFloat32(float value) = 0;
  virtual int32_t setFloat64(double value) = 0;
};

// The buffer of a libplctag handle.
class HandleBuffer final : public TagBuffer {
 public:
  HandleBuffer(const LibPlcTag& lib, int32_t handle) : m_lib(lib), m_handle(handle) {}
  int32_t size() const override;
  int32_t status() const override;
  uint8_t getUint8() const override;
  uint16_t getUint16() const override;
  int32_t getInt32() const override;
  int64_t getInt64() const override;
  float getFloat32() const override;
  double getFloat64() const override;
  int32_t setUint8(uint8_t value) override;
  int32_t setInt16(int16_t value) override;
  int32_t setInt32(int32_t value) override;
  int32_t setInt64(int64_t value) override;
  int32_t setFloat32(float value) override;
  int32_t setFloat64(double value) override;

 private:
  const LibPlcTag& m_lib;
  int32_t m_handle;
};

// The bytes a value of the type takes in the controller: 1, 2, 4 or 8.
int32_t dataTypeSize(DataType type);

// The value a tag holds, or why it cannot be read as a number of its type.
using Decoded = std::variant<PlcValue, QString>;

// The tag's data as a number of its type, decoded only when the data has that type's size: a
// DINT needs 4 bytes, so an INT tag read as a DINT is refused ("the tag holds 2 bytes; a DINT
// needs 4") instead of showing libplctag's out-of-bounds filler or half of a LINT. Without a type,
// or with a type the program does not know (DWORD, a listing's own name), an integer by the size:
// 1 byte unsigned (an older controller's true BOOL, 0xFF, is 255), 2, 4 or 8 bytes signed; any
// other size is a structure or a string. A BOOL is 1 when its byte is not 0. Every getter's status
// is checked.
Decoded decodeValue(const TagBuffer& buffer, const TagType& type);

// Puts the value into the buffer after the value rule of WriteValue, the same way: a type of the
// program's own needs the tag's data to have its size (a LINT is not written into a DINT), and
// the value must be within that type's range; without one an integer goes in with the width the
// tag's size gives (1, 2, 4 or 8 bytes). A tag of any other size (a structure or a string) is
// refused. Gives why the value was not put in, or none when it was.
std::optional<QString> encodeValue(TagBuffer& buffer, const TagType& type, const PlcValue& value);

}  // namespace velmora
