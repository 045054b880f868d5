#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QLibrary;

namespace velmora {

// The run-time binding to the libplctag C library. The library is never linked at build time:
// users install it themselves, and tests load the simulated controller in its place.
//
// Every function is resolved once when the binding is made; the calls are thread-safe (libplctag
// is), so one binding serves the one-shot operations and the workers at the same time.
class LibPlcTag {
  Q_DECLARE_TR_FUNCTIONS(LibPlcTag)
 public:
  struct Loaded {
    std::shared_ptr<const LibPlcTag> lib;  // null when loading failed
    QString error;                         // why, naming the file; empty on success
  };

  // Opens the library file (a path or a name the system's loader finds) and resolves every
  // function the program uses.
  static Loaded load(const QString& fileName);
  // The program's binding, made on first use and then reused. The file is $VELMORA_PLCTAG_LIB when
  // set, else the platform's names (on Linux libplctag.so, then libplctag.so.2.N from the newest
  // minor version down). A failed attempt is not kept: the next call tries again.
  static Loaded shared();
  static QStringList candidateFileNames();

  ~LibPlcTag();
  LibPlcTag(const LibPlcTag&) = delete;
  LibPlcTag& operator=(const LibPlcTag&) = delete;

  QString fileName() const { return m_fileName; }
  // "major.minor.patch" from the library itself; none for a library without the version query.
  std::optional<QString> version() const;

  int32_t create(const QByteArray& attributes, int32_t timeoutMs) const {
    return m_create(attributes.constData(), timeoutMs);
  }
  int32_t destroy(int32_t tag) const { return m_destroy(tag); }
  int32_t read(int32_t tag, int32_t timeoutMs) const { return m_read(tag, timeoutMs); }
  int32_t write(int32_t tag, int32_t timeoutMs) const { return m_write(tag, timeoutMs); }
  int32_t abort(int32_t tag) const { return m_abort(tag); }
  int32_t status(int32_t tag) const { return m_status(tag); }
  int32_t getSize(int32_t tag) const { return m_getSize(tag); }
  int32_t getInt32(int32_t tag, int32_t offset) const { return m_getInt32(tag, offset); }
  int32_t setInt32(int32_t tag, int32_t offset, int32_t value) const {
    return m_setInt32(tag, offset, value);
  }
  float getFloat32(int32_t tag, int32_t offset) const { return m_getFloat32(tag, offset); }
  int32_t setFloat32(int32_t tag, int32_t offset, float value) const {
    return m_setFloat32(tag, offset, value);
  }
  int64_t getInt64(int32_t tag, int32_t offset) const { return m_getInt64(tag, offset); }
  int32_t setInt64(int32_t tag, int32_t offset, int64_t value) const {
    return m_setInt64(tag, offset, value);
  }
  double getFloat64(int32_t tag, int32_t offset) const { return m_getFloat64(tag, offset); }
  int32_t setFloat64(int32_t tag, int32_t offset, double value) const {
    return m_setFloat64(tag, offset, value);
  }
  uint8_t getUint8(int32_t tag, int32_t offset) const { return m_getUint8(tag, offset); }
  uint16_t getUint16(int32_t tag, int32_t offset) const { return m_getUint16(tag, offset); }
  uint32_t getUint32(int32_t tag, int32_t offset) const { return m_getUint32(tag, offset); }
  int32_t setUint8(int32_t tag, int32_t offset, uint8_t value) const {
    return m_setUint8(tag, offset, value);
  }
  int32_t setInt16(int32_t tag, int32_t offset, int16_t value) const {
    return m_setInt16(tag, offset, value);
  }
  // The library's name of a status ("PLCTAG_ERR_NOT_FOUND").
  QString decodeError(int32_t status) const;

 private:
  LibPlcTag() = default;

  std::unique_ptr<QLibrary> m_library;
  QString m_fileName;

  int32_t (*m_create)(const char*, int32_t) = nullptr;
  int32_t (*m_destroy)(int32_t) = nullptr;
  int32_t (*m_read)(int32_t, int32_t) = nullptr;
  int32_t (*m_write)(int32_t, int32_t) = nullptr;
  int32_t (*m_abort)(int32_t) = nullptr;
  int32_t (*m_status)(int32_t) = nullptr;
  int32_t (*m_getSize)(int32_t) = nullptr;
  int32_t (*m_getInt32)(int32_t, int32_t) = nullptr;
  int32_t (*m_setInt32)(int32_t, int32_t, int32_t) = nullptr;
  float (*m_getFloat32)(int32_t, int32_t) = nullptr;
  int32_t (*m_setFloat32)(int32_t, int32_t, float) = nullptr;
  uint8_t (*m_getUint8)(int32_t, int32_t) = nullptr;
  uint16_t (*m_getUint16)(int32_t, int32_t) = nullptr;
  uint32_t (*m_getUint32)(int32_t, int32_t) = nullptr;
  int32_t (*m_setUint8)(int32_t, int32_t, uint8_t) = nullptr;
  int32_t (*m_setInt16)(int32_t, int32_t, int16_t) = nullptr;
  int64_t (*m_getInt64)(int32_t, int32_t) = nullptr;
  int32_t (*m_setInt64)(int32_t, int32_t, int64_t) = nullptr;
  double (*m_getFloat64)(int32_t, int32_t) = nullptr;
  int32_t (*m_setFloat64)(int32_t, int32_t, double) = nullptr;
  const char* (*m_decodeError)(int32_t) = nullptr;
  int (*m_getIntAttribute)(int32_t, const char*, int) = nullptr;  // optional
};

}  // namespace velmora
