#pragma once

#include "core/model/json_util.h"
#include "core/store/deferred_load.h"
#include "core/store/key_value_store.h"

#include <QByteArray>
#include <QFuture>
#include <QList>

#include <QObject>
#include <QString>
#include <algorithm>

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace velmora {

// Records addressed by an identifier of their own.
template <typename T>
concept HasId = requires(const T& record) {
  { record.id } -> std::convertible_to<QString>;
};

// What every ProjectList has apart from its record type, so that a service can treat its lists
// alike: the store key, the signal, the unreadable flag and the steps of loading.
class ProjectListBase : public QObject {
  Q_OBJECT
 public:
  QString key() const { return m_key; }
  // Whether the stored text could not be read. The list then starts as if nothing were stored, and
  // the text stays in the store untouched until the list is changed.
  bool isUnreadable() const { return m_unreadable; }

  // Starts reading the stored records on `loader`'s pool.
  virtual void load(DeferredLoad& loader) = 0;
  // Takes the stored records in once `loader` said loaded(); does nothing before.
  virtual void takeIn() = 0;
  // Empties the list and removes its key from the store.
  virtual void clear() = 0;

 Q_SIGNALS:
  // After every change, and when the stored records are in.
  void changed();

 protected:
  ProjectListBase(KeyValueStore* store, QString key);

  // The stored value as the parser gets it: nothing when the key is absent, an empty text when it
  // holds something other than a text (which then does not read as a list).
  std::optional<QByteArray> storedText() const;
  static Json parseJson(const QByteArray& text);
  // Appends the compact JSON text of one value.
  static void appendJson(std::string& text, const Json& json);
  static void warnUnreadable(const QString& key, const std::exception& error);

  KeyValueStore* m_store;
  QString m_key;
  bool m_unreadable = false;
};

// One list of the project's records, kept in memory and written through to the key/value store
// under its key as the JSON text of an array, which the store's writer thread makes. Every change
// is made in memory at once (a reader right after it sees it), written, and announced with
// changed(); each operation gives whether it changed anything.
//
// A position names the record found there when the operation is asked for; records with an `id`
// can also be addressed by it. Screens that keep a record open across a wait (a dialog, a pushed
// screen) address it by id, since the list may change in between.
//
// Loading does not block: load() reads the stored records on the load pool, and until takeIn()
// readers see what is in memory and every change is kept (one that finds nothing to change in
// memory is not: it addressed nothing the caller could see). takeIn() puts the stored records in
// and applies the kept changes on top, in order, so none is lost or overwritten; a change made
// before then is written by the store's writer thread once the stored records are read, with the
// same result. (Reading the key's text straight from the store before then waits for them.)
template <typename T>
class ProjectList : public ProjectListBase {
 public:
  // A change of the whole list; gives whether it changed anything. It must own copies of what it
  // uses: a change made while the list loads runs again on the stored records, on another thread.
  using Edit = std::function<bool(QList<T>&)>;

  // `whenEmpty` is what the list holds after loading while the store has no records for it; it
  // stays in memory only, until the list is changed.
  explicit ProjectList(KeyValueStore* store, const QString& key, QList<T> whenEmpty = {})
      : ProjectListBase(store, key), m_whenEmpty(std::move(whenEmpty)) {}

  // Reading: the list reads like the QList it holds.
  const QList<T>& items() const { return m_items; }
  operator const QList<T>&() const { return m_items; }
  qsizetype size() const { return m_items.size(); }
  bool isEmpty() const { return m_items.isEmpty(); }
  const T& at(qsizetype index) const { return m_items.at(index); }
  const T& operator[](qsizetype index) const { return m_items.at(index); }
  const T& first() const { return m_items.first(); }
  const T& last() const { return m_items.last(); }
  auto begin() const { return m_items.cbegin(); }
  auto end() const { return m_items.cend(); }

  // The position of the record with this id, -1 when there is none.
  qsizetype indexOf(const QString& id) const requires HasId<T> { return indexIn(m_items, id); }
  std::optional<T> find(const QString& id) const requires HasId<T> {
    const qsizetype at = indexOf(id);
    return at < 0 ? std::nullopt : std::optional<T>(m_items[at]);
  }

  void load(DeferredLoad& loader) override {
    m_loading = loader.run(
        [key = m_key, text = storedText(), whenEmpty = m_whenEmpty] { return parse(key, text, whenEmpty); });
  }
  void takeIn() override {
    if (!m_loading || !m_loading->isFinished()) return;
    const Loaded loaded = m_loading->result();
    m_loading.reset();
    const QList<Edit> kept = std::exchange(m_kept, {});
    m_items = loaded.items;
    for (const Edit& edit : kept) edit(m_items);
    m_unreadable = loaded.unreadable && kept.isEmpty();
    Q_EMIT changed();
  }

  bool add(const T& item) {
    return apply([item](QList<T>& items) {
      items.append(item);
      return true;
    });
  }
  // Many records with one write and one notification.
  bool add(const QList<T>& added) {
    return apply([added](QList<T>& items) {
      items.append(added);
      return !added.isEmpty();
    });
  }
  // The same for records made elsewhere (an import): they are moved in, not copied, so handing
  // over a big list costs the UI thread next to nothing. While the stored records load, they are
  // kept like any other change.
  bool add(QList<T>&& added) {
    if (added.isEmpty()) return false;
    if (m_loading) return add(std::as_const(added));
    if (m_items.isEmpty())
      m_items = std::move(added);
    else
      m_items.append(std::move(added));
    changedNow(Persist::write);
    return true;
  }
  // Replaces the record with the item's id.
  bool update(const T& item) requires HasId<T> {
    return apply([item](QList<T>& items) {
      const qsizetype at = indexIn(items, item.id);
      if (at >= 0) items[at] = item;
      return at >= 0;
    });
  }
  bool updateAt(qsizetype index, const T& item) {
    if (index < 0 || index >= size()) return false;
    return apply([index, seen = m_items[index], item](QList<T>& items) {
      const qsizetype at = relocate(items, index, seen);
      if (at >= 0) items[at] = item;
      return at >= 0;
    });
  }
  bool remove(const QString& id) requires HasId<T> {
    return apply([id](QList<T>& items) {
      const qsizetype at = indexIn(items, id);
      if (at >= 0) items.removeAt(at);
      return at >= 0;
    });
  }
  bool removeAt(qsizetype index) {
    if (index < 0 || index >= size()) return false;
    return apply([index, seen = m_items[index]](QList<T>& items) {
      const qsizetype at = relocate(items, index, seen);
      if (at >= 0) items.removeAt(at);
      return at >= 0;
    });
  }
  // Puts a deleted record back at `index` (or at the end when the list is shorter now); a record
  // whose id is in the list again is not put back twice.
  bool restore(qsizetype index, const T& item) {
    return apply([index, item](QList<T>& items) {
      if constexpr (HasId<T>) {
        if (indexIn(items, item.id) >= 0) return false;
      }
      items.insert(std::clamp<qsizetype>(index, 0, items.size()), item);
      return true;
    });
  }
  // Moves the record at `from` so that it stands at `to`.
  bool move(qsizetype from, qsizetype to) {
    if (from < 0 || from >= size() || to < 0 || to >= size()) return false;
    return apply([from, seen = m_items[from], to](QList<T>& items) {
      const qsizetype at = relocate(items, from, seen);
      const qsizetype target = qMin(to, items.size() - 1);
      if (at < 0 || at == target) return false;
      items.move(at, target);
      return true;
    });
  }
  void replaceAll(const QList<T>& replacement) {
    apply([replacement](QList<T>& items) {
      items = replacement;
      return true;
    });
  }
  void clear() override {
    apply(
        [](QList<T>& items) {
          items.clear();
          return true;
        },
        Persist::remove);
  }
  // Changes the record with this id in place (`change` owns copies of what it uses, like an Edit).
  bool edit(const QString& id, std::function<void(T&)> change) requires HasId<T> {
    return apply([id, change = std::move(change)](QList<T>& items) {
      const qsizetype at = indexIn(items, id);
      if (at >= 0) change(items[at]);
      return at >= 0;
    });
  }
  // Any other change, with one write and one notification.
  bool edit(Edit edit) { return apply(std::move(edit)); }

  // Where the record `seen` at `index` is in `items` now: still at `index` while that place holds
  // it, else the first place that does, -1 when it is gone. Records with an id are the same by
  // id, others by value.
  static qsizetype relocate(const QList<T>& items, qsizetype index, const T& seen) {
    if (index >= 0 && index < items.size() && same(items[index], seen)) return index;
    for (qsizetype i = 0; i < items.size(); ++i)
      if (same(items[i], seen)) return i;
    return -1;
  }

 private:
  struct Loaded {
    QList<T> items;
    bool unreadable = false;
  };
  enum class Persist { write, remove };

  static Loaded parse(const QString& key, const std::optional<QByteArray>& text, const QList<T>& whenEmpty) {
    Loaded loaded;
    if (text) {
      try {
        loaded.items = listFromJson<T>(parseJson(*text), key);
      } catch (const std::exception& error) {
        loaded.unreadable = true;
        warnUnreadable(key, error);
      }
    }
    if (loaded.items.isEmpty()) loaded.items = whenEmpty;
    return loaded;
  }

  static qsizetype indexIn(const QList<T>& items, const QString& id) {
    for (qsizetype i = 0; i < items.size(); ++i)
      if (items[i].id == id) return i;
    return -1;
  }

  static bool same(const T& a, const T& b) {
    if constexpr (HasId<T>)
      return a.id == b.id;
    else
      return a == b;
  }

  bool apply(Edit edit, Persist persist = Persist::write) {
    if (!edit(m_items)) return false;
    if (m_loading) m_kept.append(edit);
    changedNow(persist);
    return true;
  }

  // After a change of m_items: stored (or removed) and announced.
  void changedNow(Persist persist) {
    m_unreadable = false;
    if (persist == Persist::remove)
      m_store->remove(m_key);
    else
      write();
    Q_EMIT changed();
  }

  // The JSON text of the list, made one record at a time: a big list never stands as JSON values
  // in memory all at once, only as the text being written.
  static QString dumpList(const QList<T>& items) {
    std::string text = "[";
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) text += ',';
      appendJson(text, items[i].toJson());
    }
    text += ']';
    return QString::fromStdString(text);
  }

  void write() {
    if (!m_loading) {
      // The copy shares the list's data; the JSON text is made off the UI thread.
      m_store->setDeferredString(m_key, [items = m_items] { return dumpList(items); });
      return;
    }
    // The stored records are still being read: the writer thread waits for them and applies the
    // kept changes on top, as takeIn() will.
    m_store->setDeferredString(m_key, [loading = *m_loading, kept = m_kept] {
      QList<T> items = loading.result().items;
      for (const Edit& edit : kept) edit(items);
      return dumpList(items);
    });
  }

  QList<T> m_items;
  QList<T> m_whenEmpty;
  std::optional<QFuture<Loaded>> m_loading;  // set while the stored records are being read
  QList<Edit> m_kept;                        // the changes made meanwhile, in order
};

}  // namespace velmora
