/*
 * Searches for devices by sending one identity request to a list of addresses and gathering the
 * replies until a timer ends the search. start() builds the targets and opens the transport,
 * sendFrom() walks the list twice in batches driven by timers, and onReceived() merges replies
 * that arrive meanwhile. finish() closes the transport, sorts the devices and completes the
 * future; from then on m_finished turns late timers and replies into no-ops.
 */
#include "core/plc/discovery.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTimer>
#include <algorithm>

#include "core/plc/datagram_transport.h"

namespace velmora {

namespace {

// The four dotted parts of an IPv4 address text, or none.
std::optional<QStringList> ipv4Parts(const QString& address) {
  QStringList parts = address.split(QLatin1Char('.'));
  // Only the number of parts is checked, not that they are numbers.
  if (parts.size() != 4) return std::nullopt;
  return parts;
}

// Sorts addresses numerically; a part that is not a number counts as 0.
qint64 ipKey(const QString& address) {
  const auto parts = ipv4Parts(address);
  if (!parts) return 0;
  qint64 key = 0;
  for (const QString& part : *parts) key = key * 256 + part.toUInt();
  return key;
}

void appendNew(QStringList& list, const QString& text) {
  if (!list.contains(text)) list.append(text);
}

}  // namespace

QStringList NetworkProvider::broadcastTargets(const QStringList& interfaceAddresses) const {
  return velmora::broadcastTargets(interfaceAddresses);
}

QStringList SystemNetworkProvider::interfaceAddresses() const {
  QStringList addresses;
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
    if (address.isLoopback() || address.isLinkLocal()) continue;
    addresses.append(address.toString());
  }
  return addresses;
}

FixedNetworkProvider::FixedNetworkProvider(QStringList interfaces, std::optional<QStringList> broadcasts)
    : m_interfaces(std::move(interfaces)), m_broadcasts(std::move(broadcasts)) {}

QStringList FixedNetworkProvider::broadcastTargets(const QStringList& interfaceAddresses) const {
  return m_broadcasts ? *m_broadcasts : NetworkProvider::broadcastTargets(interfaceAddresses);
}

QStringList broadcastTargets(const QStringList& interfaceAddresses) {
  QStringList targets{QStringLiteral("255.255.255.255")};
  for (const QString& address : interfaceAddresses) {
    const auto parts = ipv4Parts(address);
    if (parts) appendNew(targets, QStringList{(*parts)[0], (*parts)[1], (*parts)[2], "255"}.join('.'));
  }
  return targets;
}

QStringList unicastTargets(const QStringList& hints, const QStringList& interfaceAddresses) {
  QStringList targets;
  for (const QString& hint : hints) {
    const QString trimmed = hint.trimmed();
    if (!trimmed.isEmpty()) appendNew(targets, trimmed);
  }
  for (const QString& address : interfaceAddresses) {
    const auto parts = ipv4Parts(address);
    if (!parts) continue;
    const QString net = QStringList{(*parts)[0], (*parts)[1], (*parts)[2]}.join('.') + '.';
    // Leaves out .0 and .255; a single interface and no hints give 253 targets.
    for (int host = 1; host <= 254; ++host) {
      const QString target = net + QString::number(host);
      if (target != address) appendNew(targets, target);
    }
  }
  return targets;
}

Discovery::Discovery(const NetworkProvider* network, std::unique_ptr<DatagramTransport> transport,
                     QObject* parent)
    : QObject(parent),
      m_network(network),
      m_transport(transport ? transport.release() : new UdpTransport()),
      m_request(buildListIdentity()) {
  // The released transport now belongs to this object. As a child it is deleted only after the
  // destructor body, so finish() can still close it there.
  m_transport->setParent(this);
  connect(m_transport, &DatagramTransport::received, this, &Discovery::onReceived);
}

Discovery::~Discovery() {
  finish();
}

QFuture<QList<DiscoveredDevice>> Discovery::start(const QStringList& hints) {
  m_promise.start();
  const QStringList interfaces = m_network->interfaceAddresses();
  m_targets = unicastTargets(hints, interfaces) + m_network->broadcastTargets(interfaces);
  // When opening fails, finish() waits for the event loop, so start() returns its future before
  // the empty result is delivered.
  if (m_transport->open())
    sendFrom(0, 1);
  else
    QTimer::singleShot(0, this, &Discovery::finish);
  return m_promise.future();
}

// Sends from `index` on, pausing after every batch so a sweep does not flood the network.
void Discovery::sendFrom(qsizetype index, int pass) {
  if (m_finished) return;
  for (; index < m_targets.size(); ++index) {
    const QHostAddress address(m_targets[index]);
    // A hint that is not a literal address, such as a host name, gives a null address and is
    // skipped, but still counts towards its batch.
    if (!address.isNull()) m_transport->send(m_request, address, m_port);
    // With batches of 32 the pauses follow indexes 31, 63 and so on. If the last target fills a
    // batch, the resumed call finds nothing left and goes straight on to the end of the pass.
    if ((index + 1) % m_timing.batchSize == 0) {
      QTimer::singleShot(m_timing.batchPause, this, [this, index, pass] { sendFrom(index + 1, pass); });
      return;
    }
  }
  // With the default timing and 255 targets, each pass has 7 pauses of 12 ms, so the search takes
  // about 3.5 s, most of it listening.
  if (pass == 1)
    QTimer::singleShot(m_timing.betweenPasses, this, [this] { sendFrom(0, 2); });
  else
    QTimer::singleShot(m_timing.settle, this, &Discovery::finish);
}

void Discovery::onReceived(const QByteArray& datagram, const QHostAddress& sender) {
  if (m_finished) return;
  auto device = parseListIdentity(datagram, ipv4Text(sender));
  if (!device) return;
  const auto same = [&](const DiscoveredDevice& d) { return d.address == device->address; };
  const auto it = std::find_if(m_devices.begin(), m_devices.end(), same);
  // A device may answer both passes as well as a broadcast; the later reply replaces the earlier
  // one in its place.
  if (it != m_devices.end())
    *it = std::move(*device);
  else
    m_devices.append(std::move(*device));
}

void Discovery::finish() {
  // Reached from a timer and again from the destructor; only the first call may deliver the
  // result. Destroying a running search thus still completes its future with the devices found so
  // far.
  if (m_finished) return;
  m_finished = true;
  m_transport->close();
  std::stable_sort(m_devices.begin(), m_devices.end(),
                   [](const auto& a, const auto& b) { return ipKey(a.address) < ipKey(b.address); });
  m_promise.addResult(m_devices);
  m_promise.finish();
  deleteLater();
}

}  // namespace velmora
