#pragma once

#include "ui/cards/card_set.h"
#include "ui/cards/panel_screen.h"

#include <optional>

class QToolButton;

namespace velmora {

class HvacCard;
class HvacDialog;

// The project's HVAC components, one card each. Programmers switch a component by writing its on
// or off value and add, edit and delete components; technicians see the list. Nothing is polled.
class HvacScreen : public PanelScreen {
  Q_OBJECT
 public:
  explicit HvacScreen(AppContext* ctx, QWidget* parent = nullptr);

  const QList<HvacCard*>& cards() const { return m_cards.cards(); }
  QToolButton* addButton() const { return m_add; }

  // Writes the component's on or off value; while disconnected only says to connect first.
  void switchComponent(HvacCard* card, bool on);
  // The dialog for the component with this id, or for a new one (programmers only).
  HvacDialog* openEditor(const std::optional<QString>& id);

 protected:
  void retranslate() override;
  void refresh() override;

 private:
  HvacCard* makeCard();

  QToolButton* m_add;
  CardSet<HvacCard> m_cards;
};

}  // namespace velmora
