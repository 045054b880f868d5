#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace velmora {

class StoreWriter;

// The program's persistent map of text keys to texts, integers and reals, kept in one SQLite file.
//
// Threading contract: the object lives on the UI thread and is used only there. The whole map is
// read once when the store is opened; reads come from memory. Every set or remove changes memory at
// once and is handed to a writer thread at the next turn of the event loop. While the writer is busy,
// further changes wait and are coalesced per key (the latest value wins), so a burst of edits to a
// big list costs one disk write. flush() blocks until everything handed over is on disk; the
// destructor flushes.
class KeyValueStore : public QObject {
  Q_OBJECT
 public:
  // Produces a text value off the UI thread. It must own copies of what it reads.
  using TextProducer = std::function<QString()>;

  explicit KeyValueStore(const QString& filePath, QObject* parent = nullptr);
  ~KeyValueStore() override;

  // $VELMORA_DATA_DIR/store.sqlite3 when that is set, else the application data folder.
  static QString defaultFilePath();

  QString filePath() const { return m_filePath; }
  // Empty unless opening or writing the file failed; the store then keeps working in memory.
  QString lastError() const { return m_lastError; }

  // Each gives nothing for a key that was never set or that holds another kind of value.
  std::optional<QString> getString(const QString& key) const;
  // A text as UTF-8, without decoding it on this thread (for JSON parsed on a worker).
  std::optional<QByteArray> getUtf8(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  bool contains(const QString& key) const { return m_values.contains(key); }
  QStringList keys() const { return m_values.keys(); }

  void setString(const QString& key, const QString& value);
  // Like setString, but the text is made on the writer thread (for big lists whose JSON form
  // would cost the UI thread noticeable time). getString of the key runs the producer.
  void setDeferredString(const QString& key, TextProducer producer);
  void setInt(const QString& key, qint64 value);
  void setDouble(const QString& key, double value);
  void remove(const QString& key);

  // Writes everything changed so far and waits until it is on disk.
  void flush();

 Q_SIGNALS:
  void writeFailed(const QString& error);

 private:
  enum class Kind { text = 1, integer = 2, real = 3 };
  struct Value {
    Kind kind = Kind::text;
    QVariant value;
    std::shared_ptr<const TextProducer> producer;  // set for deferred texts
  };

  void load();
  void put(const QString& key, Value value);
  void schedule();
  void sendPending();
  void onBatchWritten(const QString& error);

  QString m_filePath;
  QString m_lastError;
  QHash<QString, Value> m_values;
  QHash<QString, std::optional<Value>> m_pending;  // nullopt: remove
  bool m_scheduled = false;
  int m_inFlight = 0;
  QThread* m_thread = nullptr;
  StoreWriter* m_writer = nullptr;

  friend class StoreWriter;
};

}  // namespace velmora
