#include "core/plc/eip_service.h"

#include <QElapsedTimer>
#include <QPromise>
#include <QTcpSocket>
#include <QtConcurrent>

#include "core/plc/lib_plctag.h"
#include "core/plc/one_shot_ops.h"
#include "core/plc/plc_worker.h"
#include "core/plc/tag_codec.h"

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

template <typename T>
QFuture<T> ready(T value) {
  return QtFuture::makeReadyFuture(std::move(value));
}

}  // namespace

struct EipService::Batch {
  QList<PlcTagRef> tags;
  qsizetype next = 0;
  PlcValues values;
  QElapsedTimer clock;
  QPromise<PlcValues> promise;
};

EipService::EipService(const EipServiceOptions& options, QObject* parent)
    : QObject(parent), m_options(options) {}

EipService::~EipService() = default;

void EipService::report(bool ok, const QString& error) {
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
  Q_EMIT changed();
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
  QObject::connect(retired, &PlcWorker::stopped, retired, &QObject::deleteLater);
}

QFuture<bool> EipService::connect(const PlcConfig& config) {
  m_config = config;
  m_lastError.reset();
  m_consecutiveFailures = 0;
  m_connected = false;
  Q_EMIT changed();
  return QtConcurrent::run(plcPool(), probe, config).then(this, [this, config](const Probe& result) {
    if (!result.reachable) {
      m_lastError = connectFailureText(config, result.error);
      Q_EMIT changed();
      return false;
    }
    m_connected = true;
    m_connectedSince = QDateTime::currentDateTime();
    m_lifeBit = true;
    if (result.binding.lib) m_lib = result.binding.lib;
    retireWorker();
    startWorker();  // without a binding there is no worker: the one-shot path reports why
    Q_EMIT changed();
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
  Q_EMIT changed();
  return seconds;
}

void EipService::setAutoSyncMs(int ms) {
  if (ms == m_autoSyncMs) return;
  m_autoSyncMs = ms;
  if (m_connected) {
    retireWorker();
    startWorker();
  }
  Q_EMIT changed();
}

QFuture<std::optional<qint64>> EipService::readInt(const QString& tag) {
  if (!m_connected) return ready(std::optional<qint64>{});
  return isoRead({m_config, tag, false})
      .then(this, [this, tag](const PlcOutcome<std::optional<PlcValue>>& out) {
        report(out.value.has_value(), out.libraryError.isEmpty() ? readFailed(tag) : out.libraryError);
        return out.value ? std::optional<qint64>(std::get<qint64>(*out.value)) : std::nullopt;
      });
}

QFuture<std::optional<double>> EipService::readReal(const QString& tag) {
  if (!m_connected) return ready(std::optional<double>{});
  return isoRead({m_config, tag, true})
      .then(this, [this, tag](const PlcOutcome<std::optional<PlcValue>>& out) {
        report(out.value.has_value(), out.libraryError.isEmpty() ? readFailed(tag) : out.libraryError);
        return out.value ? std::optional<double>(plcValueToDouble(*out.value)) : std::nullopt;
      });
}

QFuture<std::optional<PlcValue>> EipService::readTagTyped(const QString& tag, const QString& type) {
  if (!m_connected) return ready(std::optional<PlcValue>{});
  return isoReadTyped(m_config, tag, type)
      .then(this, [this, tag](const PlcOutcome<std::optional<PlcValue>>& out) {
        report(out.value.has_value(), out.libraryError.isEmpty() ? readFailed(tag) : out.libraryError);
        return out.value;
      });
}

QFuture<QMap<QString, qint64>> EipService::readManyInt(const QStringList& tags) {
  if (!m_connected || tags.isEmpty()) return ready(QMap<QString, qint64>{});
  return isoReadManyInt(m_config, tags).then(this, [this](const PlcOutcome<PlcValues>& out) {
    QMap<QString, qint64> values;
    for (auto it = out.value.cbegin(); it != out.value.cend(); ++it)
      values.insert(it.key(), std::get<qint64>(*it));
    report(!values.isEmpty(), out.libraryError);  // no text of its own: the last error stays
    return values;
  });
}

QFuture<PlcValues> EipService::readBatch(const QList<PlcTagRef>& tags) {
  if (!m_connected || tags.isEmpty()) return ready(PlcValues{});
  QElapsedTimer clock;
  clock.start();
  if (m_worker) {
    return m_worker->readMany(tags).then(this, [this, clock](const PlcValues& values) {
      m_lastBatchMs = clock.elapsed();
      report(!values.isEmpty(), EipService::tr("batch read failed"));
      return values;
    });
  }
  auto batch = std::make_shared<Batch>();
  batch->tags = tags;
  batch->clock = clock;
  batch->promise.start();
  QFuture<PlcValues> future = batch->promise.future();
  stepBatch(batch);
  return future;
}

// The one-shot path: one tag after the other, each read reporting by itself.
void EipService::stepBatch(const std::shared_ptr<Batch>& batch) {
  if (batch->next == batch->tags.size()) {
    m_lastBatchMs = batch->clock.elapsed();
    report(!batch->values.isEmpty(), EipService::tr("batch read failed"));
    batch->promise.addResult(batch->values);
    batch->promise.finish();
    return;
  }
  const PlcTagRef& ref = batch->tags.at(batch->next++);
  const QString name = ref.name;
  if (ref.type == u"REAL") {
    readReal(name).then(this, [this, batch, name](std::optional<double> value) {
      if (value) batch->values.insert(name, *value);
      stepBatch(batch);
    });
  } else {
    readInt(name).then(this, [this, batch, name](std::optional<qint64> value) {
      if (value) batch->values.insert(name, *value);
      stepBatch(batch);
    });
  }
}

QFuture<bool> EipService::write(const QString& tag, bool asReal, PlcValue value) {
  if (!m_connected) return ready(false);
  return isoWrite({m_config, tag, asReal, value}).then(this, [this, tag](const PlcOutcome<bool>& out) {
    report(out.value, out.libraryError.isEmpty() ? writeFailed(tag) : out.libraryError);
    return out.value;
  });
}

QFuture<bool> EipService::writeInt(const QString& tag, qint64 value) {
  return write(tag, false, value);
}

QFuture<bool> EipService::writeReal(const QString& tag, double value) {
  return write(tag, true, value);
}

QFuture<bool> EipService::writeTyped(const QString& tag, const QString& type, double value) {
  if (!m_connected || tag.isEmpty()) return ready(false);
  if (!m_worker) return type == u"REAL" ? writeReal(tag, value) : writeInt(tag, truncateToInteger(value));
  return m_worker->write(tag, type, value).then(this, [this, tag](bool ok) {
    report(ok, writeFailed(tag));
    return ok;
  });
}

}  // namespace velmora
