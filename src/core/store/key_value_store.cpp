#include "core/store/key_value_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent>

#include <filesystem>

namespace velmora {

struct KeyValueStore::Change {
  QString key;
  int kind = 0;  // 0 removes the key
  QVariant value;
  std::shared_ptr<const KeyValueStore::TextProducer> producer;
};

namespace {

// The store opens before the program's language is chosen: its reasons stay in English and are
// translated where they are shown (KeyValueStore::reasonText).
// Each reason is marked where it is written, so that the translation tools find it.
QString reason(const char* text) {
  return QString::fromLatin1(text);
}

QSqlDatabase openDatabase(const QString& path, const QString& connection, QString* error) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  db.setDatabaseName(path);
  if (!db.open()) {
    *error = db.lastError().text();
    return db;
  }
  QSqlQuery q(db);
  // A file that is no database fails here already, not only at the first read.
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
    *error = q.lastError().text();
    return db;
  }
  q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
  if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                             "value)")))
    *error = q.lastError().text();
  return db;
}

// Opens a file that cannot be written only to read it. Without a journal beside it, SQLite is told
// the file will not change, so it makes no journal files of its own that would outlast the run
// with the file's read-only rights.
QSqlDatabase openForReading(const QString& path, const QString& connection, QString* error) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  const QFileInfo wal(path + QStringLiteral("-wal"));
  if (wal.exists() && wal.size() > 0) {
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  } else {
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?immutable=1"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
  }
  if (!db.open()) *error = db.lastError().text();
  return db;
}

// The reason a write failed, in words for the user where SQLite's own are obscure.
QString describe(const QSqlError& error) {
  if (error.nativeErrorCode() == QLatin1String("13"))
    return reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "the disk is full"));
  if (error.nativeErrorCode() == QLatin1String("8"))
    return reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "the file is read-only"));
  return error.text();
}

// Why the file cannot be written, as far as its rights and its folder's tell; empty when it can.
// Checked before SQLite opens the file, which would otherwise leave read-only journal files.
QString unwritableReason(const QString& path) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir())
    return reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "its folder does not exist"));
  if (file.exists() && !file.isWritable())
    return reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "the file is read-only"));
  if (!folder.isWritable())
    return reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "its folder is read-only"));
  return {};
}

// A file of no bytes was a project once (a new one is never left empty): it is not read as a
// new, empty project.
bool isEmptyFile(const QString& path) {
  const QFileInfo file(path);
  const QFileInfo wal(path + QStringLiteral("-wal"));
  return file.exists() && file.size() == 0 && !(wal.exists() && wal.size() > 0);
}

QString newConnectionName(const char* use) {
  return QString::fromLatin1(use) + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// "{file}.damaged-{stamp}", or with "-2", "-3", … when a file of that name (or its journal) exists.
QString asideName(const QString& path) {
  const QString base = path + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = base;
  for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")); ++n)
    name = base + QStringLiteral("-%1").arg(n);
  return name;
}

}  // namespace

// Owns the writer's own database connection; lives on the writer thread and answers the store by
// queued calls (the store outlives the thread).
class StoreWriter : public QObject {
  using Change = KeyValueStore::Change;

 public:
  StoreWriter(QString path, KeyValueStore* store) : m_path(std::move(path)), m_store(store) {}
  ~StoreWriter() override { close(); }

  // Puts the changes into an open database in one transaction: all of them or none.
  static QString putAll(QSqlDatabase& db, const QList<Change>& changes) {
    if (!db.transaction()) return describe(db.lastError());
    QString error;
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
      if (!ok) {
        error = describe((c.kind == 0 ? del : put).lastError());
        break;
      }
    }
    put.finish();
    del.finish();
    if (error.isEmpty() && !db.commit()) error = describe(db.lastError());
    if (!error.isEmpty()) db.rollback();
    return error;
  }

  // A change that changes nothing, written as every change is: it fails at the start, where a full
  // disk or a file SQLite may only read would otherwise fail the user's first edit.
  static QString probe(QSqlDatabase& db) {
    const QString key = QStringLiteral("\x01write-probe");
    return putAll(db, {Change{key, 1, QString(), nullptr}, Change{key, 0, {}, nullptr}});
  }

  // Writes the changes into a new file at path, replacing what is there only once the new file
  // is complete. Blocking; runs on any thread with a connection of its own.
  static QString writeCopy(const QString& path, const QList<Change>& changes) {
    const QString partial = path + QStringLiteral(".partial");
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
      QFile::remove(partial + suffix);
    QString error = unwritableReason(partial);
    const QString connection = newConnectionName("kv-copy-");
    if (error.isEmpty()) {
      QSqlDatabase db = openDatabase(partial, connection, &error);
      if (error.isEmpty()) error = putAll(db, changes);
      db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    std::error_code renamed;
    if (error.isEmpty()) std::filesystem::rename(partial.toStdU16String(), path.toStdU16String(), renamed);
    if (error.isEmpty() && renamed) error = QString::fromLocal8Bit(renamed.message());
    if (!error.isEmpty()) QFile::remove(partial);
    return error;
  }

  void write(const QList<Change>& changes) {
    const QString error = writeAll(changes);
    QMetaObject::invokeMethod(
        m_store, [store = m_store, error, changes] { store->onBatchWritten(error, changes); },
        Qt::QueuedConnection);
  }

  void setAside(const QList<Change>& everything) {
    close();
    const QString keptAs = asideName(m_path);
    QString error;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      if (QFileInfo::exists(m_path + suffix) && !QFile::rename(m_path + suffix, keptAs + suffix)) {
        error = QCoreApplication::translate("velmora::KeyValueStore", "%1 cannot be renamed.")
                    .arg(m_path + suffix);
        break;
      }
    }
    if (error.isEmpty()) error = writeAll(everything);
    QMetaObject::invokeMethod(
        m_store, [store = m_store, keptAs, error] { store->onSetAside(keptAs, error); },
        Qt::QueuedConnection);
  }

  void sync() {}

 private:
  void close() {
    if (m_connection.isEmpty()) return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
  }

  QString writeAll(const QList<Change>& changes) {
    QString error = writeInTransaction(changes);
    // The next batch opens the file afresh: the disk may be back, or the file replaced.
    if (!error.isEmpty()) close();
    return error;
  }

  QString writeInTransaction(const QList<Change>& changes) {
    QString error;
    if (m_connection.isEmpty()) {
      error = unwritableReason(m_path);
      if (!error.isEmpty()) return error;
      m_connection = newConnectionName("kv-writer-");
      openDatabase(m_path, m_connection, &error);
      if (!error.isEmpty()) return error;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) return QStringLiteral("The store file is not open: %1").arg(m_path);
    return putAll(db, changes);  // all of the batch or nothing: it is sent again whole
  }

  QString m_path;
  KeyValueStore* m_store;
  QString m_connection;
};

KeyValueStore::KeyValueStore(const QString& filePath, QObject* parent)
    : QObject(parent), m_filePath(filePath) {
  load();
  m_thread = new QThread(this);
  m_thread->setObjectName(QStringLiteral("store-writer"));
  m_writer = new StoreWriter(m_filePath, this);
  m_writer->moveToThread(m_thread);
  connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
  m_thread->start();
  m_retry = new QTimer(this);
  m_retry->setSingleShot(true);
  m_retry->setInterval(kRetryMs);
  connect(m_retry, &QTimer::timeout, this, &KeyValueStore::retry);
}

KeyValueStore::~KeyValueStore() {
  flush();
  m_thread->quit();
  m_thread->wait();
}

QString KeyValueStore::reasonText(const QString& reason) {
  return QCoreApplication::translate("velmora::KeyValueStore", reason.toUtf8().constData());
}

QString KeyValueStore::defaultFilePath() {
  QString dir = qEnvironmentVariable("VELMORA_DATA_DIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(dir).filePath(QStringLiteral("store.sqlite3"));
}

void KeyValueStore::load() {
  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  if (isEmptyFile(m_filePath)) {
    m_openError = reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "the project file is empty"));
    return;
  }
  // A file that cannot be written is still read; the reason stands from the start, before any change.
  m_writeError = unwritableReason(m_filePath);
  const QString connection = newConnectionName("kv-load-");
  {
    QSqlDatabase db;
    if (m_writeError.isEmpty())
      db = openDatabase(m_filePath, connection, &m_openError);
    else if (QFileInfo::exists(m_filePath))
      db = openForReading(m_filePath, connection, &m_openError);
    if (m_openError.isEmpty() && db.isOpen()) {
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
        if (q.lastError().isValid()) {
          // A file damaged after its first pages: what was read may be a part only.
          m_openError = q.lastError().text();
          m_values.clear();
        }
      } else {
        m_openError = q.lastError().text();
      }
      q.finish();
      if (m_openError.isEmpty() && m_writeError.isEmpty()) m_writeError = StoreWriter::probe(db);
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
  // A file that could not be read is never written: the changes wait in memory until it is set aside.
  if (m_pending.isEmpty() || !m_openError.isEmpty()) return;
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
  m_inFlightKeys += int(changes.size());
  QMetaObject::invokeMethod(
      m_writer, [w = m_writer, changes] { w->write(changes); }, Qt::QueuedConnection);
}

void KeyValueStore::onBatchWritten(const QString& error, const QList<Change>& batch) {
  m_inFlight = qMax(0, m_inFlight - 1);
  m_inFlightKeys = qMax(0, m_inFlightKeys - int(batch.size()));
  if (!error.isEmpty()) {
    // Back into the queue, behind any newer change of the same key.
    for (const Change& c : batch) {
      if (m_pending.contains(c.key)) continue;
      if (c.kind == 0)
        m_pending.insert(c.key, std::nullopt);
      else
        m_pending.insert(c.key, Value{Kind(c.kind), c.value, c.producer});
    }
    const bool first = m_writeError.isEmpty();
    m_writeError = error;
    m_retry->start();
    Q_EMIT writeFailed(error);
    if (first) Q_EMIT stateChanged();
    return;
  }
  if (!m_writeError.isEmpty()) {
    m_writeError.clear();
    m_retry->stop();
    Q_EMIT stateChanged();
  }
  if (m_inFlight == 0 && !m_pending.isEmpty()) sendPending();
}

void KeyValueStore::retry() {
  if (m_inFlight == 0) sendPending();
}

QList<KeyValueStore::Change> KeyValueStore::allValues() const {
  QList<Change> everything;
  everything.reserve(m_values.size());
  for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
    everything.append(Change{it.key(), int(it->kind), it->value, it->producer});
  return everything;
}

void KeyValueStore::setAside() {
  // Everything in memory goes into the new file; what waited to be written is part of it.
  const QList<Change> everything = allValues();
  m_pending.clear();
  ++m_inFlight;
  QMetaObject::invokeMethod(
      m_writer, [w = m_writer, everything] { w->setAside(everything); }, Qt::QueuedConnection);
}

bool KeyValueStore::canSetAside() const {
  return !m_openError.isEmpty() && QFileInfo(QFileInfo(m_filePath).absolutePath()).isWritable();
}

QFuture<QString> KeyValueStore::saveCopy(const QString& path) {
  if (QFileInfo(path).absoluteFilePath() == QFileInfo(m_filePath).absoluteFilePath())
    return QtFuture::makeReadyFuture(
        reason(QT_TRANSLATE_NOOP("velmora::KeyValueStore", "it is the project file itself")));
  return QtConcurrent::run(
      [path, everything = allValues()] { return StoreWriter::writeCopy(path, everything); });
}

void KeyValueStore::onSetAside(const QString& keptAs, const QString& error) {
  m_inFlight = qMax(0, m_inFlight - 1);
  if (error.isEmpty()) {
    m_openError.clear();
    m_writeError.clear();
    m_retry->stop();
  } else {
    // Nothing was lost: the whole map is sent again with the next write.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
      if (!m_pending.contains(it.key())) m_pending.insert(it.key(), it.value());
    m_writeError = error;
  }
  Q_EMIT setAsideDone(error.isEmpty() ? keptAs : QString(), error);
  Q_EMIT stateChanged();
  if (m_inFlight == 0 && !m_pending.isEmpty() && error.isEmpty()) sendPending();
}

bool KeyValueStore::flush() {
  if (!m_thread->isRunning() || !m_openError.isEmpty()) return !hasUnsavedChanges();
  // One more try for what failed before, then wait for the writer and take in its answers.
  for (int round = 0; round < 2; ++round) {
    sendPending();
    QMetaObject::invokeMethod(m_writer, &StoreWriter::sync, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!hasUnsavedChanges()) return true;
  }
  return false;
}

}  // namespace velmora
