#pragma once

#include "ui/cards/card_list_screen.h"

namespace velmora {

class NameDialog;

// The project's HMI screens, one card each, filtered by name. Tapping a card opens the screen;
// programmers also create, copy and delete screens.
class HmiScreenList : public CardListScreen {
  Q_OBJECT
 public:
  explicit HmiScreenList(AppContext* ctx, QWidget* parent = nullptr);

  NameDialog* openCreate();
  void create(const QString& name);
  void copyScreen(int position);
  void deleteScreen(int position);
  void openScreen(int position);

 protected:
  void retranslate() override;

 private:
  int recordCount() const override;
  bool matches(int position, const QString& filter) const override;
  ListCard* makeCard(int position, bool editable) override;
};

}  // namespace velmora
