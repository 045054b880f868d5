#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/model/plant.h"
#include "core/plc/discovery.h"
#include "core/plc/list_identity.h"
#include "core/plc/plc_value.h"
#include "core/plc/plc_worker.h"
#include "core/plc/tag_listing.h"

namespace velmora {

class LibPlcTag;

// How EipService polls: the program always uses a worker; tests and benchmarks also measure the
// one-shot path and shorten the worker's reply time-out.
struct EipServiceOptions {
  bool useWorker = true;
  std::chrono::milliseconds workerReplyTimeout = PlcWorker::kReplyTimeout;
};

// The one way to the controller: the connection, the health of the link and every tag read and
// write. Used on the UI thread only; every operation runs in the background and answers through a
// QFuture (continue with .then(context, …) or a QFutureWatcher, never block on it).
//
// Single reads and writes are one-shot operations; batch reads and typed writes go to the
// connection's PlcWorker when one runs, else one tag at a time by one-shot operations. While not
// connected every read and write answers at once with nothing, starts no task and changes no state.
// Failures are never raised: reads give none or an empty map, writes false, and the counters and
// lastError record them. changed() follows every change of the state.
class EipService : public QObject {
  Q_OBJECT
 public:
  static constexpr int kProbeTimeoutMs = 4000;
  static constexpr int kDefaultAutoSyncMs = 250;

  explicit EipService(QObject* parent = nullptr) : EipService(EipServiceOptions{}, parent) {}
  explicit EipService(const EipServiceOptions& options, QObject* parent = nullptr);
  ~EipService() override;

  const PlcConfig& config() const { return m_config; }
  bool connected() const { return m_connected; }
  // Flips on every successful operation: the link's heartbeat.
  bool lifeBit() const { return m_lifeBit; }
  std::optional<QString> lastError() const { return m_lastError; }
  std::optional<QDateTime> connectedSince() const { return m_connectedSince; }
  qint64 consecutiveFailures() const { return m_consecutiveFailures; }
  qint64 okCount() const { return m_okCount; }
  qint64 failCount() const { return m_failCount; }
  // Round trip of the last answered identity request.
  std::optional<qint64> latencyMs() const { return m_latencyMs; }
  PlcWorker* worker() const { return m_worker.get(); }
  int autoSyncMs() const { return m_autoSyncMs; }
  std::optional<qint64> lastBatchMs() const { return m_lastBatchMs; }

  // Connected means the controller's EtherNet/IP port accepted a TCP connection within 4 s;
  // nothing is sent. On success a new worker starts.
  QFuture<bool> connectTo(const PlcConfig& config);
  // The whole seconds the connection lasted (0 when not connected).
  qint64 disconnect();
  void setAutoSyncMs(int ms);

  QFuture<std::optional<qint64>> readInt(const QString& tag);
  QFuture<std::optional<double>> readReal(const QString& tag);
  QFuture<std::optional<PlcValue>> readTagTyped(const QString& tag, const TagType& type);
  QFuture<QMap<QString, qint64>> readManyInt(const QStringList& tags);
  QFuture<PlcValues> readBatch(const QList<PlcTagRef>& tags);
  QFuture<bool> writeInt(const QString& tag, qint64 value);
  QFuture<bool> writeReal(const QString& tag, double value);
  QFuture<bool> writeTyped(const QString& tag, const TagType& type, double value);

  // Controller identity
  // The connected controller's identity by one unicast ListIdentity to the configured ip and port;
  // none when not connected or without an answer within 2 s. An answer sets latencyMs to its round
  // trip without a notification.
  QFuture<std::optional<ControllerInfo>> fetchIdentity();
  // Discovery
  // Where searches send: the system's interfaces and broadcasts unless replaced here (tests and
  // tools give loopback lists), on the EtherNet/IP port with the standard timing.
  void setDiscoveryNetwork(std::shared_ptr<const NetworkProvider> network, quint16 port = kEipPort,
                           const DiscoveryTiming& timing = {});
  // Asks the hint addresses, the local /24 networks and the broadcast set for their identity.
  // Needs no connection, changes no state and never fails; ends after the fixed timing.
  QFuture<QList<DiscoveredDevice>> discover(const QStringList& hints);
  // Tag listing
  // Every tag of the controller and its programs, sorted by name; none when the controller
  // listing cannot be read ("browse failed").
  QFuture<std::optional<QList<TagInfo>>> browseTags();
  // The members of a structure template; none when it cannot be read ("udt browse failed").
  QFuture<std::optional<QList<TagInfo>>> browseUdt(int templateId);

 Q_SIGNALS:
  void changed();

 private:
  struct Batch;

  void report(bool ok, const QString& error = {});
  void startWorker();
  void retireWorker();
  void stepBatch(const std::shared_ptr<Batch>& batch);
  QFuture<bool> write(const QString& tag, bool asReal, PlcValue value);

  EipServiceOptions m_options;
  PlcConfig m_config;
  bool m_connected = false;
  bool m_lifeBit = false;
  std::optional<QString> m_lastError;
  std::optional<QDateTime> m_connectedSince;
  qint64 m_consecutiveFailures = 0;
  qint64 m_okCount = 0;
  qint64 m_failCount = 0;
  std::optional<qint64> m_latencyMs;
  std::unique_ptr<PlcWorker> m_worker;
  std::shared_ptr<const LibPlcTag> m_lib;  // from the last successful connect, for new workers
  int m_autoSyncMs = kDefaultAutoSyncMs;
  std::optional<qint64> m_lastBatchMs;

  // Discovery
  std::shared_ptr<const NetworkProvider> m_discoveryNetwork;  // made on first use when not given
  quint16 m_discoveryPort = kEipPort;
  DiscoveryTiming m_discoveryTiming;
};

}  // namespace velmora
