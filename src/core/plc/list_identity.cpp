/*
 * Builds the ListIdentity request and decodes its reply into a DeviceIdentity. The parser checks
 * the size in two steps before it reads at fixed offsets, because the le:: readers only assert
 * their bounds. It assumes that the identity is the first item in the reply.
 */
#include "core/plc/list_identity.h"

#include "core/plc/le_bytes.h"

namespace velmora {

namespace {

constexpr quint16 kListIdentityCommand = 0x0063;
constexpr qint64 kMinReplySize = 30;
// Everything up to and including the name length at offset 62.
constexpr qint64 kFixedFieldsSize = 63;

}  // namespace

QString vendorName(qint64 vendorId) {
  switch (vendorId) {
    case 1:
      return QStringLiteral("Rockwell Automation / Allen-Bradley");
    case 5:
      return QStringLiteral("Schneider Electric");
    case 26:
      return QStringLiteral("Festo");
    case 40:
      return QStringLiteral("WAGO");
    case 47:
      return QStringLiteral("Phoenix Contact");
    case 108:
      return QStringLiteral("Beckhoff");
    case 161:
      return QStringLiteral("Omron");
    case 256:
      return QStringLiteral("SICK");
    case 283:
      return QStringLiteral("Hilscher");
    case 909:
      return QStringLiteral("Pilz");
    default:
      return QStringLiteral("Vendor #%1").arg(vendorId);
  }
}

QString DeviceIdentity::revision() const {
  return QStringLiteral("%1.%2").arg(revMajor).arg(revMinor);
}
QString DeviceIdentity::vendorName() const {
  // The qualifier is needed: unqualified, the name would find this member, which hides the free
  // function.
  return velmora::vendorName(vendorId);
}

QByteArray buildListIdentity() {
  // The command goes out low byte first: 0x63, then 0x00.
  QByteArray request(24, '\0');
  request[0] = char(kListIdentityCommand & 0xFF);
  request[1] = char(kListIdentityCommand >> 8);
  return request;
}

std::optional<DeviceIdentity> parseListIdentity(const QByteArray& d, const QString& sender, qint64 rttMs) {
  if (d.size() < kMinReplySize) return std::nullopt;
  // The 30-byte minimum already covers the item count at offsets 24 and 25.
  if (le::u16(d, 0) != kListIdentityCommand || le::u16(d, 24) < 1) return std::nullopt;
  if (d.size() < kFixedFieldsSize) return std::nullopt;

  DeviceIdentity device;
  device.address = sender;
  device.vendorId = le::u16(d, 48);
  device.deviceType = le::u16(d, 50);
  device.productCode = le::u16(d, 52);
  device.revMajor = le::u8(d, 54);
  device.revMinor = le::u8(d, 55);
  device.status = le::u16(d, 56);
  device.serial = le::u32(d, 58);
  const qint64 length = le::u8(d, 62);
  // A name that runs past the datagram is dropped whole, not cut: length 10 needs at least 73
  // bytes. A dropped or blank name gets the generic one below.
  if (length > 0 && le::fits(d, kFixedFieldsSize, length))
    device.name = QString::fromLatin1(d.constData() + kFixedFieldsSize, length).trimmed();
  if (device.name.isEmpty()) device.name = QStringLiteral("EtherNet/IP Device");
  device.rttMs = rttMs;
  return device;
}

}  // namespace velmora
