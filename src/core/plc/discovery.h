#pragma once

#include <QFuture>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <chrono>
#include <memory>

#include "core/plc/list_identity.h"

namespace velmora {

class DatagramTransport;

// Where a search may send: the machine's interface addresses (for the /24 sweep) and the
// broadcast set. Tests and tools give fixed loopback lists; only the program itself uses the
// system's interfaces.
class NetworkProvider {
 public:
  virtual ~NetworkProvider() = default;
  // IPv4 addresses of the machine's interfaces, loopback and link-local left out.
  virtual QStringList interfaceAddresses() const = 0;
  // The broadcast set for those addresses; by default `broadcastTargets`.
  virtual QStringList broadcastTargets(const QStringList& interfaceAddresses) const;
};

// The interfaces the operating system lists.
class SystemNetworkProvider final : public NetworkProvider {
 public:
  QStringList interfaceAddresses() const override;
};

// Fixed interface addresses and, when given, a fixed broadcast set (an empty one sends no
// broadcast at all).
class FixedNetworkProvider final : public NetworkProvider {
 public:
  explicit FixedNetworkProvider(QStringList interfaces, std::optional<QStringList> broadcasts = {});
  QStringList interfaceAddresses() const override { return m_interfaces; }
  QStringList broadcastTargets(const QStringList& interfaceAddresses) const override;

 private:
  QStringList m_interfaces;
  std::optional<QStringList> m_broadcasts;
};

// "255.255.255.255", then a.b.c.255 for every interface address a.b.c.d; no duplicates.
QStringList broadcastTargets(const QStringList& interfaceAddresses);
// The trimmed, non-empty hints, then a.b.c.1 … a.b.c.254 but a.b.c.d itself for every interface
// address a.b.c.d; no duplicates. Addresses without four dotted parts are ignored.
QStringList unicastTargets(const QStringList& hints, const QStringList& interfaceAddresses);

struct DiscoveryTiming {
  int batchSize = 32;  // targets between two pauses of a sending pass
  std::chrono::milliseconds batchPause{12};
  std::chrono::milliseconds betweenPasses{350};
  std::chrono::milliseconds settle{3000};  // listening after the second pass
};

// One search for EtherNet/IP devices: ListIdentity to the unicast set, then the broadcast set,
// twice, collecting the replies. Runs on the event loop of its thread and never blocks; always
// ends after the fixed timing (earlier only when the socket cannot be opened). The result lists
// each sender once (its latest reply), sorted by numeric address.
//
// Create it on the heap with a parent; it deletes itself once its future is finished.
class Discovery final : public QObject {
  Q_OBJECT
 public:
  // `network` must outlive the search. Without a transport a UDP socket on any IPv4 address is used.
  Discovery(const NetworkProvider* network, std::unique_ptr<DatagramTransport> transport = {},
            QObject* parent = nullptr);
  ~Discovery() override;

  void setPort(quint16 port) { m_port = port; }
  void setTiming(const DiscoveryTiming& timing) { m_timing = timing; }

  // Starts the search; call once.
  QFuture<QList<DiscoveredDevice>> start(const QStringList& hints);

 private:
  void sendFrom(qsizetype index, int pass);
  void onReceived(const QByteArray& datagram, const QHostAddress& sender);
  void finish();

  const NetworkProvider* m_network;
  DatagramTransport* m_transport;
  quint16 m_port = kEipPort;
  DiscoveryTiming m_timing;
  QStringList m_targets;
  QByteArray m_request;
  QList<DiscoveredDevice> m_devices;
  QPromise<QList<DiscoveredDevice>> m_promise;
  bool m_finished = false;
};

}  // namespace velmora
