#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace velmora {

class KeyValueStore;

// The texts of the list screens' filter fields by field id, kept across screens and restarts.
// A non-empty text is stored under "flt.{id}"; an empty one removes the key.
class FilterStore : public QObject {
  Q_OBJECT
 public:
  explicit FilterStore(QObject* parent = nullptr) : QObject(parent) {}

  // Takes every "flt." key of the store (a value that is not a text reads as "") and keeps the
  // store for later writes. Before this, set() changes memory only.
  void load(KeyValueStore* store);
  QString get(const QString& id) const { return m_texts.value(id); }
  void set(const QString& id, const QString& text);

 Q_SIGNALS:
  void changed();

 private:
  KeyValueStore* m_store = nullptr;
  QHash<QString, QString> m_texts;
};

}  // namespace velmora
