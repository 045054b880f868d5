#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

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

// Which way a batch read or a write goes to the controller.
enum class PlcRoute {
  // A background task of its own that creates its tag handles, uses them once and destroys them:
  // occasional reads and writes.
  oneShot,
  // The connection's worker, which keeps its handles open and refreshed between requests: the
  // cyclic poll of a screen and the writes of its elements.
  worker,
};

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
// Single reads are one-shot operations; batch reads and writes go the PlcRoute their caller names,
// the worker route falling back to one-shot operations while no worker runs. While not connected
// every read and write answers at once with nothing, starts no task and changes no state.
// Failures are never raised: reads give none or an empty map, writes false, and the counters and
// lastError record them. The counters keep the link's failures apart from the tags' own (a tag the
// controller does not have, or not of that type or size): a wrong tag name on one screen does not
// make a healthy link look failing. Every change of the state is notified: linkChanged() for the link,
// statsChanged() for its statistics, changed() for either.
class EipService : public QObject {
  Q_OBJECT
 public:
  static constexpr int kProbeTimeoutMs = 4000;
  static constexpr int kDefaultAutoSyncMs = 250;
  // Statistics changes are gathered for this long and notified once: no poll runs faster (the
  // quickest HMI refresh rate), and a poll that reads tag by tag gives one notification.
  static constexpr int kStatsNotifyMs = 200;

  explicit EipService(QObject* parent = nullptr) : EipService(EipServiceOptions{}, parent) {}
  explicit EipService(const EipServiceOptions& options, QObject* parent = nullptr);
  ~EipService() override;

  const PlcConfig& config() const { return m_config; }
  bool connected() const { return m_connected; }
  // Flips on every successful operation: the link's heartbeat.
  bool lifeBit() const { return m_lifeBit; }
  std::optional<QString> lastError() const { return m_lastError; }
  std::optional<QDateTime> connectedSince() const { return m_connectedSince; }
  // Failures of the link since the last success, and since start-up.
  qint64 consecutiveFailures() const { return m_consecutiveFailures; }
  qint64 okCount() const { return m_okCount; }
  qint64 failCount() const { return m_failCount; }
  // Operations that failed by the tag's own fault, since start-up.
  qint64 tagFailCount() const { return m_tagFailCount; }
  // Round trip of the last answered identity request.
  std::optional<qint64> latencyMs() const { return m_latencyMs; }
  PlcWorker* worker() const { return m_worker.get(); }
  int autoSyncMs() const { return m_autoSyncMs; }
  std::optional<qint64> lastBatchMs() const { return m_lastBatchMs; }

  // Connected means the controller's EtherNet/IP port accepted a TCP connection within 4 s;
  // nothing is sent. On success a new worker starts.
  QFuture<bool> connectTo(const PlcConfig& config);
  // Whether a TCP connection to the address and port comes within the time-out; it is closed at
  // once. Runs on the controller pool and touches no connection state.
  static QFuture<bool> portReachable(const QString& ip, qint64 port, int timeoutMs);
  // The whole seconds the connection lasted (0 when not connected).
  qint64 disconnect();
  void setAutoSyncMs(int ms);

  // One tag by a one-shot operation, decoded as decodeValue() does: by its type when its data has
  // that type's size, without a type (or with one the program does not know) as an integer by its
  // size. Reports "read failed: {tag} ({reason})" when no value came.
  QFuture<std::optional<PlcValue>> read(const PlcTagRef& tag);
  // The same read with the reason when no value came ("not connected" while not connected), for
  // the screens that show why a tag cannot be read.
  QFuture<PlcReading> readWithReason(const PlcTagRef& tag);
  // Several tags; those that could not be read are absent from the map, and an empty list gives an
  // empty map at once without a report.
  // - oneShot: one task reads the tags together, each as read() does (the library packs their
  //   requests into few round trips), and reports once without a text of its own (a failure keeps
  //   the last error).
  // - worker: the connection's worker reads them (the poll of a screen); lastBatchMs becomes the
  //   batch's duration and "batch read failed: {tag} ({reason})" the error when nothing came.
  //   Without a worker each tag is read by a one-shot operation with its type (another type name as
  //   an integer by its size) and reports by itself.
  // Each tag that gave no value has its reason in the readings' failures.
  QFuture<PlcReadings> readBatch(const QList<PlcTagRef>& tags, PlcRoute route);
  // One value to one tag as encodeValue() puts it: as the tag's type, which the tag's data must
  // have the size of (a LINT is not written into a 4-byte tag), or without a type as an integer
  // of the tag's own width; a tag of another size is refused.
  // - oneShot: a handle of its own for this write.
  // - worker: the worker's write handle of the tag; the worker then reads its polled copy of the
  //   tag again. Without a worker, the one-shot write.
  // An empty tag name is refused without a report.
  // A value the tag's type cannot hold (WriteValue) is refused before anything is sent, without a
  // report; every other failure reports "write failed: {tag} ({reason})". The result says why.
  QFuture<PlcWriteResult> write(const PlcTagRef& tag, PlcValue value, PlcRoute route);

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
  // The link: connected or not, the target, the worker and its period, the last error text.
  // Sent at once after every change.
  void linkChanged();
  // The link's statistics: the counters, the life bit, the duration of the last batch. Sent
  // kStatsNotifyMs after the first of a run of changes, for all of them, or at once with a link
  // change.
  void statsChanged();
  // After each of the two, for listeners that show both.
  void changed();

 private:
  void report(bool ok, const QString& error = {}, PlcFault fault = PlcFault::link);
  // A link change notifies at once and takes pending statistics along; statistics alone wait for
  // m_statsTimer.
  void notifyLink(bool withStats = false);
  void notifyStats();
  void startWorker();
  void retireWorker();

  EipServiceOptions m_options;
  PlcConfig m_config;
  bool m_connected = false;
  bool m_lifeBit = false;
  std::optional<QString> m_lastError;
  std::optional<QDateTime> m_connectedSince;
  qint64 m_consecutiveFailures = 0;
  qint64 m_okCount = 0;
  qint64 m_failCount = 0;
  qint64 m_tagFailCount = 0;
  std::optional<qint64> m_latencyMs;
  std::unique_ptr<PlcWorker> m_worker;
  std::shared_ptr<const LibPlcTag> m_lib;  // from the last successful connect, for new workers
  int m_autoSyncMs = kDefaultAutoSyncMs;
  std::optional<qint64> m_lastBatchMs;
  QTimer m_statsTimer;  // runs while a statistics notification is pending

  // Discovery
  std::shared_ptr<const NetworkProvider> m_discoveryNetwork;  // made on first use when not given
  quint16 m_discoveryPort = kEipPort;
  DiscoveryTiming m_discoveryTiming;
};

}  // namespace velmora
