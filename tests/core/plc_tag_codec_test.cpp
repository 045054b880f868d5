#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>

#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

using namespace velmora;

namespace {

// A tag buffer like libplctag's: little-endian, and a set past the end fails (-27) and changes
// nothing.
class FakeBuffer final : public TagBuffer {
 public:
  explicit FakeBuffer(QByteArray bytes) : bytes(std::move(bytes)) {}
  static FakeBuffer ofSize(int size) { return FakeBuffer(QByteArray(size, '\0')); }

  int32_t size() const override { return bytes.size(); }
  uint8_t getUint8() const override { return fits(1) ? uint8_t(bytes[0]) : 0; }
  uint16_t getUint16() const override { return fits(2) ? qFromLittleEndian<quint16>(bytes.constData()) : 0; }
  int32_t getInt32() const override { return fits(4) ? qFromLittleEndian<qint32>(bytes.constData()) : 0; }
  float getFloat32() const override { return fits(4) ? qFromLittleEndian<float>(bytes.constData()) : 0.0f; }
  int32_t setUint8(uint8_t v) override { return put(&v, 1); }
  int32_t setInt16(int16_t v) override { return put(v); }
  int32_t setInt32(int32_t v) override { return put(v); }
  int32_t setFloat32(float v) override { return put(v); }

  QByteArray bytes;

 private:
  bool fits(int n) const { return bytes.size() >= n; }
  template <typename T>
  int32_t put(T v) {
    T le = qToLittleEndian(v);
    return put(&le, sizeof(T));
  }
  int32_t put(const void* data, int n) {
    if (!fits(n)) return -27;
    std::memcpy(bytes.data(), data, n);
    return 0;
  }
};

QByteArray le32(qint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray le16(qint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray leFloat(float v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

}  // namespace

TEST(TagCodec, DecodesBySizeAlone) {
  struct Case {
    const char* what;
    QByteArray bytes;
    std::optional<qint64> asInt;
    std::optional<double> asReal;
  };
  const Case cases[] = {
      {"empty", {}, std::nullopt, std::nullopt},
      {"SINT -1 reads unsigned", QByteArray(1, '\xFF'), 255, 255.0},
      {"INT -2 reads signed", le16(-2), -2, -2.0},
      {"INT 32767", le16(32767), 32767, 32767.0},
      {"INT -32768", le16(-32768), -32768, -32768.0},
      {"3 bytes take the first", QByteArray("\x81\x01\x02", 3), 0x81, 129.0},
      {"DINT -5", le32(-5), -5, std::nullopt},
      {"LINT takes the low 32 bits", le32(7) + le32(1), 7, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeBuffer buffer(c.bytes);
    EXPECT_EQ(readIntSized(buffer), c.asInt) << c.what;
    if (c.asReal || c.bytes.isEmpty()) {
      EXPECT_EQ(readRealSized(buffer), c.asReal) << c.what;
    }
  }
  EXPECT_EQ(readRealSized(FakeBuffer(leFloat(42.5f))), 42.5);
}

TEST(TagCodec, DecodesByTypeName) {
  struct Case {
    QString type;
    QByteArray bytes;
    std::optional<PlcValue> typed;   // a one-shot read
    std::optional<PlcValue> worker;  // the worker's poll
  };
  const Case cases[] = {
      {"REAL", leFloat(-1.25f), PlcValue(-1.25), PlcValue(-1.25)},
      {"REAL", QByteArray(1, '\x07'), PlcValue(7.0), PlcValue(7.0)},  // no float read past the end
      {"BOOL", QByteArray(1, '\x01'), PlcValue(qint64(1)), PlcValue(qint64(1))},
      {"BOOL", QByteArray(1, '\xFF'), PlcValue(qint64(1)), PlcValue(qint64(1))},  // older firmware
      {"BOOL", QByteArray(1, '\0'), PlcValue(qint64(0)), PlcValue(qint64(0))},
      {"SINT", QByteArray(1, '\xFF'), PlcValue(qint64(-1)), PlcValue(qint64(-1))},
      {"SINT", QByteArray(1, '\x7F'), PlcValue(qint64(127)), PlcValue(qint64(127))},
      {"INT", le16(-2), PlcValue(qint64(-2)), PlcValue(qint64(-2))},
      {"DINT", le32(-70000), PlcValue(qint64(-70000)), PlcValue(qint64(-70000))},
      {"LINT", le32(9) + le32(0), std::nullopt, PlcValue(qint64(9))},
      {"STRING", le32(3) + QByteArray("abc"), std::nullopt, PlcValue(qint64(3))},
      {"USINT", QByteArray(1, '\xFF'), std::nullopt, PlcValue(qint64(255))},
      {"", QByteArray(1, '\xFF'), PlcValue(qint64(255)), PlcValue(qint64(255))},  // no type: by size
  };
  for (const Case& c : cases) {
    FakeBuffer buffer(c.bytes);
    EXPECT_EQ(decodeRead(buffer, TagType::fromName(c.type)), c.typed)
        << c.type.toStdString() << " " << c.bytes.toHex().data();
    EXPECT_EQ(decodeForWorker(buffer, TagType::fromName(c.type)), c.worker)
        << c.type.toStdString() << " " << c.bytes.toHex().data();
  }
}

TEST(TagCodec, EncodesWithTheTagsOwnWidth) {
  struct Case {
    int size;
    QString type;
    double value;
    QByteArray expected;
  };
  const Case cases[] = {
      {1, "BOOL", 1.0, QByteArray(1, '\x01')},
      {1, "SINT", -1.0, QByteArray(1, '\xFF')},
      {1, "SINT", 0x1FF, QByteArray(1, '\xFF')},  // the low 8 bits
      {2, "INT", -2.9, le16(-2)},                 // toward zero
      {4, "DINT", 123456.0, le32(123456)},
      {4, "REAL", 2.5, leFloat(2.5f)},
      {2, "REAL", 3.7, le16(3)},  // a REAL name on a 2-byte tag still fits the tag
  };
  for (const Case& c : cases) {
    FakeBuffer buffer = FakeBuffer::ofSize(c.size);
    EXPECT_TRUE(encodeTyped(buffer, TagType::fromName(c.type), c.value)) << c.type.toStdString();
    EXPECT_EQ(buffer.bytes.toHex(), c.expected.toHex()) << c.type.toStdString() << " " << c.value;
  }
  FakeBuffer empty = FakeBuffer::ofSize(0);
  EXPECT_FALSE(encodeIntSized(empty, 1));  // the refused set fails the write
  EXPECT_EQ(truncateToInteger(1e300), std::numeric_limits<qint64>::max());
  EXPECT_EQ(truncateToInteger(std::nan("")), 0);
}

TEST(TagAttributes, GatewayAndStrings) {
  PlcConfig target{"127.0.0.1", 2, 44818};
  EXPECT_EQ(plcGateway(target), "127.0.0.1");
  EXPECT_EQ(*tagAttributes(target, "Pump1.Speed"),
            "protocol=ab_eip&gateway=127.0.0.1&path=1,2&plc=logix&name=Pump1.Speed&elem_count=1");
  EXPECT_EQ(*tagAttributes(target, "Counts[3]", 250),
            "protocol=ab_eip&gateway=127.0.0.1&path=1,2&plc=logix&name=Counts[3]&elem_count=1&auto_sync_read_"
            "ms=250");
  EXPECT_EQ(*tagAttributes(target, "A", 0), *tagAttributes(target, "A"));

  target.port = 2222;
  EXPECT_EQ(plcGateway(target), "127.0.0.1:2222");
  EXPECT_EQ(*listingAttributes(target),
            "protocol=ab_eip&gateway=127.0.0.1:2222&path=1,2&plc=logix&name=@tags");
  EXPECT_EQ(*listingAttributes(target, "Program:MainProgram"),
            "protocol=ab_eip&gateway=127.0.0.1:2222&path=1,2&plc=logix&name=Program:MainProgram.@tags");
  EXPECT_EQ(udtAttributes(target, 291),
            "protocol=ab_eip&gateway=127.0.0.1:2222&path=1,2&plc=logix&name=@udt/291");
}

TEST(TagAttributes, RefusesNamesThatCouldAddAttributes) {
  const PlcConfig target{"127.0.0.1", 0, 44818};
  for (const QString& bad : {QStringLiteral("A&plc=plc5"), QStringLiteral("A=1"), QStringLiteral("A\nB"),
                             QStringLiteral("A\tB"), QStringLiteral("A\x7F"), QString(QChar(0x85))}) {
    EXPECT_FALSE(isSafeTagName(bad)) << bad.toStdString();
    EXPECT_FALSE(tagAttributes(target, bad)) << bad.toStdString();
    EXPECT_FALSE(listingAttributes(target, bad)) << bad.toStdString();
  }
  for (const QString& good :
       {QStringLiteral("Program:Main.Step"), QStringLiteral("M[1,2]"), QStringLiteral("Über_1")})
    EXPECT_TRUE(isSafeTagName(good)) << good.toStdString();
}
