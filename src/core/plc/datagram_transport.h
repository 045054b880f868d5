#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

namespace velmora {

// The UDP socket of a discovery or identity request, replaceable so tests can watch what would be
// sent without sending it. Lives on the thread that uses it; never blocks.
class DatagramTransport : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Opens the socket on an ephemeral port; false when that fails.
  virtual bool open() = 0;
  // Sends one datagram; a failing send is dropped.
  virtual void send(const QByteArray& datagram, const QHostAddress& to, quint16 port) = 0;
  virtual void close() = 0;

 Q_SIGNALS:
  void received(const QByteArray& datagram, const QHostAddress& sender);
};

// A QUdpSocket bound to the given local address (any IPv4 address by default). Qt enables
// broadcasts on every UDP socket it opens.
class UdpTransport final : public DatagramTransport {
  Q_OBJECT
 public:
  explicit UdpTransport(const QHostAddress& local = QHostAddress(QHostAddress::AnyIPv4),
                        QObject* parent = nullptr);

  bool open() override;
  void send(const QByteArray& datagram, const QHostAddress& to, quint16 port) override;
  void close() override;

 private:
  void readPending();

  QHostAddress m_local;
  QUdpSocket m_socket;
};

// The dotted IPv4 form of a sender, also when the socket reports it IPv4-mapped.
QString ipv4Text(const QHostAddress& address);

}  // namespace velmora
