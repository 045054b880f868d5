#include "core/plc/eip_service.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include "core/plc/lib_plctag.h"
#include "core/plc/one_shot_ops.h"
#include "core/plc/plc_worker.h"

namespace velmora {

namespace {

struct Probe {
  bool reachable = false;
  QString error;
  LibPlcTag::Loaded binding;
};

// Runs on the controller pool: a plain TCP connect, closed at once. The binding is made here too,
// so that the worker started after it finds it ready and the UI thread never opens the library.
Probe probe(const PlcConfig& target) {
  Probe result;
  QTcpSocket socket;
  socket.connectToHost(target.ip, static_cast<quint16>(target.port));
  result.reachable = socket.waitForConnected(EipService::kProbeTimeoutMs);
  if (!result.reachable) result.error = socket.errorString();
  socket.abort();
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

QString readFailed(const QString& tag) {
  return EipService::tr("read failed: %1").arg(tag);
}
QString writeFailed(const QString& tag) {
  return EipService::tr("write failed: %1").arg(tag);
}

using OneShotValues = PlcOutcome<QList<std::optional<PlcValue>>>;

// The values read for the tags, by name; a later tag of the same name wins.
PlcValues valuesByName(const QList<PlcTagRef>& tags, const QList<std::optional<PlcValue>>& read) {
  PlcValues values;
  for (qsizetype i = 0; i < tags.size() && i < read.size(); ++i)
    if (read[i]) values.insert(tags[i].name, *read[i]);
  return values;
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

void EipService::report(bool ok, const QString& error) {
  const std::optional<QString> errorBefore = m_lastError;
  if (ok) {
    m_lifeBit = !m_lifeBit;
    m_lastError.reset();
    m_consecutiveFailures = 0;
    ++m_okCount;
  } else {
    ++m_consecutiveFailures;
    ++m_failCount;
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
  if (!m_connected) return QtFuture::makeReadyFuture(std::optional<PlcValue>{});
  return isoRead(m_config, tag)
      .then(this, [this, name = tag.name](const PlcOutcome<std::optional<PlcValue>>& out) {
        report(out.value.has_value(), out.libraryError.isEmpty() ? readFailed(name) : out.libraryError);
        return out.value;
      });
}

QFuture<PlcValues> EipService::readBatch(const QList<PlcTagRef>& tags, PlcRoute route) {
  if (!m_connected || tags.isEmpty()) return QtFuture::makeReadyFuture(PlcValues{});
  if (route == PlcRoute::oneShot) {
    return isoReadEach(m_config, tags).then(this, [this, tags](const OneShotValues& out) {
      const PlcValues values = valuesByName(tags, out.value);
      report(!values.isEmpty(), out.libraryError);  // no text of its own: the last error stays
      return values;
    });
  }
  QElapsedTimer clock;
  clock.start();
  const auto finish = [this, clock](const PlcValues& values) {
    m_lastBatchMs = clock.elapsed();
    report(!values.isEmpty(), EipService::tr("batch read failed"));
    return values;
  };
  if (m_worker) return m_worker->readMany(tags).then(this, finish);
  // The one-shot path reads the tags as the worker types them, a REAL as a real and everything
  // else as an integer, and each read reports by itself.
  QList<PlcTagRef> refs;
  for (const PlcTagRef& tag : tags)
    refs.append({tag.name, tag.type == DataType::real ? tag.type : TagType()});
  return isoReadEach(m_config, refs).then(this, [this, refs, finish](const OneShotValues& out) {
    for (qsizetype i = 0; i < refs.size(); ++i) {
      const bool answered = i < out.value.size() && out.value[i].has_value();
      report(answered, out.libraryError.isEmpty() ? readFailed(refs[i].name) : out.libraryError);
    }
    return finish(valuesByName(refs, out.value));
  });
}

QFuture<bool> EipService::write(const PlcTagRef& tag, PlcValue value, PlcRoute route) {
  if (!m_connected || (route == PlcRoute::worker && tag.name.isEmpty()))
    return QtFuture::makeReadyFuture(false);
  if (route == PlcRoute::worker && m_worker) {
    return m_worker->write(tag, plcValueToDouble(value)).then(this, [this, name = tag.name](bool ok) {
      report(ok, writeFailed(name));
      return ok;
    });
  }
  return isoWrite(m_config, tag, value).then(this, [this, name = tag.name](const PlcOutcome<bool>& out) {
    report(out.value, out.libraryError.isEmpty() ? writeFailed(name) : out.libraryError);
    return out.value;
  });
}

}  // namespace velmora
