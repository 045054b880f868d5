#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QThread;
class QTimer;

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
//
// Nothing is lost when the disk fails: a file that cannot be opened or read at the start (a file of
// no bytes included) is named by openError() (the store then starts empty, keeps every change in
// memory and never writes to that file) and can be set aside for a new one where its folder can be
// written; a file that can be read but not written (a read-only file or folder, a full disk) is
// found at the start and named by writeError() before any change; a batch that cannot be written
// stays in memory, writeError() says why, and it is tried again every few seconds and with the next
// change until it is on disk. Either way a copy of everything in memory can be saved to another
// file. stateChanged() follows every change of either.
class KeyValueStore : public QObject {
  Q_OBJECT
 public:
  // Produces a text value off the UI thread. It must own copies of what it reads.
  using TextProducer = std::function<QString()>;

  explicit KeyValueStore(const QString& filePath, QObject* parent = nullptr);
  ~KeyValueStore() override;

  // $VELMORA_DATA_DIR/store.sqlite3 when that is set, else the application data folder.
  static QString defaultFilePath();

  static constexpr int kRetryMs = 5000;

  // A reason given by openError(), writeError() or saveCopy() in the language of the program.
  static QString reasonText(const QString& reason);

  QString filePath() const { return m_filePath; }
  // Empty unless opening or writing the file failed; the store then keeps working in memory.
  QString lastError() const { return m_writeError.isEmpty() ? m_openError : m_writeError; }
  // Why the file could not be opened or read at the start; empty when it could.
  QString openError() const { return m_openError; }
  // Why the latest write failed; empty while writing works.
  QString writeError() const { return m_writeError; }
  // Changes not yet on disk because writing failed or the file could not be read (changes on their
  // way to the disk do not count).
  bool hasUnsavedChanges() const { return unsavedChangeCount() > 0; }
  // How many keys hold changes that are not on disk.
  int unsavedChangeCount() const {
    return m_writeError.isEmpty() && m_openError.isEmpty() ? 0 : int(m_pending.size()) + m_inFlightKeys;
  }

  // Keeps the file that could not be opened aside, renamed to "{file}.damaged-{yyyyMMdd-HHmmss}"
  // (with "-2", "-3", … when that name is taken; never deleted or overwritten), together with its
  // journal, and writes what is in memory now into a new file. Works on the writer thread;
  // setAsideDone() follows with the name the old file got, or the reason it could not be done.
  void setAside();
  // True when the file could not be read and its folder can take the new file.
  bool canSetAside() const;
  // Writes everything in memory now into a new file at path (replacing one that is there once the
  // new one is complete), off the UI thread; the store goes on with its own file. Gives an empty
  // text when done, else why not.
  QFuture<QString> saveCopy(const QString& path);
  // Tries the unsaved changes again now.
  void retry();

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

  // Writes everything changed so far and waits until it is on disk; false when it could not be
  // written (writeError() says why).
  bool flush();

 Q_SIGNALS:
  void writeFailed(const QString& error);
  void stateChanged();
  void setAsideDone(const QString& keptAs, const QString& error);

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
  struct Change;  // one key's change on its way to the disk
  // Every value in memory as changes that write it.
  QList<Change> allValues() const;
  void onBatchWritten(const QString& error, const QList<Change>& batch);
  void onSetAside(const QString& keptAs, const QString& error);

  QString m_filePath;
  QString m_openError;
  QString m_writeError;
  QHash<QString, Value> m_values;
  QHash<QString, std::optional<Value>> m_pending;  // nullopt: remove
  bool m_scheduled = false;
  int m_inFlight = 0;
  int m_inFlightKeys = 0;  // keys of the write batches on their way
  QThread* m_thread = nullptr;
  StoreWriter* m_writer = nullptr;
  QTimer* m_retry = nullptr;

  friend class StoreWriter;
};

}  // namespace velmora
