#pragma once

#include <QFuture>
#include <QString>
#include <chrono>
#include <optional>

#include "core/plc/list_identity.h"

class QObject;

namespace velmora {

// Asks the controller at `ip` (a literal IPv4 address) for its identity with one unicast
// ListIdentity on `port`. The first reply that parses gives the identity, its round trip
// measured from opening the socket; no answer within `timeout`, a text that is not an address
// or a socket error give none. Runs on the caller's event loop and never blocks; the request
// lives under `context` and ends with it.
QFuture<std::optional<ControllerInfo>> fetchIdentity(
    const QString& ip, quint16 port, QObject* context,
    std::chrono::milliseconds timeout = std::chrono::seconds(2));

}  // namespace velmora
