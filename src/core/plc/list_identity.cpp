#include "core/plc/list_identity.h"

#include "core/plc/le_bytes.h"

namespace velmora {

namespace {

constexpr quint16 kListIdentityCommand = 0x0063;
constexpr qint64 kMinReplySize = 30;
// Everything up to and including the name length at offset 62.
constexpr qint64 kFixedFieldsSize = 63;

// The fields both readers share.
struct IdentityFields {
  QString name;
  qint64 vendorId = 0;
  qint64 deviceType = 0;
  qint64 productCode = 0;
  qint64 serial = 0;
  qint64 revMajor = 0;
  qint64 revMinor = 0;
  qint64 status = 0;
};

std::optional<IdentityFields> parseIdentityFields(const QByteArray& d) {
  if (d.size() < kMinReplySize) return std::nullopt;
  if (le::u16(d, 0) != kListIdentityCommand || le::u16(d, 24) < 1) return std::nullopt;
  if (d.size() < kFixedFieldsSize) return std::nullopt;

  IdentityFields f;
  f.vendorId = le::u16(d, 48);
  f.deviceType = le::u16(d, 50);
  f.productCode = le::u16(d, 52);
  f.revMajor = le::u8(d, 54);
  f.revMinor = le::u8(d, 55);
  f.status = le::u16(d, 56);
  f.serial = le::u32(d, 58);
  const qint64 length = le::u8(d, 62);
  if (length > 0 && le::fits(d, kFixedFieldsSize, length))
    f.name = QString::fromLatin1(d.constData() + kFixedFieldsSize, length).trimmed();
  if (f.name.isEmpty()) f.name = QStringLiteral("EtherNet/IP Device");
  return f;
}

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

QString DiscoveredDevice::revision() const {
  return QStringLiteral("%1.%2").arg(revMajor).arg(revMinor);
}
QString DiscoveredDevice::vendorName() const {
  return velmora::vendorName(vendorId);
}
QString ControllerInfo::revision() const {
  return QStringLiteral("%1.%2").arg(revMajor).arg(revMinor);
}
QString ControllerInfo::vendorName() const {
  return velmora::vendorName(vendorId);
}

QByteArray buildListIdentity() {
  QByteArray request(24, '\0');
  request[0] = char(kListIdentityCommand & 0xFF);
  request[1] = char(kListIdentityCommand >> 8);
  return request;
}

std::optional<DiscoveredDevice> parseListIdentity(const QByteArray& datagram, const QString& sender) {
  const auto f = parseIdentityFields(datagram);
  if (!f) return std::nullopt;
  return DiscoveredDevice{sender,         f->name,   f->vendorId, f->deviceType,
                          f->productCode, f->serial, f->revMajor, f->revMinor};
}

std::optional<ControllerInfo> parseIdentityInfo(const QByteArray& datagram, qint64 rttMs) {
  const auto f = parseIdentityFields(datagram);
  if (!f) return std::nullopt;
  return ControllerInfo{f->name,     f->vendorId, f->deviceType, f->productCode, f->serial,
                        f->revMajor, f->revMinor, f->status,     rttMs};
}

}  // namespace velmora
