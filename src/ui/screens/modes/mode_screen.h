#pragma once

#include "core/model/plant.h"
#include "ui/cards/polled_card_screen.h"
#include "ui/screens/modes/mode_card.h"

class QToolButton;

namespace velmora {

class ModeDialog;

// The project's hand/auto mode selectors, one card each: the tag read once a second while in view,
// the mode it holds marked, a mode's value written by its button. Every user adds selectors;
// programmers edit and delete them; a technician switches those released for technicians.
class ModeScreen : public PolledCardScreen<ModeCard, ModeTag> {
  Q_OBJECT
 public:
  explicit ModeScreen(AppContext* ctx, QWidget* parent = nullptr);

  // Adds a selector with the default modes ("Steuerung {n}").
  void addSelector();
  // Writes the value of the card's mode, or shows why it cannot be written.
  void choose(ModeCard* card, int mode);
  // The dialog for the selector with this id (programmers only).
  ModeDialog* openEditor(const QString& id);

 protected:
  void retranslate() override;
  ModeCard* makeCard() override;
};

}  // namespace velmora
