#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace velmora {

// The cards of a panel, one per record, kept by a key of the record: a change of the list updates
// the cards in place, makes cards only for new records and deletes only those of records that are
// gone, so what a card holds (a half-typed value, its last reading) survives every other change.
// The cards stand in `layout`, which holds nothing else, in the order of the records.
template <typename Card>
class CardSet {
 public:
  explicit CardSet(QBoxLayout* layout) : m_layout(layout) {}

  // Brings the cards in line with the records: `key` names a record's card, `make` makes a new one,
  // `show` puts the record (at its position) on its card.
  template <typename Record>
  void sync(const QList<Record>& records, const std::function<QString(const Record&, int)>& key,
            const std::function<Card*()>& make, const std::function<void(Card*, const Record&, int)>& show) {
    QHash<QString, Card*> kept;
    QList<Card*> ordered;
    for (int i = 0; i < records.size(); ++i) {
      const QString name = key(records[i], i);
      Card* card = m_cards.take(name);
      if (!card) {
        card = make();
        m_layout->addWidget(card);  // placed among the others below
      }
      kept.insert(name, card);
      ordered.append(card);
      show(card, records[i], i);
    }
    // Later: the change may come from a button on the card that is going.
    for (Card* gone : std::as_const(m_cards)) {
      m_layout->removeWidget(gone);
      gone->hide();
      gone->deleteLater();
    }
    m_cards = kept;
    m_ordered = ordered;
    // The layout holds the cards alone; it is rearranged only when its order differs.
    QList<QWidget*> placed;
    for (int i = 0; i < m_layout->count(); ++i) placed.append(m_layout->itemAt(i)->widget());
    if (!std::equal(placed.begin(), placed.end(), ordered.begin(), ordered.end())) {
      for (Card* card : ordered) m_layout->removeWidget(card);
      for (int i = 0; i < ordered.size(); ++i) m_layout->insertWidget(i, ordered[i]);
    }
  }

  // In the order of the records.
  const QList<Card*>& cards() const { return m_ordered; }

 private:
  QBoxLayout* m_layout;
  QHash<QString, Card*> m_cards;
  QList<Card*> m_ordered;
};

}  // namespace velmora
