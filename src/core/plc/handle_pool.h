#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include "core/model/plant.h"
#include "core/plc/plc_value.h"

namespace velmora {

class LibPlcTag;

// The libplctag handles of one connection, kept open between polls. It lives in the worker's
// thread and is used only there; requests arrive as queued calls of the handle…() slots and their
// answers leave as queued signals, one request at a time in arrival order.
//
// Handles are keyed "{tag}|{type}", so one tag asked for as INT and as DINT gets two. A poll makes
// the missing handles together and starts its reads together, then waits for all of them: the
// library packs requests started together into one round trip, and a tag that answers late or
// not at all fails alone. With automatic refresh on, a handle is read once ("primed"); after that
// a poll only checks its status and decodes what the library's own refresh brought. While that refresh is in
// flight the handle answers "pending": the tag keeps its last good value and nothing counts as failed. A
// handle that fails three polls in a row is destroyed and made afresh on the next poll. With automatic
// refresh on, writes go through a second handle of the tag that is never refreshed, so a refresh cannot put
// the old value back into the buffer before it is sent; after a write the polled handle is read again.
class HandlePool : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFailuresBeforeDrop = 3;

  HandlePool(std::shared_ptr<const LibPlcTag> lib, const PlcConfig& target, int autoSyncMs);
  ~HandlePool() override;

  static QString key(const PlcTagRef& tag) { return tag.name + u'|' + tag.type.name(); }

  PlcReadings readMany(const QList<PlcTagRef>& tags);
  PlcWriteResult write(const PlcTagRef& tag, const PlcValue& value);
  void destroyAll();

  int handleCount() const { return m_handles.size(); }
  bool hasHandle(const QString& key) const { return m_handles.contains(key); }
  bool isPrimed(const QString& key) const { return m_primed.contains(key); }

  void handleRead(qint64 id, const QList<PlcTagRef>& tags);
  void handleWrite(qint64 id, const PlcTagRef& tag, const velmora::PlcValue& value);
  // Releases every handle and ends the thread's event loop.
  void handleClose();

 Q_SIGNALS:
  void readDone(qint64 id, const velmora::PlcReadings& readings);
  void writeDone(qint64 id, const velmora::PlcWriteResult& result);

 private:
  // One tag of a request: its key, handle (-1: none) and whether this poll reads it.
  struct Entry {
    PlcTagRef tag;
    QString key;
    int32_t handle = -1;
    bool read = false;
  };
  // Gives each entry its handle, making those it has not got yet together; an entry that gets none
  // has its reason in `failures` (and is tried again next time).
  void open(QList<Entry>& entries, PlcReadings& failures);
  void drop(const QString& key);
  void countFailure(const QString& key);
  // The handle a write of the tag goes through, made when missing; -1 with the reason in `failed`.
  int32_t writeHandle(const PlcTagRef& tag, const QString& key, PlcWriteResult& failed);
  void refreshAfterWrite(const PlcTagRef& tag, const QString& key);

  std::shared_ptr<const LibPlcTag> m_lib;
  PlcConfig m_target;
  int m_autoSyncMs;
  QHash<QString, int32_t> m_handles;
  QHash<QString, int32_t> m_writeHandles;  // only under automatic refresh
  QSet<QString> m_primedWrites;
  QHash<QString, int> m_failures;
  QSet<QString> m_primed;
  QHash<QString, PlcValue> m_lastGood;  // the last value of each primed handle
};

}  // namespace velmora
