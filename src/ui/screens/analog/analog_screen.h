#pragma once

#include "core/model/plant.h"
#include "ui/cards/polled_card_screen.h"
#include "ui/screens/analog/analog_card.h"

#include <optional>

class QToolButton;

namespace velmora {

class AnalogDialog;

// The project's analog signals, one card each: read once a second while in view and shown large,
// written from the card's field. Programmers add, edit and delete signals; a technician writes
// those released for technicians.
class AnalogScreen : public PolledCardScreen<AnalogCard, AnalogTag> {
  Q_OBJECT
 public:
  explicit AnalogScreen(AppContext* ctx, QWidget* parent = nullptr);

  // Writes the value typed on the card, or shows why it cannot be written.
  void write(AnalogCard* card);
  // The dialog for the signal with this id, or for a new one (programmers only).
  AnalogDialog* openEditor(const std::optional<QString>& id);

 protected:
  void retranslate() override;
  void refresh() override;
  AnalogCard* makeCard() override;
};

}  // namespace velmora
