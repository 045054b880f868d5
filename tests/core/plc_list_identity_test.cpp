/*
 * Checks the bytes of the ListIdentity request and the parsing of replies, on datagrams built in
 * memory. build() turns a Reply, whose defaults describe one valid controller, into bytes, and a
 * test overrides only the fields it is about. Two outcomes are kept apart: a datagram that is no
 * identity reply, or that lacks the fixed fields, gives no device, while an unusable name still
 * gives a device under a generic name.
 */
#include "core/plc/list_identity.h"

#include <gtest/gtest.h>

#include "plc_bytes.h"

using namespace velmora;
using plc_bytes::Exact;

namespace {

// The tests fill this with designated initializers, which must follow the order of declaration, so
// moving a field can break them.
struct Reply {
  quint16 command = 0x0063;
  quint16 items = 1;
  quint16 vendor = 1, deviceType = 14, productCode = 166;
  quint8 revMajor = 33, revMinor = 11;
  quint16 status = 0x0034;
  quint32 serial = 0xC0FFEE42;
  QByteArray name = "1769-L33ER/A LOGIX5333ER";
  int nameLength = -1;  // the length byte; -1: the name's own length
};

// A ListIdentity reply laid out as a controller sends it.
QByteArray build(const Reply& r) {
  using namespace plc_bytes;
  // The item is built first because its size goes into two length fields ahead of it.
  QByteArray item;
  u16(item, 1);  // encapsulation protocol version
  item.append(QByteArray::fromHex("0002af127f000002") + QByteArray(8, '\0'));  // socket address
  u16(item, r.vendor);
  u16(item, r.deviceType);
  u16(item, r.productCode);
  u8(item, r.revMajor);
  u8(item, r.revMinor);
  u16(item, r.status);
  u32(item, r.serial);
  // A set nameLength is written as it is, even when it contradicts the bytes that follow.
  u8(item, quint8(r.nameLength < 0 ? r.name.size() : r.nameLength));
  item.append(r.name);
  u8(item, 3);  // state

  QByteArray d;
  u16(d, r.command);
  // The 6 bytes are the item count, the item type and the item length, 2 each. With the defaults
  // the item has 58 bytes, so 64 is written here and the datagram has 88.
  u16(d, quint16(item.size() + 6));
  d.append(QByteArray(20, '\0'));  // session, status, context, options
  u16(d, r.items);
  u16(d, 0x000C);
  u16(d, quint16(item.size()));
  return d + item;
}

}  // namespace

TEST(ListIdentity, RequestIsTheBareEncapsulationHeader) {
  QByteArray expected(24, '\0');
  // The command is little-endian, so its low byte comes first; the zero length field says that no
  // data follows the header.
  expected[0] = 0x63;
  EXPECT_EQ(buildListIdentity(), expected);
}

TEST(ListIdentity, ReadsEveryFieldOfAControllerReply) {
  const auto device = parseListIdentity(build({}), "10.0.0.7");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->address, "10.0.0.7");
  EXPECT_EQ(device->name, "1769-L33ER/A LOGIX5333ER");
  EXPECT_EQ(device->vendorId, 1);
  EXPECT_EQ(device->deviceType, 14);
  EXPECT_EQ(device->productCode, 166);
  EXPECT_EQ(device->serial, 0xC0FFEE42);  // unsigned, not negative
  EXPECT_EQ(device->revision(), "33.11");
  EXPECT_EQ(device->vendorName(), "Rockwell Automation / Allen-Bradley");

  const auto info = parseListIdentity(build({}), {}, 17);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->status, 0x0034);
  EXPECT_EQ(info->rttMs, 17);
  EXPECT_EQ(info->serial, 0xC0FFEE42);
  EXPECT_EQ(info->name, device->name);
}

TEST(ListIdentity, NamesTheDeviceTolerantly) {
  struct Case {
    const char* what;
    Reply reply;
    QString name;
  };
  const Case cases[] = {
      {"surrounding blanks", {.name = "  Pump PLC \t"}, "Pump PLC"},
      {"length 0", {.name = "ignored", .nameLength = 0}, "EtherNet/IP Device"},
      {"only blanks", {.name = "   "}, "EtherNet/IP Device"},
      {"length past the end", {.name = "abc", .nameLength = 200}, "EtherNet/IP Device"},
      {"one character per byte", {.name = "Gr\xFCn"}, QString::fromLatin1("Gr\xFCn")},
  };
  for (const Case& c : cases) {
    const auto device = parseListIdentity(build(c.reply), "1.2.3.4");
    ASSERT_TRUE(device) << c.what;
    EXPECT_EQ(device->name, c.name) << c.what;
  }
}

TEST(ListIdentity, IgnoresWhatIsNotAnIdentityReply) {
  EXPECT_FALSE(parseListIdentity(build({.command = 0x0064}), "1.2.3.4"));
  EXPECT_FALSE(parseListIdentity(build({.items = 0}), "1.2.3.4"));
  // 20 bytes end inside the 24-byte encapsulation header.
  EXPECT_FALSE(parseListIdentity(build({}).left(20), "1.2.3.4"));
}

TEST(ListIdentity, EveryTruncationIsReadInsideTheDatagram) {
  const QByteArray full = build({});
  // The upper bound is included, so the complete reply is tested too.
  for (qsizetype length = 0; length <= full.size(); ++length) {
    const Exact cut(full.left(length));
    const auto device = parseListIdentity(cut.bytes(), "1.2.3.4");
    // The fixed fields end with the name length at offset 62; the name needs all its bytes.
    ASSERT_EQ(device.has_value(), length >= 63) << length;
    if (device) {
      EXPECT_EQ(device->vendorId, 1) << length;
      // The name ends at byte 87 and the state byte after it is not needed: lengths 87 and 88 give
      // the full name, 63 to 86 the generic one, never a partial name.
      EXPECT_EQ(device->name, length >= 63 + 24 ? "1769-L33ER/A LOGIX5333ER" : "EtherNet/IP Device")
          << length;
    }
  }
}

TEST(ListIdentity, NamesKnownVendorsAndNumbersTheRest) {
  EXPECT_EQ(vendorName(909), "Pilz");
  EXPECT_EQ(vendorName(40), "WAGO");
  EXPECT_EQ(vendorName(7), "Vendor #7");
}
