#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace velmora {

// UDP (and TCP) port of an EtherNet/IP server.
inline constexpr quint16 kEipPort = 44818;

// One EtherNet/IP device as its ListIdentity reply describes it: a device a search found, or the
// connected controller asked for its identity.
struct DeviceIdentity {
  QString address;  // the sender's IPv4 address, dotted
  QString name;
  qint64 vendorId = 0;
  qint64 deviceType = 0;
  qint64 productCode = 0;
  qint64 serial = 0;
  qint64 revMajor = 0;
  qint64 revMinor = 0;
  qint64 status = 0;  // 16-bit status word
  qint64 rttMs = 0;   // round trip of the identity request that fetched it

  QString revision() const;
  QString vendorName() const;
};

// A device that answered a search, and the connected controller's identity.
using DiscoveredDevice = DeviceIdentity;
using ControllerInfo = DeviceIdentity;

// The name of a CIP vendor id, or "Vendor #{id}" for one not in the table.
QString vendorName(qint64 vendorId);

// The 24-byte encapsulation header of a ListIdentity request (command 0x0063, all else zero).
QByteArray buildListIdentity();

// A ListIdentity reply from `sender` that came `rttMs` after its request, or none when the
// datagram is not one (wrong command, no item, too short for the fixed fields). Reads nothing
// outside the datagram.
std::optional<DeviceIdentity> parseListIdentity(const QByteArray& datagram, const QString& sender,
                                                qint64 rttMs = 0);

}  // namespace velmora
