#include "core/plc/datagram_transport.h"
#include "core/plc/discovery.h"
#include "core/plc/eip_service.h"

namespace velmora {

void EipService::setDiscoveryNetwork(std::shared_ptr<const NetworkProvider> network, quint16 port,
                                     const DiscoveryTiming& timing) {
  m_discoveryNetwork = std::move(network);
  m_discoveryPort = port;
  m_discoveryTiming = timing;
}

QFuture<QList<DiscoveredDevice>> EipService::discover(const QStringList& hints) {
  if (!m_discoveryNetwork) m_discoveryNetwork = std::make_shared<SystemNetworkProvider>();
  const std::shared_ptr<const NetworkProvider> network = m_discoveryNetwork;
  auto* search = new Discovery(network.get(), {}, this);
  // The provider lives as long as the search that reads it, also when it is replaced meanwhile.
  connect(search, &QObject::destroyed, search, [network] {});
  search->setPort(m_discoveryPort);
  search->setTiming(m_discoveryTiming);
  return search->start(hints);
}

}  // namespace velmora
