/*
 * Carries datagrams over a QUdpSocket: open() binds it to a free port, and readyRead then drives
 * readPending(), which passes each valid datagram on through `received`.
 */
#include "core/plc/datagram_transport.h"

#include <QNetworkDatagram>

namespace velmora {

UdpTransport::UdpTransport(const QHostAddress& local, QObject* parent)
    : DatagramTransport(parent), m_local(local) {
  connect(&m_socket, &QUdpSocket::readyRead, this, &UdpTransport::readPending);
}

bool UdpTransport::open() {
  return m_socket.bind(m_local, 0);
}

void UdpTransport::send(const QByteArray& datagram, const QHostAddress& to, quint16 port) {
  m_socket.writeDatagram(datagram, to, port);
}

void UdpTransport::close() {
  m_socket.close();
}

void UdpTransport::readPending() {
  // A receiver may close the transport from within `received`.
  while (m_socket.state() == QAbstractSocket::BoundState && m_socket.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = m_socket.receiveDatagram();
    if (datagram.isValid()) Q_EMIT received(datagram.data(), datagram.senderAddress());
  }
}

QString ipv4Text(const QHostAddress& address) {
  bool ok = false;
  const quint32 v4 = address.toIPv4Address(&ok);
  return ok ? QHostAddress(v4).toString() : address.toString();
}

}  // namespace velmora
