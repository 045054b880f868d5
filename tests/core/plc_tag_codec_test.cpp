/*
 * Checks both directions between raw tag bytes and values, and the attribute strings that tags are
 * opened with. An in-memory tag buffer takes the place of a real tag, so table rows can pair a
 * type name and exact bytes with either a value or part of a refusal text. Decoding rows build the
 * buffer from little-endian helpers; encoding rows start from zeroed bytes and look at what was
 * written. The attribute tests need no buffer: they compare whole strings, then check that
 * unsuitable names yield a problem text and no string.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/plc/tag_attributes.h"
#include "core/plc/tag_codec.h"

using namespace velmora;

namespace {

// A tag buffer like libplctag's: little-endian, and a set past the end fails (-27) and changes
// nothing.
class FakeBuffer final : public TagBuffer {
 public:
  // Inside the initializer the inner `bytes` is the parameter, which hides the member of the same
  // name; the outer one is the member.
  explicit FakeBuffer(QByteArray bytes) : bytes(std::move(bytes)) {}
  static FakeBuffer ofSize(int size) { return FakeBuffer(QByteArray(size, '\0')); }

  int32_t size() const override { return bytes.size(); }
  int32_t status() const override { return getterStatus; }
  // A get past the end gives 0 and leaves getterStatus alone, so a decoder that skipped the size
  // check would take the 0 for a real value with a good status. The cast matters too: where char
  // is signed, byte 0xFF would otherwise be -1 rather than 255.
  uint8_t getUint8() const override { return fits(1) ? uint8_t(bytes[0]) : 0; }
  uint16_t getUint16() const override { return fits(2) ? qFromLittleEndian<quint16>(bytes.constData()) : 0; }
  int32_t getInt32() const override { return fits(4) ? qFromLittleEndian<qint32>(bytes.constData()) : 0; }
  int64_t getInt64() const override { return fits(8) ? qFromLittleEndian<qint64>(bytes.constData()) : 0; }
  float getFloat32() const override { return fits(4) ? qFromLittleEndian<float>(bytes.constData()) : 0.0f; }
  double getFloat64() const override { return fits(8) ? qFromLittleEndian<double>(bytes.constData()) : 0.0; }
  // Two arguments pick the raw overload of put; a single byte has no order to convert. The wider
  // setters pass one argument and so go through the template, which converts first.
  int32_t setUint8(uint8_t v) override { return put(&v, 1); }
  int32_t setInt16(int16_t v) override { return put(v); }
  int32_t setInt32(int32_t v) override { return put(v); }
  int32_t setInt64(int64_t v) override { return put(v); }
  int32_t setFloat32(float v) override { return put(v); }
  int32_t setFloat64(double v) override { return put(v); }

  QByteArray bytes;
  int32_t getterStatus = 0;  // what plc_tag_status says after a get

 private:
  bool fits(int n) const { return bytes.size() >= n; }
  template <typename T>
  int32_t put(T v) {
    T le = qToLittleEndian(v);
    return put(&le, sizeof(T));
  }
  int32_t put(const void* data, int n) {
    // The size is checked before any byte is copied, so a failed set leaves no partial write. The
    // encoding test relies on this when it expects a refused buffer to be all zeros still.
    if (!fits(n)) return -27;
    std::memcpy(bytes.data(), data, n);
    return 0;
  }
};

// Writes the low byte first whatever the host's byte order: le32(-5) is FB FF FF FF. Joining two
// results gives an eight-byte integer with the low word first, so le32(7) + le32(1) reads as 1 *
// 2^32 + 7 = 0x100000007.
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

TEST(TagCodec, DecodesOnlyDataOfItsTypesSize) {
  // A row without a value expects a refusal, and `reason` must then occur somewhere in its text.
  struct Case {
    QString type;
    QByteArray bytes;
    std::optional<PlcValue> value;
    const char* reason = "";  // a part of the refusal when there is no value
  };
  // These two fix the number's type in the table: i passes a qint64 and r a double, so a row
  // states whether a whole number or a real is expected.
  const auto i = [](qint64 v) { return std::optional<PlcValue>(v); };
  const auto r = [](double v) { return std::optional<PlcValue>(v); };
  const Case cases[] = {
      // Without a type (or with one of the controller's own names) an integer by the size.
      {"", {}, {}, "the tag holds 0 bytes (a structure or a string), not one number"},
      {"", QByteArray(1, '\xFF'), i(255)},  // a lone byte is most often an older firmware's true BOOL
      {"", le16(-2), i(-2)},
      {"", QByteArray("\x81\x01\x02", 3), {}, "holds 3 bytes"},
      {"", le32(-5), i(-5)},
      {"", le32(7) + le32(1), i(0x100000007LL)},
      {"", le32(-3) + QByteArray(1, '\0'), {}, "holds 5 bytes"},
      {"USINT", QByteArray(1, '\xFF'), i(255)},
      {"STRING", le32(3) + QByteArray("abc"), {}, "the tag holds 7 bytes (a structure or a string)"},
      // A type of the program's own needs its size exactly.
      {"BOOL", QByteArray(1, '\x01'), i(1)},
      {"BOOL", QByteArray(1, '\xFF'), i(1)},  // older firmware
      {"BOOL", QByteArray(1, '\0'), i(0)},
      {"BOOL", le32(256), {}, "the tag holds 4 bytes; a BOOL needs 1"},
      {"SINT", QByteArray(1, '\xFF'), i(-1)},
      {"SINT", QByteArray(1, '\x7F'), i(127)},
      {"INT", le16(-2), i(-2)},
      {"INT", le32(65541), {}, "the tag holds 4 bytes; an INT needs 2"},  // not its low half, 5
      {"DINT", le32(-70000), i(-70000)},
      {"DINT", le16(-2), {}, "the tag holds 2 bytes; a DINT needs 4"},  // not libplctag's filler
      {"DINT", le64(4294967301LL), {}, "the tag holds 8 bytes; a DINT needs 4"},
      {"LINT", le64(-9000000000LL), i(-9000000000LL)},
      {"LINT", le32(9), {}, "a LINT needs 8"},
      {"REAL", leFloat(-1.25f), r(-1.25)},
      {"REAL", QByteArray(1, '\x07'), {}, "the tag holds 1 bytes; a REAL needs 4"},
      {"REAL", leDouble(0.1), {}, "a REAL needs 4"},
      {"LREAL", leDouble(1e300), r(1e300)},
      {"LREAL", leFloat(1.5f), {}, "the tag holds 4 bytes; an LREAL needs 8"},
  };
  // The trace adds the type and the bytes in hex to a failure message, as the rows share the same
  // assertions.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString() + " " + c.bytes.toHex().toStdString());
    const Decoded decoded = decodeValue(FakeBuffer(c.bytes), TagType::fromName(c.type));
    if (c.value) {
      // The streamed std::get<QString> runs only when the assertion fails. On success the variant
      // holds a PlcValue and that get would throw. ASSERT also leaves the test on failure, which
      // protects the std::get<PlcValue> below.
      ASSERT_TRUE(std::holds_alternative<PlcValue>(decoded)) << std::get<QString>(decoded).toStdString();
      EXPECT_EQ(std::get<PlcValue>(decoded), *c.value);
    } else {
      ASSERT_TRUE(std::holds_alternative<QString>(decoded));
      EXPECT_TRUE(std::get<QString>(decoded).contains(QString::fromUtf8(c.reason)))
          << std::get<QString>(decoded).toStdString();
    }
  }
  // Each getter's status counts: a failed get gives no value; an automatic read that started
  // since (pending) does not spoil the one it gave.
  FakeBuffer failing(le32(5));
  // The four bytes are a valid DINT of 5, so the size check passes and only the status can cause
  // the refusal.
  failing.getterStatus = -27;
  EXPECT_EQ(std::get<QString>(decodeValue(failing, DataType::doubleInt)),
            QStringLiteral("the library could not give the value (status -27)"));
  // A positive status is no error: the same bytes must now decode to 5.
  failing.getterStatus = 1;
  EXPECT_EQ(std::get<PlcValue>(decodeValue(failing, DataType::doubleInt)), PlcValue(qint64(5)));
}

TEST(TagCodec, EncodesWithTheTypesSizeOrSaysWhyNot) {
  struct Case {
    int size;
    QString type;
    PlcValue value;
    QByteArray expected;  // empty: refused, the buffer unchanged
    const char* reason = "";
  };
  // The REAL rows mark the edges of a float. 3.4028235e38 as a double lies slightly above the
  // largest float but rounds to it, so a plain "greater than max" comparison would wrongly refuse
  // it. 1e39 is really out of range. 1e-46 is less than half the smallest float above 0 (about
  // 1.4e-45) and would turn into 0. For integers, 1.0 and -1.0 pass because they are whole, while
  // -2.9 must be refused instead of being cut to -2.
  const Case cases[] = {
      {1, "BOOL", 1.0, QByteArray(1, '\x01')},
      {4, "BOOL", qint64(1), {}, "the tag holds 4 bytes; a BOOL needs 1"},
      {1, "BOOL", qint64(2), {}, "outside the range of a BOOL"},
      {1, "SINT", -1.0, QByteArray(1, '\xFF')},
      {1, "SINT", qint64(200), {}, "200 is outside the range of a SINT (-128 … 127)"},
      {2, "INT", qint64(-2), le16(-2)},
      {2, "INT", -2.9, {}, "not a whole number"},
      {2, "DINT", qint64(7), {}, "the tag holds 2 bytes; a DINT needs 4"},  // not squeezed into an INT
      {4, "DINT", qint64(123456), le32(123456)},
      {4, "LINT", qint64(7), {}, "the tag holds 4 bytes; a LINT needs 8"},
      {8, "LINT", qint64(-9000000000LL), le64(-9000000000LL)},
      {8, "", qint64(7), le64(7)},  // all 8 bytes, the upper half too
      {4, "", qint64(2147483648LL), {}, "outside the range of a DINT"},
      {2, "", qint64(70000), {}, "outside the range of an INT"},
      {4, "REAL", 2.5, leFloat(2.5f)},
      {4, "REAL", 3.4028235e38, leFloat(std::numeric_limits<float>::max())},
      {4, "REAL", 1e39, {}, "outside the range of a REAL"},
      {4, "REAL", 1e-46, {}, "too close to 0 for a REAL"},
      {8, "REAL", 0.1, {}, "the tag holds 8 bytes; a REAL needs 4"},
      {8, "LREAL", 1e300, leDouble(1e300)},
      {2, "REAL", 3.0, {}, "a REAL needs 4"},
      {88, "", qint64(5), {}, "holds 88 bytes (a structure or a string)"},
      {0, "DINT", qint64(5), {}, "holds 0 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString() + " size " + std::to_string(c.size));
    // A fresh zeroed buffer for each row, so that a write by one row cannot show up in the next.
    FakeBuffer buffer = FakeBuffer::ofSize(c.size);
    const std::optional<QString> refusal = encodeValue(buffer, TagType::fromName(c.type), c.value);
    // Empty expected bytes mark a refusal row. Both the text and the untouched buffer are checked,
    // since a refusal after a partial write would still change the tag.
    if (c.expected.isEmpty()) {
      ASSERT_TRUE(refusal);
      EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.reason))) << refusal->toStdString();
      EXPECT_EQ(buffer.bytes, QByteArray(c.size, '\0'));
    } else {
      EXPECT_FALSE(refusal) << refusal.value_or(QString()).toStdString();
      EXPECT_EQ(buffer.bytes.toHex(), c.expected.toHex());
    }
  }
  // Casting a double that does not fit, or NaN, to an integer is undefined behaviour in C++, so
  // these inputs need their own results: a huge value stops at the largest qint64 and NaN becomes
  // 0.
  EXPECT_EQ(truncateToInteger(1e300), std::numeric_limits<qint64>::max());
  EXPECT_EQ(truncateToInteger(std::nan("")), 0);
}

TEST(TagAttributes, GatewayAndStrings) {
  // The 2 ends up as the last number of path=1,2. Port 44818 is the standard EtherNet/IP port, and
  // the gateway text leaves it out.
  PlcConfig target{"127.0.0.1", 2, 44818};
  EXPECT_EQ(plcGateway(target), "127.0.0.1");
  EXPECT_EQ(*tagAttributes(target, "Pump1.Speed"),
            "protocol=ab_eip&gateway=127.0.0.1&path=1,2&plc=logix&name=Pump1.Speed&elem_count=1");
  EXPECT_EQ(*tagAttributes(target, "Counts[3]", 250),
            "protocol=ab_eip&gateway=127.0.0.1&path=1,2&plc=logix&name=Counts[3]&elem_count=1&auto_sync_read_"
            "ms=250");
  // An interval of 0 means no automatic read: the string equals the one made without an interval
  // and has no auto_sync_read_ms.
  EXPECT_EQ(*tagAttributes(target, "A", 0), *tagAttributes(target, "A"));

  // Any port shown in the strings from here on comes from this change; 2222 differs from the
  // standard port and so follows the address after a colon.
  target.port = 2222;
  EXPECT_EQ(plcGateway(target), "127.0.0.1:2222");
  EXPECT_EQ(*listingAttributes(target),
            "protocol=ab_eip&gateway=127.0.0.1:2222&path=1,2&plc=logix&name=@tags");
  EXPECT_EQ(*listingAttributes(target, "Program:MainProgram"),
            "protocol=ab_eip&gateway=127.0.0.1:2222&path=1,2&plc=logix&name=Program:MainProgram.@tags");
  // Takes a number instead of a name, so nothing can be refused and the result is compared without
  // dereferencing an optional.
  EXPECT_EQ(udtAttributes(target, 291),
            "protocol=ab_eip&gateway=127.0.0.1:2222&path=1,2&plc=logix&name=@udt/291");
}

TEST(TagAttributes, RefusesNamesThatCouldAddAttributesOrAreTooLongForAController) {
  const PlcConfig target{"127.0.0.1", 0, 44818};
  // The limit is 40 characters, so `longest` just fits and `tooLong` has 41. The limit counts for
  // each part of a name, which is why tooLong also appears after "Program:", after a dot and
  // before an index.
  const QString longest(kMaxTagNamePart, u'A');
  const QString tooLong = longest + u'B';
  for (const QString& bad :
       {QStringLiteral("A&plc=plc5"), QStringLiteral("A=1"), QStringLiteral("A\nB"), QStringLiteral("A\tB"),
        QStringLiteral("A\x7F"), QString(QChar(0x85)), tooLong, "Program:" + tooLong + ".Step",
        "Pump." + tooLong, "Motors[2]." + tooLong + "[1]"}) {
    SCOPED_TRACE(bad.toStdString());
    // The three calls must agree: a name with a problem gives neither a tag string nor a listing
    // string. "A&plc=plc5", for instance, would otherwise add a second plc attribute, because &
    // separates attributes and = ends their keys.
    const std::optional<QString> problem = tagNameProblem(bad);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->contains(tooLong));  // a long name is never repeated whole
    EXPECT_FALSE(tagAttributes(target, bad));
    EXPECT_FALSE(listingAttributes(target, bad));
  }
  EXPECT_EQ(
      *tagNameProblem(tooLong),
      QStringLiteral("\"AAAAAAAAAAAAAAAAAAAAAAAA…\" is 41 characters long; a controller allows 40 in a tag "
                     "name"));
  // Whole names may be far longer than 40: "Program:" + longest + "." + longest has 8 + 40 + 1 +
  // 40 = 89 characters. Index brackets do not count towards a part, letters outside ASCII are
  // allowed, and an empty name is no problem either.
  for (const QString& good :
       {QStringLiteral("Program:Main.Step"), QStringLiteral("M[1,2]"), QStringLiteral("Über_1"), QString(),
        longest, "Program:" + longest + "." + longest, longest + "[123456789]." + longest})
    EXPECT_EQ(tagNameProblem(good), std::nullopt) << good.toStdString();
}
