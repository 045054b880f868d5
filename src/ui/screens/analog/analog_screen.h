#pragma once

#include "core/plc/plc_value.h"
#include "ui/screens/panels/card_set.h"
#include "ui/screens/panels/panel_screen.h"

#include <optional>

class QTimer;
class QToolButton;

namespace velmora {

class AnalogCard;
class AnalogDialog;
class ShownPoller;

// The project's analog signals, one card each: read once a second while in view and shown large,
// written from the card's field. Programmers add, edit and delete signals; a technician writes
// those released for technicians.
class AnalogScreen : public PanelScreen {
  Q_OBJECT
 public:
  explicit AnalogScreen(AppContext* ctx, QWidget* parent = nullptr);

  // Every card in the order of the list, those the filter hides included.
  const QList<AnalogCard*>& cards() const { return m_cards.cards(); }
  QToolButton* addButton() const { return m_add; }
  ShownPoller* poller() const { return m_poller; }

  // Writes the value typed on the card, or shows why it cannot be written.
  void write(AnalogCard* card);
  // The dialog for the signal with this id, or for a new one (programmers only).
  AnalogDialog* openEditor(const std::optional<QString>& id);

  // One tick of the poll: the tags of the cards in view, and what their read gave onto the cards
  // (and into the data logger).
  QList<PlcTagRef> tagsInView() const;
  void showReadings(const PlcReadings& readings);

 protected:
  void retranslate() override;
  void refresh() override;

 private:
  AnalogCard* makeCard();

  QToolButton* m_add;
  CardSet<AnalogCard> m_cards;
  ShownPoller* m_poller;
};

}  // namespace velmora
