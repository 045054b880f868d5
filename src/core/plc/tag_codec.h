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
  virtual float getFloat32() const = 0;
  virtual int32_t setUint8(uint8_t value) = 0;
  virtual int32_t setInt16(int16_t value) = 0;
  virtual int32_t setInt32(int32_t value) = 0;
  virtual int32_t setFloat32(float value) = 0;
};

// The buffer of a libplctag handle.
class HandleBuffer final : public TagBuffer {
 public:
  HandleBuffer(const LibPlcTag& lib, int32_t handle) : m_lib(lib), m_handle(handle) {}
  int32_t size() const override;
  uint8_t getUint8() const override;
  uint16_t getUint16() const override;
  int32_t getInt32() const override;
  float getFloat32() const override;
  int32_t setUint8(uint8_t value) override;
  int32_t setInt16(int16_t value) override;
  int32_t setInt32(int32_t value) override;
  int32_t setFloat32(float value) override;

 private:
  const LibPlcTag& m_lib;
  int32_t m_handle;
};

// An integer by the size alone: 4 bytes or more a signed 32-bit value, 2 bytes signed 16-bit, 1 or
// 3 bytes the first byte unsigned; none for an empty buffer.
std::optional<qint64> readIntSized(const TagBuffer& buffer);
// A real by the size alone: 4 bytes or more a 32-bit float, 2 bytes signed 16-bit, 1 or 3 bytes
// the first byte.
std::optional<double> readRealSized(const TagBuffer& buffer);
// A one-shot read's decoding: without a type an integer by the size (readIntSized), a REAL a real
// by the size (readRealSized), the other DataTypes by their type alone; another type gives none.
std::optional<PlcValue> decodeRead(const TagBuffer& buffer, const TagType& type);
// The worker's decoding: by size and type; any other type reads as an integer.
std::optional<PlcValue> decodeForWorker(const TagBuffer& buffer, const TagType& type);

// Writes an integer with the tag's own width: 4 bytes or more 32-bit, 2 bytes 16-bit, else the
// low 8 bits. False when the library refused the set.
bool encodeIntSized(TagBuffer& buffer, qint64 value);
// The worker's typed write: a REAL of 4 bytes or more as a float, everything else as an integer
// (truncated toward zero) with the tag's width.
bool encodeTyped(TagBuffer& buffer, const TagType& type, double value);

}  // namespace velmora
