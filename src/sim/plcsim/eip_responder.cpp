/*
 * Answers EtherNet/IP encapsulation requests on a UDP socket and a TCP server that share one port.
 * Datagrams are handled one by one, while TCP bytes are collected per socket in m_pending until a
 * whole frame is there, which answer() then turns into a reply. Both paths build the identity
 * reply with listIdentityReply. listen() must succeed first, as it creates the sockets, connects
 * their signals and sets the address and port that the replies carry.
 */
#include "sim/plcsim/eip_responder.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtEndian>

namespace velmora::sim {

namespace {

constexpr quint16 kNop = 0x0000;
constexpr quint16 kListIdentity = 0x0063;
constexpr quint16 kRegisterSession = 0x0065;
constexpr quint16 kUnRegisterSession = 0x0066;

constexpr quint32 kUnsupportedCommand = 0x0001;
constexpr quint32 kInvalidLength = 0x0065;
constexpr quint32 kUnsupportedVersion = 0x0069;

constexpr int kHeaderSize = 24;
// The largest payload that keeps header and payload together within 65535 bytes: 65535 - 24.
constexpr int kMaxPayload = 65511;

void putU16(QByteArray& b, quint16 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void putU32(QByteArray& b, quint32 v) {
  putU16(b, quint16(v & 0xFFFF));
  putU16(b, quint16(v >> 16));
}
// Only the socket address inside the identity item uses this order; the other fields are
// little-endian.
void putU16BigEndian(QByteArray& b, quint16 v) {
  b.append(char(v >> 8));
  b.append(char(v & 0xFF));
}

// The caller must have checked that the bytes are there; neither this nor u32At looks at the size.
quint16 u16At(const QByteArray& b, int at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32At(const QByteArray& b, int at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}

// The header of a reply to `request`: its command, session and sender context echoed.
QByteArray header(const QByteArray& request, quint16 command, quint32 session, quint32 status, int length) {
  QByteArray h;
  putU16(h, command);
  putU16(h, quint16(length));
  putU32(h, session);
  putU32(h, status);
  // Bytes 12 to 19 are the sender context, by which a client can match the reply to its request. A
  // shorter request gets zeros.
  h.append(request.size() >= kHeaderSize ? request.mid(12, 8) : QByteArray(8, '\0'));
  putU32(h, 0);
  return h;
}

}  // namespace

EipResponder::EipResponder(Identity identity, QObject* parent)
    : QObject(parent), m_identity(std::move(identity)) {}

bool EipResponder::listen(const QHostAddress& address, quint16 port, QString* error) {
  // With port 0 the TCP server picks a free port, which UDP then must get too; retry a few times.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Each attempt starts with new sockets, which also gives up the TCP port of the attempt
    // before.
    delete m_tcp;
    delete m_udp;
    m_tcp = new QTcpServer(this);
    m_udp = new QUdpSocket(this);
    if (!m_tcp->listen(address, port)) {
      *error = QStringLiteral("TCP %1:%2: %3").arg(address.toString()).arg(port).arg(m_tcp->errorString());
      return false;
    }
    if (m_udp->bind(address, m_tcp->serverPort())) break;
    *error = QStringLiteral("UDP %1:%2: %3")
                 .arg(address.toString())
                 .arg(m_tcp->serverPort())
                 .arg(m_udp->errorString());
    // A fixed port cannot change by trying again, so only port 0 goes round the loop.
    if (port != 0) return false;
  }
  // Reached unbound when all 20 attempts failed; `error` then still holds the last UDP message.
  if (m_udp->state() != QAbstractSocket::BoundState) return false;
  m_address = address;
  m_port = m_tcp->serverPort();
  connect(m_udp, &QUdpSocket::readyRead, this, &EipResponder::readDatagrams);
  connect(m_tcp, &QTcpServer::newConnection, this, &EipResponder::acceptConnections);
  return true;
}

QByteArray EipResponder::listIdentityReply(const Identity& identity, const QHostAddress& address,
                                           quint16 port, const QByteArray& request) {
  // The name is preceded by a length of one byte, hence the cut at 255.
  const QByteArray name = QByteArray::fromStdString(identity.name).left(255);
  QByteArray item;
  putU16(item, 1);           // encapsulation protocol version
  putU16BigEndian(item, 2);  // socket address: AF_INET, port and address in network order
  putU16BigEndian(item, port);
  const quint32 ip = address.toIPv4Address();
  putU16BigEndian(item, quint16(ip >> 16));
  putU16BigEndian(item, quint16(ip & 0xFFFF));
  item.append(QByteArray(8, '\0'));
  putU16(item, quint16(identity.vendorId));
  putU16(item, quint16(identity.deviceType));
  putU16(item, quint16(identity.productCode));
  item.append(char(identity.revMajor));
  item.append(char(identity.revMinor));
  putU16(item, quint16(identity.status));
  putU32(item, identity.serial);
  item.append(char(name.size()));
  item.append(name);
  item.append(char(3));  // state: operational

  QByteArray payload;
  putU16(payload, 1);       // item count
  putU16(payload, 0x000C);  // CIP identity item
  putU16(payload, quint16(item.size()));
  payload.append(item);
  return header(request, kListIdentity, 0, 0, payload.size()) + payload;
}

void EipResponder::readDatagrams() {
  while (m_udp->hasPendingDatagrams()) {
    QHostAddress sender;
    quint16 senderPort = 0;
    QByteArray datagram(int(m_udp->pendingDatagramSize()), '\0');
    const qint64 n = m_udp->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
    // The size is tested before the command is read. A failed read returns -1 and is dropped by
    // the same test.
    if (n < kHeaderSize || u16At(datagram, 0) != kListIdentity) continue;
    m_udp->writeDatagram(listIdentityReply(m_identity, m_address, m_port, datagram), sender, senderPort);
  }
}

void EipResponder::acceptConnections() {
  while (QTcpSocket* socket = m_tcp->nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrames(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      m_pending.remove(socket);
      // The socket is still emitting its signal here, so it is deleted later, from the event loop.
      socket->deleteLater();
    });
  }
}

// TCP keeps no frame boundaries, so one call may see part of a frame or several. The rest stays in
// the buffer for the next call. A RegisterSession frame, for example, is complete at 24 + 4 = 28
// bytes.
void EipResponder::readFrames(QTcpSocket* socket) {
  QByteArray& buffer = m_pending[socket];
  buffer.append(socket->readAll());
  while (buffer.size() >= kHeaderSize) {
    const int length = u16At(buffer, 2);
    if (length > kMaxPayload) {
      socket->abort();
      // Closing can emit disconnected at once, which removes the entry that `buffer` refers to.
      // Nothing may touch the buffer after abort() or disconnectFromHost().
      return;
    }
    if (buffer.size() < kHeaderSize + length) return;
    const QByteArray frame = buffer.left(kHeaderSize + length);
    buffer.remove(0, kHeaderSize + length);
    bool close = false;
    const QByteArray reply = answer(frame, close);
    if (!reply.isEmpty()) socket->write(reply);
    if (close) {
      socket->disconnectFromHost();
      return;
    }
  }
}

// Expects a complete frame, so the header fields can be read without a check.
QByteArray EipResponder::answer(const QByteArray& frame, bool& close) {
  const quint16 command = u16At(frame, 0);
  const quint32 session = u32At(frame, 4);
  const QByteArray payload = frame.mid(kHeaderSize);
  switch (command) {
    case kNop:
      return {};
    case kListIdentity: {
      QByteArray reply = listIdentityReply(m_identity, m_address, m_port, frame);
      // The shared reply has session 0; over TCP the session of the request is put in its place.
      reply.replace(4, 4, frame.mid(4, 4));
      return reply;
    }
    case kRegisterSession: {
      if (payload.size() != 4) return header(frame, command, 0, kInvalidLength, 0);
      QByteArray body;
      putU16(body, 1);
      putU16(body, 0);
      // The error reply still carries a body with version 1, the one supported here.
      if (u16At(payload, 0) != 1) return header(frame, command, 0, kUnsupportedVersion, 4) + body;
      return header(frame, command, m_nextSession++, 0, 4) + body;
    }
    case kUnRegisterSession:
      close = true;
      return {};
    default:
      return header(frame, command, session, kUnsupportedCommand, 0);
  }
}

}  // namespace velmora::sim
