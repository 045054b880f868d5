#pragma once

#include "core/model/documents.h"
#include "ui/cards/card_list_screen.h"

#include <optional>

namespace velmora {

class LogicPageDialog;

// The project's logic pages as cards, filtered by name, note or style code. Tapping a card opens
// the page; programmers also create pages, change their name, style and note, copy and delete
// them.
class LogicScreen : public CardListScreen {
  Q_OBJECT
 public:
  explicit LogicScreen(AppContext* ctx, QWidget* parent = nullptr);

  // The page dialog for a new page (no position) or for the page at the position.
  LogicPageDialog* openPageDialog(std::optional<int> position);
  void copyPage(int position);
  void deletePage(int position);
  void openPage(int position);

 protected:
  void retranslate() override;

 private:
  int recordCount() const override;
  bool matches(int position, const QString& filter) const override;
  ListCard* makeCard(int position, bool editable) override;
  std::optional<LogicPage> pageAt(int position) const;
  // Stores the page in place of the page with its id, or appends it.
  void storePage(const LogicPage& page);
  void navigateTo(ScaffoldShell* screen);
};

}  // namespace velmora
