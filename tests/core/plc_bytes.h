#pragma once

#include <QByteArray>
#include <QtEndian>
#include <memory>

// Builders of the little-endian buffers the controller sends, for the parser tests.
namespace plc_bytes {

inline void u8(QByteArray& b, quint8 v) {
  b.append(char(v));
}
inline void u16(QByteArray& b, quint16 v) {
  char raw[2];
  qToLittleEndian(v, raw);
  b.append(raw, 2);
}
inline void u32(QByteArray& b, quint32 v) {
  char raw[4];
  qToLittleEndian(v, raw);
  b.append(raw, 4);
}

// A copy of `bytes` in a heap block of exactly their size, seen through a QByteArray that does
// not own it: a read past the end hits AddressSanitizer's redzone instead of QByteArray's slack.
class Exact {
 public:
  explicit Exact(const QByteArray& bytes) : m_block(new char[bytes.size() ? bytes.size() : 1]) {
    std::copy(bytes.begin(), bytes.end(), m_block.get());
    m_view = QByteArray::fromRawData(m_block.get(), bytes.size());
  }
  const QByteArray& bytes() const { return m_view; }

 private:
  std::unique_ptr<char[]> m_block;
  QByteArray m_view;
};

}  // namespace plc_bytes
