#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "core/plc/plc_value.h"

namespace velmora {

class LibPlcTag;

// The buffer of one tag as the library shows it: its size and the getters and setters at byte
// offset 0. Setters return the library's status (0 when done).
class TagBuffer {
 public:
  virtual ~TagBuffer() = default;
  virtual int32_t size() const = 0;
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

// An integer by the size alone: 8 bytes a signed 64-bit value, 4 bytes or more otherwise a signed
// 32-bit value, 2 bytes signed 16-bit, 1 or 3 bytes the first byte unsigned (so an older
// controller's true BOOL, 0xFF, still counts as true); none for an empty buffer.
std::optional<qint64> readIntSized(const TagBuffer& buffer);
// A real by the size alone: 8 bytes a 64-bit float, 4 bytes or more otherwise a 32-bit float,
// 2 bytes signed 16-bit, 1 or 3 bytes the first byte.
std::optional<double> readRealSized(const TagBuffer& buffer);
// A one-shot read's decoding: without a type an integer by the size (readIntSized), a REAL or
// LREAL a real by the size (readRealSized), the other DataTypes by their type (a LINT needs its 8
// bytes); another type gives none.
std::optional<PlcValue> decodeRead(const TagBuffer& buffer, const TagType& type);
// The worker's decoding: by size and type; any other type reads as an integer.
std::optional<PlcValue> decodeForWorker(const TagBuffer& buffer, const TagType& type);

// Puts the value into the buffer with the tag's own width, after the value rule of WriteValue:
// first for the given type, then for the integer type the tag's size holds (a DINT value is
// refused by a 2-byte tag). A REAL or LREAL goes in as a 32-bit float into 4 bytes or a 64-bit
// float into 8; an integer as 1, 2, 4 or 8 bytes. A tag of any other size (a structure or a
// string) is refused. Gives why the value was not put in, or none when it was.
std::optional<QString> encodeValue(TagBuffer& buffer, const TagType& type, const PlcValue& value);

}  // namespace velmora
