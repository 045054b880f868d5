#pragma once

#include "ui/frame/scaffold_shell.h"

#include <QList>

class QVBoxLayout;

namespace velmora {

class EmptyState;
class ProjectListBase;
class ListCard;
class PersistentFilterField;
class TapRow;

// A screen that lists the project's records of one kind as cards under a remembered filter field,
// with "No entries yet." while the list is empty and an add button for programmers. The cards are
// made again on every change of the project, the signed-in user or the filter text. A card stands
// for its record's position in the whole list, so a filtered card finds the right record.
//
// A screen names its add button and connects it, makes the card of a record and says which
// records match the filter; it sets its texts in retranslate() and then calls this class's, and
// calls retranslate() at the end of its constructor.
class CardListScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  QToolButton* addButton() const { return m_add; }
  PersistentFilterField* filterField() const { return m_filter; }
  EmptyState* emptyLabel() const { return m_empty; }
  // The shown cards and the list positions they stand for, top to bottom.
  QList<TapRow*> cards() const;
  QList<int> shownPositions() const;

  void setFilterText(const QString& text);

 protected:
  // `records` is the list shown (its changes make the cards again); `filterKey` keeps the filter
  // text in the filter store.
  CardListScreen(AppContext* ctx, const ProjectListBase& records, const QString& filterKey, QWidget* parent);

  // Programmers add records and get the cards' buttons.
  bool mayEdit() const;
  void retranslate() override;

 private:
  struct Card {
    TapRow* row = nullptr;
    int position = 0;
  };

  virtual int recordCount() const = 0;
  virtual bool matches(int position, const QString& filter) const = 0;
  // The card of the record at the position, with its buttons when `editable`.
  virtual ListCard* makeCard(int position, bool editable) = 0;

  void refresh();

  QToolButton* m_add;
  PersistentFilterField* m_filter;
  EmptyState* m_empty;
  QVBoxLayout* m_cardsLayout;
  QList<Card> m_cards;
  QString m_filterText;
};

}  // namespace velmora
