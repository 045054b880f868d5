#pragma once

#include "ui/frame/scaffold_shell.h"

#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class EmptyState;

class HmiNameDialog;
class PersistentFilterField;
class TapRow;

// The project's HMI screens, one card each, filtered by name. Tapping a card opens the screen;
// programmers also create, copy and delete screens. Cards address screens by their position in
// the whole list, so a filtered card opens the right screen.
class HmiScreenList : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit HmiScreenList(AppContext* ctx, QWidget* parent = nullptr);

  QToolButton* addButton() const { return m_add; }
  PersistentFilterField* filterField() const { return m_filter; }
  EmptyState* emptyLabel() const { return m_empty; }
  // The shown cards and the list positions they stand for, top to bottom.
  QList<TapRow*> cards() const;
  QList<int> shownPositions() const;

  void setFilterText(const QString& text);
  HmiNameDialog* openCreate();
  void create(const QString& name);
  void copyScreen(int position);
  void deleteScreen(int position);
  void openScreen(int position);

 protected:
  void retranslate() override;

 private:
  struct Card {
    TapRow* row = nullptr;
    int position = 0;
  };

  void refresh();
  Card makeCard(int position, const QString& name, int elements, bool mayEdit);
  bool mayEdit() const;

  QToolButton* m_add;
  PersistentFilterField* m_filter;
  EmptyState* m_empty;
  QVBoxLayout* m_cardsLayout;
  QList<Card> m_cards;
  QString m_filterText;
};

}  // namespace velmora
