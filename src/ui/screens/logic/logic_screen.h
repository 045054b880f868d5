#pragma once

#include "core/model/documents.h"
#include "ui/frame/scaffold_shell.h"

#include <QList>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class EmptyState;

class LogicPageDialog;
class PersistentFilterField;
class TapRow;

// The project's logic pages as cards, filtered by name, note or style code. Tapping a card opens
// the page; programmers also create pages, change their name, style and note, copy and delete
// them. Cards address pages by their position in the whole list.
class LogicScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  explicit LogicScreen(AppContext* ctx, QWidget* parent = nullptr);

  QToolButton* addButton() const { return m_add; }
  PersistentFilterField* filterField() const { return m_filter; }
  EmptyState* emptyLabel() const { return m_empty; }
  // The shown cards and the list positions they stand for, top to bottom.
  QList<TapRow*> cards() const;
  QList<int> shownPositions() const;

  void setFilterText(const QString& text);
  // The page dialog for a new page (no position) or for the page at the position.
  LogicPageDialog* openPageDialog(std::optional<int> position);
  void copyPage(int position);
  void deletePage(int position);
  void openPage(int position);

 protected:
  void retranslate() override;

 private:
  struct Card {
    TapRow* row = nullptr;
    int position = 0;
  };

  void refresh();
  Card makeCard(int position, const LogicPage& page, bool editable);
  bool mayEdit() const;
  std::optional<LogicPage> pageAt(int position) const;
  // Stores the page in place of the page with its id, or appends it.
  void storePage(const LogicPage& page);
  void navigateTo(ScaffoldShell* screen);

  QToolButton* m_add;
  PersistentFilterField* m_filter;
  EmptyState* m_empty;
  QVBoxLayout* m_cardsLayout;
  QList<Card> m_cards;
  QString m_filterText;
};

}  // namespace velmora
