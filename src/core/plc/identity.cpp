/*
 * Asks one controller for its identity over UDP without blocking. A self-deleting request object
 * opens the transport, sends the ListIdentity datagram and waits for a reply that parses, the
 * timeout or its own destruction, whichever comes first. Each of these ends in finish(), which
 * settles the future once.
 */
#include "core/plc/identity.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QPromise>
#include <QTimer>

#include "core/plc/datagram_transport.h"

namespace velmora {

namespace {

// One identity request; deletes itself once its future is finished.
class IdentityRequest final : public QObject {
 public:
  explicit IdentityRequest(QObject* parent) : QObject(parent), m_transport(new UdpTransport()) {
    m_transport->setParent(this);
    connect(m_transport, &DatagramTransport::received, this, &IdentityRequest::onReceived);
  }
  // Settles the future when the context dies first. The transport is still alive here, since
  // QObject deletes its children only after this body has run.
  ~IdentityRequest() override { finish(std::nullopt); }

  QFuture<std::optional<ControllerInfo>> start(const QString& ip, quint16 port,
                                               std::chrono::milliseconds timeout) {
    m_promise.start();
    m_clock.start();
    const QHostAddress address(ip);
    if (address.isNull() || !m_transport->open()) {
      QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
    } else {
      m_transport->send(buildListIdentity(), address, port);
      QTimer::singleShot(timeout, this, [this] { finish(std::nullopt); });
    }
    return m_promise.future();
  }

 private:
  void onReceived(const QByteArray& datagram) {
    // A datagram that does not parse is ignored and the wait goes on. The sender is passed empty,
    // so the result's address stays empty.
    if (auto info = parseListIdentity(datagram, {}, m_clock.elapsed())) finish(std::move(info));
  }

  void finish(std::optional<ControllerInfo> result) {
    // A reply, the timer and the destructor can all arrive here; only the first may set the
    // result.
    if (m_finished) return;
    m_finished = true;
    m_transport->close();
    m_promise.addResult(std::move(result));
    m_promise.finish();
    deleteLater();
  }

  DatagramTransport* m_transport;
  QElapsedTimer m_clock;
  QPromise<std::optional<ControllerInfo>> m_promise;
  bool m_finished = false;
};

}  // namespace

QFuture<std::optional<ControllerInfo>> fetchIdentity(const QString& ip, quint16 port, QObject* context,
                                                     std::chrono::milliseconds timeout) {
  auto* request = new IdentityRequest(context);
  return request->start(ip, port, timeout);
}

}  // namespace velmora
