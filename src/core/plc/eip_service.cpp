#include "core/plc/eip_service.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include "core/plc/lib_plctag.h"
#include "core/plc/one_shot_ops.h"
#include "core/plc/plc_worker.h"
#include "core/plc/write_value.h"

namespace velmora {

namespace {

struct Probe {
  bool reachable = false;
  QString error;
  LibPlcTag::Loaded binding;
};

// A plain TCP connect, closed at once; the reason when none came. Blocks: only for the pool.
bool tcpConnects(const QString& ip, qint64 port, int timeoutMs, QString* error = nullptr) {
  QTcpSocket socket;
  socket.connectToHost(ip, static_cast<quint16>(port));
  const bool connected = socket.waitForConnected(timeoutMs);
  if (!connected && error) *error = socket.errorString();
  socket.abort();
  return connected;
}

// Runs on the controller pool. The binding is made here too, so that the worker started after it
// finds it ready and the UI thread never opens the library.
Probe probe(const PlcConfig& target) {
  Probe result;
  result.reachable = tcpConnects(target.ip, target.port, EipService::kProbeTimeoutMs, &result.error);
  if (result.reachable) result.binding = LibPlcTag::shared();
  return result;
}

// Translated when the failure happens: the text stays in the language it was reported in.
QString connectFailureText(const PlcConfig& target, const QString& error) {
  return EipService::tr(
             "Connection to %1:%2 failed.\n"
             "• Is the controller at %1 reachable (ping)?\n"
             "• Is EtherNet/IP port %2 open? (default 44818)\n"
             "• Detail: %3")
      .arg(target.ip)
      .arg(target.port)
      .arg(error);
}

// "read failed: {tag} ({reason})"; the reason is left out when there is none.
QString withReason(const QString& text, const QString& reason) {
  return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}
QString readFailed(const QString& tag, const QString& reason) {
  return withReason(EipService::tr("read failed: %1").arg(tag), reason);
}
QString writeFailed(const QString& tag, const QString& reason) {
  return withReason(EipService::tr("write failed: %1").arg(tag), reason);
}

// The readings of the tags, each by tag and type.
PlcReadings readingsOf(const QList<PlcTagRef>& tags, const QList<PlcReading>& read) {
  PlcReadings readings;
  for (qsizetype i = 0; i < tags.size() && i < read.size(); ++i) {
    if (read[i].value)
      readings.setValue(tags[i], *read[i].value);
    else
      readings.setFailure(tags[i], read[i].failure, read[i].fault);
  }
  return readings;
}

// "batch read failed", with the first tag that failed and why.
QString batchFailed(const PlcReadings& readings) {
  if (readings.failures.isEmpty()) return EipService::tr("batch read failed");
  return withReason(EipService::tr("batch read failed: %1").arg(readings.failures.firstKey().name),
                    readings.failures.first());
}

}  // namespace

EipService::EipService(const EipServiceOptions& options, QObject* parent)
    : QObject(parent), m_options(options) {
  m_statsTimer.setSingleShot(true);
  m_statsTimer.setInterval(kStatsNotifyMs);
  connect(&m_statsTimer, &QTimer::timeout, this, [this] {
    Q_EMIT statsChanged();
    Q_EMIT changed();
  });
}

EipService::~EipService() = default;

void EipService::notifyLink(bool withStats) {
  const bool stats = withStats || m_statsTimer.isActive();
  m_statsTimer.stop();
  Q_EMIT linkChanged();
  if (stats) Q_EMIT statsChanged();
  Q_EMIT changed();
}

void EipService::notifyStats() {
  if (!m_statsTimer.isActive()) m_statsTimer.start();
}

void EipService::report(bool ok, const QString& error, PlcFault fault) {
  const std::optional<QString> errorBefore = m_lastError;
  if (ok) {
    m_lifeBit = !m_lifeBit;
    m_lastError.reset();
    m_consecutiveFailures = 0;
    ++m_okCount;
  } else {
    // A tag's own failure leaves the link's counters alone: the controller did answer.
    if (fault == PlcFault::tag) {
      ++m_tagFailCount;
    } else {
      ++m_consecutiveFailures;
      ++m_failCount;
    }
    if (!error.isEmpty()) m_lastError = error;
  }
  if (m_lastError != errorBefore)
    notifyLink(true);
  else
    notifyStats();
}

void EipService::startWorker() {
  if (m_options.useWorker)
    m_worker = PlcWorker::spawn(m_lib, m_autoSyncMs, m_config, m_options.workerReplyTimeout);
}

void EipService::retireWorker() {
  if (!m_worker) return;
  m_worker->dispose();
  // The disposed worker still releases its handles on its thread; it goes when that has ended
  // (or with this service at the end of the program).
  PlcWorker* retired = m_worker.release();
  retired->setParent(this);
  connect(retired, &PlcWorker::stopped, retired, &QObject::deleteLater);
}

QFuture<bool> EipService::portReachable(const QString& ip, qint64 port, int timeoutMs) {
  return runOnPlcPool([ip, port, timeoutMs] { return tcpConnects(ip, port, timeoutMs); });
}

QFuture<bool> EipService::connectTo(const PlcConfig& config) {
  m_config = config;
  m_lastError.reset();
  m_consecutiveFailures = 0;
  m_connected = false;
  notifyLink(true);
  return runOnPlcPool([config] { return probe(config); }).then(this, [this, config](const Probe& result) {
    if (!result.reachable) {
      m_lastError = connectFailureText(config, result.error);
      notifyLink();
      return false;
    }
    m_connected = true;
    m_connectedSince = QDateTime::currentDateTime();
    m_lifeBit = true;
    if (result.binding.lib) m_lib = result.binding.lib;
    retireWorker();
    startWorker();  // without a binding there is no worker: the one-shot path reports why
    notifyLink(true);
    return true;
  });
}

qint64 EipService::disconnect() {
  qint64 seconds = 0;
  if (m_connected && m_connectedSince) seconds = m_connectedSince->secsTo(QDateTime::currentDateTime());
  m_connected = false;
  m_connectedSince.reset();
  retireWorker();
  m_lastBatchMs.reset();
  notifyLink(true);
  return seconds;
}

void EipService::setAutoSyncMs(int ms) {
  if (ms == m_autoSyncMs) return;
  m_autoSyncMs = ms;
  if (m_connected) {
    retireWorker();
    startWorker();
  }
  notifyLink();
}

QFuture<std::optional<PlcValue>> EipService::read(const PlcTagRef& tag) {
  return readWithReason(tag).then([](const PlcReading& reading) { return reading.value; });
}

QFuture<PlcReading> EipService::readWithReason(const PlcTagRef& tag) {
  if (!m_connected) return QtFuture::makeReadyFuture(PlcReading{std::nullopt, tr("not connected")});
  return isoRead(m_config, tag).then(this, [this, name = tag.name](const PlcOutcome<PlcReading>& out) {
    report(out.value.value.has_value(),
           out.libraryError.isEmpty() ? readFailed(name, out.value.failure) : out.libraryError,
           out.libraryError.isEmpty() ? out.value.fault : PlcFault::link);
    return out.libraryError.isEmpty() ? out.value : PlcReading{std::nullopt, out.libraryError};
  });
}

QFuture<PlcReadings> EipService::readBatch(const QList<PlcTagRef>& tags, PlcRoute route) {
  if (!m_connected || tags.isEmpty()) return QtFuture::makeReadyFuture(PlcReadings{});
  if (route == PlcRoute::oneShot) {
    return isoReadEach(m_config, tags).then(this, [this, tags](const PlcOutcome<QList<PlcReading>>& out) {
      PlcReadings readings = readingsOf(tags, out.value);
      if (!out.libraryError.isEmpty())
        for (const PlcTagRef& tag : tags) readings.setFailure(tag, out.libraryError);
      // No text of its own: the last error stays.
      report(!readings.values.isEmpty(), out.libraryError, readings.fault());
      return readings;
    });
  }
  QElapsedTimer clock;
  clock.start();
  const auto finish = [this, clock](const PlcReadings& readings) {
    m_lastBatchMs = clock.elapsed();
    report(!readings.values.isEmpty(), batchFailed(readings), readings.fault());
    return readings;
  };
  if (m_worker) return m_worker->readMany(tags).then(this, finish);
  // The one-shot path reads the tags as the worker types them: a type of the program's own by
  // that type, any other as an integer by its size. Each read reports by itself.
  QList<PlcTagRef> refs;
  for (const PlcTagRef& tag : tags) refs.append({tag.name, tag.type.known() ? tag.type : TagType()});
  return isoReadEach(m_config, refs)
      .then(this, [this, refs, finish](const PlcOutcome<QList<PlcReading>>& out) {
        for (qsizetype i = 0; i < refs.size(); ++i) {
          const bool answered = i < out.value.size() && out.value[i].value.has_value();
          const QString reason = i < out.value.size() ? out.value[i].failure : QString();
          const PlcFault fault = i < out.value.size() && out.libraryError.isEmpty() ? out.value[i].fault
                                                                                    : PlcFault::link;
          report(answered, out.libraryError.isEmpty() ? readFailed(refs[i].name, reason) : out.libraryError,
                 fault);
        }
        return finish(readingsOf(refs, out.value));
      });
}

QFuture<PlcWriteResult> EipService::write(const PlcTagRef& tag, PlcValue value, PlcRoute route) {
  if (!m_connected) return QtFuture::makeReadyFuture(PlcWriteResult{false, tr("not connected")});
  if (tag.name.isEmpty()) return QtFuture::makeReadyFuture(PlcWriteResult{false, tr("no tag name"), true});
  // A value the tag's type cannot hold is refused before anything goes to the controller.
  if (const std::optional<DataType> type = tag.type.known()) {
    const WriteValue::Result checked = WriteValue::fromNumber(value, *type);
    if (!checked) return QtFuture::makeReadyFuture(PlcWriteResult{false, checked.refusal, true});
    value = *checked.value;
  }
  const auto finish = [this, name = tag.name](const PlcWriteResult& result, const QString& libraryError) {
    report(result.written, libraryError.isEmpty() ? writeFailed(name, result.failure) : libraryError,
           libraryError.isEmpty() ? result.fault : PlcFault::link);
    return libraryError.isEmpty() ? result : PlcWriteResult{false, libraryError};
  };
  if (route == PlcRoute::worker && m_worker)
    return m_worker->write(tag, value).then(this, [finish](const PlcWriteResult& result) {
      return finish(result, {});
    });
  return isoWrite(m_config, tag, value).then(this, [finish](const PlcOutcome<PlcWriteResult>& out) {
    return finish(out.value, out.libraryError);
  });
}

}  // namespace velmora
