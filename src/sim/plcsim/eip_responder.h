#pragma once

// Answers EtherNet/IP on one address with a tag file's identity: ListIdentity over UDP, and over
// TCP RegisterSession, UnRegisterSession and ListIdentity. Every other command over TCP gets an
// encapsulation error status ("unsupported command"); over UDP only ListIdentity is answered.

#include "sim/tag_file.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace velmora::sim {

class EipResponder : public QObject {
  Q_OBJECT
 public:
  EipResponder(Identity identity, QObject* parent = nullptr);

  // Binds UDP and TCP to the same port; port 0 takes a free one. False with `error` set on failure.
  bool listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 port() const { return m_port; }

  // The ListIdentity reply: encapsulation header, one CIP identity item with the socket address,
  // vendor, device type, product code, revision, status, serial, product name and state.
  static QByteArray listIdentityReply(const Identity& identity, const QHostAddress& address, quint16 port,
                                      const QByteArray& request);

 private:
  void readDatagrams();
  void acceptConnections();
  void readFrames(QTcpSocket* socket);
  // The reply to one request frame over TCP; empty for none. `close` asks to end the connection.
  QByteArray answer(const QByteArray& frame, bool& close);

  Identity m_identity;
  QHostAddress m_address;
  quint16 m_port = 0;
  QUdpSocket* m_udp = nullptr;
  QTcpServer* m_tcp = nullptr;
  QHash<QTcpSocket*, QByteArray> m_pending;
  quint32 m_nextSession = 0x1001;
};

}  // namespace velmora::sim
