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
  int64_t getInt64() const override { return fits(8) ? qFromLittleEndian<qint64>(bytes.constData()) : 0; }
  float getFloat32() const override { return fits(4) ? qFromLittleEndian<float>(bytes.constData()) : 0.0f; }
  double getFloat64() const override { return fits(8) ? qFromLittleEndian<double>(bytes.constData()) : 0.0; }
  int32_t setUint8(uint8_t v) override { return put(&v, 1); }
  int32_t setInt16(int16_t v) override { return put(v); }
  int32_t setInt32(int32_t v) override { return put(v); }
  int32_t setInt64(int64_t v) override { return put(v); }
  int32_t setFloat32(float v) override { return put(v); }
  int32_t setFloat64(double v) override { return put(v); }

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
QByteArray le64(qint64 v) {
  QByteArray b(8, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray leDouble(double v) {
  QByteArray b(8, '\0');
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
      {"8 bytes are a 64-bit integer", le32(7) + le32(1), 0x100000007LL, std::nullopt},
      {"5 bytes the first 32 bits", le32(-3) + QByteArray(1, '\0'), -3, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeBuffer buffer(c.bytes);
    EXPECT_EQ(readIntSized(buffer), c.asInt) << c.what;
    if (c.asReal || c.bytes.isEmpty()) {
      EXPECT_EQ(readRealSized(buffer), c.asReal) << c.what;
    }
  }
  EXPECT_EQ(readRealSized(FakeBuffer(leFloat(42.5f))), 42.5);
  EXPECT_EQ(readRealSized(FakeBuffer(leDouble(0.1))), 0.1);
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
      {"LINT", le64(-9000000000LL), PlcValue(qint64(-9000000000LL)), PlcValue(qint64(-9000000000LL))},
      {"LINT", le32(9), std::nullopt, PlcValue(qint64(9))},  // a LINT needs its 8 bytes
      {"LREAL", leDouble(1e300), PlcValue(1e300), PlcValue(1e300)},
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

TEST(TagCodec, EncodesWithTheTagsOwnWidthOrSaysWhyNot) {
  struct Case {
    int size;
    QString type;
    PlcValue value;
    QByteArray expected;  // empty: refused, the buffer unchanged
    const char* reason = "";
  };
  const Case cases[] = {
      {1, "BOOL", 1.0, QByteArray(1, '\x01')},
      {4, "BOOL", qint64(1), le32(1)},  // a BOOL element bound to a DINT
      {1, "BOOL", qint64(2), {}, "outside the range of a BOOL"},
      {1, "SINT", -1.0, QByteArray(1, '\xFF')},
      {1, "SINT", qint64(200), {}, "200 is outside the range of a SINT (-128 … 127)"},
      {2, "INT", qint64(-2), le16(-2)},
      {2, "INT", -2.9, {}, "not a whole number"},
      {2, "DINT", qint64(70000), {}, "70000 is outside the range of an INT"},  // wider than the tag
      {4, "DINT", qint64(123456), le32(123456)},
      {8, "LINT", qint64(-9000000000LL), le64(-9000000000LL)},
      {8, "", qint64(7), le64(7)},  // all 8 bytes, the upper half too
      {4, "", qint64(2147483648LL), {}, "outside the range of a DINT"},
      {4, "REAL", 2.5, leFloat(2.5f)},
      {4, "REAL", 1e39, {}, "outside the range of a REAL"},
      {8, "REAL", 0.1, leDouble(0.1)},  // a REAL element bound to an LREAL
      {8, "LREAL", 1e300, leDouble(1e300)},
      {2, "REAL", 3.0, {}, "a REAL needs a tag of 4 or 8 bytes"},
      {88, "", qint64(5), {}, "holds 88 bytes (a structure or a string)"},
      {0, "DINT", qint64(5), {}, "holds 0 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString() + " size " + std::to_string(c.size));
    FakeBuffer buffer = FakeBuffer::ofSize(c.size);
    const std::optional<QString> refusal = encodeValue(buffer, TagType::fromName(c.type), c.value);
    if (c.expected.isEmpty()) {
      ASSERT_TRUE(refusal);
      EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.reason))) << refusal->toStdString();
      EXPECT_EQ(buffer.bytes, QByteArray(c.size, '\0'));
    } else {
      EXPECT_FALSE(refusal) << refusal.value_or(QString()).toStdString();
      EXPECT_EQ(buffer.bytes.toHex(), c.expected.toHex());
    }
  }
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
