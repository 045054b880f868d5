#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace velmora {

// UDP (and TCP) port of an EtherNet/IP server.
inline constexpr quint16 kEipPort = 44818;

// One device that answered a ListIdentity request.
struct DiscoveredDevice {
  QString address;  // the sender's IPv4 address, dotted
  QString name;
  qint64 vendorId = 0;
  qint64 deviceType = 0;
  qint64 productCode = 0;
  qint64 serial = 0;
  qint64 revMajor = 0;
  qint64 revMinor = 0;

  QString revision() const;
  QString vendorName() const;
};

// The connected controller's identity, with the round trip of the request that fetched it.
struct ControllerInfo {
  QString name;
  qint64 vendorId = 0;
  qint64 deviceType = 0;
  qint64 productCode = 0;
  qint64 serial = 0;
  qint64 revMajor = 0;
  qint64 revMinor = 0;
  qint64 status = 0;  // 16-bit status word
  qint64 rttMs = 0;

  QString revision() const;
  QString vendorName() const;
};

// The name of a CIP vendor id, or "Vendor #{id}" for one not in the table.
QString vendorName(qint64 vendorId);

// The 24-byte encapsulation header of a ListIdentity request (command 0x0063, all else zero).
QByteArray buildListIdentity();

// A ListIdentity reply from `sender`, or none when the datagram is not one (wrong command, no
// item, too short for the fixed fields). Reads nothing outside the datagram.
std::optional<DiscoveredDevice> parseListIdentity(const QByteArray& datagram, const QString& sender);

// The same reply as the controller's identity, with its status word and the given round trip.
std::optional<ControllerInfo> parseIdentityInfo(const QByteArray& datagram, qint64 rttMs);

}  // namespace velmora
