#pragma once

#include <QByteArray>
#include <QtEndian>

namespace velmora::le {

// Whether `width` bytes starting at `at` lie inside the buffer; safe against huge offsets.
inline bool fits(const QByteArray& bytes, qint64 at, qint64 width) {
  return at >= 0 && width >= 0 && at <= qint64(bytes.size()) - width;
}

// Little-endian fields of a received buffer. Callers check `fits` first.
inline quint8 u8(const QByteArray& bytes, qint64 at) {
  Q_ASSERT(fits(bytes, at, 1));
  return quint8(bytes.at(at));
}
inline quint16 u16(const QByteArray& bytes, qint64 at) {
  Q_ASSERT(fits(bytes, at, 2));
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}
inline quint32 u32(const QByteArray& bytes, qint64 at) {
  Q_ASSERT(fits(bytes, at, 4));
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}

}  // namespace velmora::le
