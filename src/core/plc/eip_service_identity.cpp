/*
 * Requests the controller's identity and keeps the answer's round trip, without calling report().
 */
#include "core/plc/eip_service.h"

#include "core/plc/identity.h"

namespace velmora {

QFuture<std::optional<ControllerInfo>> EipService::fetchIdentity() {
  // Checked before the cast to quint16, which would turn 65537 into port 1.
  if (!m_connected || m_config.port < 1 || m_config.port > 65535)
    return QtFuture::makeReadyFuture(std::optional<ControllerInfo>());
  return velmora::fetchIdentity(m_config.ip, quint16(m_config.port), this)
      .then(this, [this](std::optional<ControllerInfo> info) {
        if (info) m_latencyMs = info->rttMs;
        return info;
      });
}

}  // namespace velmora
