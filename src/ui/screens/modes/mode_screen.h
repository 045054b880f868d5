#pragma once

#include "core/plc/plc_value.h"
#include "ui/screens/panels/card_set.h"
#include "ui/screens/panels/panel_screen.h"

class QToolButton;

namespace velmora {

class ModeCard;
class ModeDialog;
class ShownPoller;

// The project's hand/auto mode selectors, one card each: the tag read once a second while in view,
// the mode it holds marked, a mode's value written by its button. Every user adds selectors;
// programmers edit and delete them; a technician switches those released for technicians.
class ModeScreen : public PanelScreen {
  Q_OBJECT
 public:
  explicit ModeScreen(AppContext* ctx, QWidget* parent = nullptr);

  const QList<ModeCard*>& cards() const { return m_cards.cards(); }
  QToolButton* addButton() const { return m_add; }
  ShownPoller* poller() const { return m_poller; }

  // Adds a selector with the default modes ("Steuerung {n}").
  void addSelector();
  // Writes the value of the card's mode, or shows why it cannot be written.
  void choose(ModeCard* card, int mode);
  // The dialog for the selector with this id (programmers only).
  ModeDialog* openEditor(const QString& id);

  // One tick of the poll: the tags of the cards in view, and what their read gave onto the cards
  // (and into the data logger).
  QList<PlcTagRef> tagsInView() const;
  void showReadings(const PlcReadings& readings);

 protected:
  void retranslate() override;
  void refresh() override;

 private:
  ModeCard* makeCard();

  QToolButton* m_add;
  CardSet<ModeCard> m_cards;
  ShownPoller* m_poller;
};

}  // namespace velmora
