#include "core/store/key_value_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUuid>

namespace velmora {

namespace {

struct Change {
  QString key;
  int kind = 0;  // 0 removes the key
  QVariant value;
  std::shared_ptr<const KeyValueStore::TextProducer> producer;
};

QSqlDatabase openDatabase(const QString& path, const QString& connection, QString* error) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  db.setDatabaseName(path);
  if (!db.open()) {
    *error = db.lastError().text();
    return db;
  }
  QSqlQuery q(db);
  q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
  q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
  if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                             "value)")))
    *error = q.lastError().text();
  return db;
}

}  // namespace

// Owns the writer's own database connection; lives on the writer thread.
class StoreWriter : public QObject {
  Q_OBJECT
 public:
  explicit StoreWriter(QString path) : m_path(std::move(path)) {}
  ~StoreWriter() override {
    if (!m_connection.isEmpty()) {
      QSqlDatabase::database(m_connection, false).close();
      QSqlDatabase::removeDatabase(m_connection);
    }
  }

  void write(const QList<Change>& changes) {
    QString error = writeAll(changes);
    Q_EMIT written(error);
  }
  void sync() {}

 Q_SIGNALS:
  void written(const QString& error);

 private:
  QString writeAll(const QList<Change>& changes) {
    QString error;
    if (m_connection.isEmpty()) {
      m_connection = QStringLiteral("kv-writer-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
      openDatabase(m_path, m_connection, &error);
      if (!error.isEmpty()) return error;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) return QStringLiteral("The store file is not open: %1").arg(m_path);
    db.transaction();
    QSqlQuery put(db);
    put.prepare(QStringLiteral("INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?, ?, ?)"));
    QSqlQuery del(db);
    del.prepare(QStringLiteral("DELETE FROM kv WHERE key = ?"));
    for (const Change& c : changes) {
      bool ok;
      if (c.kind == 0) {
        del.addBindValue(c.key);
        ok = del.exec();
      } else {
        put.addBindValue(c.key);
        put.addBindValue(c.kind);
        put.addBindValue(c.producer ? QVariant((*c.producer)()) : c.value);
        ok = put.exec();
      }
      if (!ok && error.isEmpty()) error = (c.kind == 0 ? del : put).lastError().text();
    }
    if (!db.commit() && error.isEmpty()) error = db.lastError().text();
    return error;
  }

  QString m_path;
  QString m_connection;
};

KeyValueStore::KeyValueStore(const QString& filePath, QObject* parent)
    : QObject(parent), m_filePath(filePath) {
  load();
  m_thread = new QThread(this);
  m_thread->setObjectName(QStringLiteral("store-writer"));
  m_writer = new StoreWriter(m_filePath);
  m_writer->moveToThread(m_thread);
  connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
  connect(m_writer, &StoreWriter::written, this, &KeyValueStore::onBatchWritten);
  m_thread->start();
}

KeyValueStore::~KeyValueStore() {
  flush();
  m_thread->quit();
  m_thread->wait();
}

QString KeyValueStore::defaultFilePath() {
  QString dir = qEnvironmentVariable("VELMORA_DATA_DIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(dir).filePath(QStringLiteral("store.sqlite3"));
}

void KeyValueStore::load() {
  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  const QString connection = QStringLiteral("kv-load-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QSqlDatabase db = openDatabase(m_filePath, connection, &m_lastError);
    if (m_lastError.isEmpty()) {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      // Texts come as their UTF-8 bytes and are decoded when first read: a big project's lists
      // then cost the start nothing but the read.
      if (q.exec(QStringLiteral("SELECT key, kind, CASE kind WHEN 1 THEN CAST(value AS BLOB) ELSE value END "
                                "FROM kv"))) {
        while (q.next()) {
          const int kind = q.value(1).toInt();
          if (kind < 1 || kind > 3) continue;
          m_values.insert(q.value(0).toString(), Value{Kind(kind), q.value(2), nullptr});
        }
      } else {
        m_lastError = q.lastError().text();
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

std::optional<QString> KeyValueStore::getString(const QString& key) const {
  auto it = m_values.constFind(key);
  if (it == m_values.constEnd() || it->kind != Kind::text) return std::nullopt;
  if (it->producer) return (*it->producer)();
  if (it->value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(it->value.toByteArray());
  return it->value.toString();
}

std::optional<QByteArray> KeyValueStore::getUtf8(const QString& key) const {
  auto it = m_values.constFind(key);
  if (it == m_values.constEnd() || it->kind != Kind::text) return std::nullopt;
  if (it->producer) return (*it->producer)().toUtf8();
  if (it->value.typeId() == QMetaType::QByteArray) return it->value.toByteArray();
  return it->value.toString().toUtf8();
}

std::optional<qint64> KeyValueStore::getInt(const QString& key) const {
  auto it = m_values.constFind(key);
  if (it == m_values.constEnd() || it->kind != Kind::integer) return std::nullopt;
  return it->value.toLongLong();
}

std::optional<double> KeyValueStore::getDouble(const QString& key) const {
  auto it = m_values.constFind(key);
  if (it == m_values.constEnd() || it->kind != Kind::real) return std::nullopt;
  return it->value.toDouble();
}

void KeyValueStore::setString(const QString& key, const QString& value) {
  put(key, Value{Kind::text, value, nullptr});
}

void KeyValueStore::setDeferredString(const QString& key, TextProducer producer) {
  put(key, Value{Kind::text, {}, std::make_shared<const TextProducer>(std::move(producer))});
}

void KeyValueStore::setInt(const QString& key, qint64 value) {
  put(key, Value{Kind::integer, value, nullptr});
}

void KeyValueStore::setDouble(const QString& key, double value) {
  put(key, Value{Kind::real, value, nullptr});
}

void KeyValueStore::remove(const QString& key) {
  m_values.remove(key);
  m_pending.insert(key, std::nullopt);
  schedule();
}

void KeyValueStore::put(const QString& key, Value value) {
  m_values.insert(key, value);
  m_pending.insert(key, std::move(value));
  schedule();
}

void KeyValueStore::schedule() {
  if (m_scheduled || m_inFlight > 0) return;  // a batch in flight sends the rest when it is done
  m_scheduled = true;
  QTimer::singleShot(0, this, [this] {
    m_scheduled = false;
    if (m_inFlight == 0) sendPending();
  });
}

void KeyValueStore::sendPending() {
  if (m_pending.isEmpty()) return;
  QList<Change> changes;
  changes.reserve(m_pending.size());
  for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
    if (!it.value())
      changes.append(Change{it.key(), 0, {}, nullptr});
    else
      changes.append(Change{it.key(), int(it.value()->kind), it.value()->value, it.value()->producer});
  }
  m_pending.clear();
  ++m_inFlight;
  QMetaObject::invokeMethod(
      m_writer, [w = m_writer, changes] { w->write(changes); }, Qt::QueuedConnection);
}

void KeyValueStore::onBatchWritten(const QString& error) {
  m_inFlight = qMax(0, m_inFlight - 1);
  if (!error.isEmpty()) {
    m_lastError = error;
    Q_EMIT writeFailed(error);
  }
  if (m_inFlight == 0 && !m_pending.isEmpty()) sendPending();
}

void KeyValueStore::flush() {
  sendPending();
  if (m_thread->isRunning())
    QMetaObject::invokeMethod(m_writer, &StoreWriter::sync, Qt::BlockingQueuedConnection);
}

}  // namespace velmora

#include "key_value_store.moc"
