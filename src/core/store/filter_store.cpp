/*
 * Keeps the filter texts in memory and writes each change through to the key-value store once
 * load() has supplied one.
 */
#include "core/store/filter_store.h"

#include "core/store/key_value_store.h"

namespace velmora {

namespace {
const QString kPrefix = QStringLiteral("flt.");
}

// Stored texts replace those in memory; texts set earlier under ids the store lacks stay, but are
// not written here.
void FilterStore::load(KeyValueStore* store) {
  m_store = store;
  for (const QString& key : store->keys()) {
    if (!key.startsWith(kPrefix)) continue;
    const QString text = store->getString(key).value_or(QString());
    if (text.isEmpty())
      m_texts.remove(key.mid(kPrefix.size()));
    else
      m_texts.insert(key.mid(kPrefix.size()), text);
  }
  Q_EMIT changed();
}

void FilterStore::set(const QString& id, const QString& text) {
  if (text.isEmpty()) {
    m_texts.remove(id);
    if (m_store) m_store->remove(kPrefix + id);
  } else {
    m_texts.insert(id, text);
    if (m_store) m_store->setString(kPrefix + id, text);
  }
  Q_EMIT changed();
}

}  // namespace velmora
