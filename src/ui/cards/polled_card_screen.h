#pragma once

#include "core/panels/panel_rules.h"
#include "core/store/project_list.h"
#include "ui/cards/card_set.h"
#include "ui/cards/panel_screen.h"
#include "ui/cards/polled_cards.h"
#include "ui/frame/app_context.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/shown_poller.h"

#include <QToolButton>

namespace velmora {

// A panel whose cards each show one tag of the controller, read while the card is in view (the
// analog signals and the hand/auto selectors): one card per record of the panel's list, kept
// across changes; the filter on label and tag; the poll; delete for programmers; the add button.
// The panel makes and wires its cards and says what the add button does.
template <typename Card, typename Record>
class PolledCardScreen : public PanelScreen {
 public:
  // Every card in the order of the list, those the filter hides included.
  const QList<Card*>& cards() const { return m_cards.cards(); }
  QToolButton* addButton() const { return m_add; }
  ShownPoller* poller() const { return m_poller; }

  // One tick of the poll: the tags of the cards in view, and what their read gave onto the cards
  // (and into the data logger).
  QList<PlcTagRef> tagsInView() const { return polled_cards::tagsInView(cards()); }
  void showReadings(const PlcReadings& readings) {
    polled_cards::showReadings(cards(), readings, context()->dataLogger);
  }

 protected:
  PolledCardScreen(AppContext* ctx, const QString& filterKey, ProjectList<Record>& records, QWidget* parent)
      : PanelScreen(ctx, filterKey, parent),
        m_records(records),
        m_add(addActionButton(QStringLiteral("add"))),
        m_cards(cardLayout()),
        m_poller(new ShownPoller(
            this, ctx->eip, kPollMs, [this] { return tagsInView(); },
            [this](const PlcReadings& readings) { showReadings(readings); })) {
    m_add->setObjectName(QStringLiteral("addButton"));
    QObject::connect(&records, &ProjectListBase::changed, this, [this] { refresh(); });
  }

  // A new card with its buttons connected; deleting is the programmers' alone.
  virtual Card* makeCard() = 0;
  Card* withDelete(Card* card) {
    QObject::connect(card, &Card::deleteRequested, this, [this, card] {
      if (programmer()) deleteWithUndo(context()->navigator, m_records, m_records.indexOf(card->record().id));
    });
    return card;
  }

  // The cards in line with the list, the filter, the role and the link.
  void refresh() override {
    const bool isProgrammer = programmer();
    const bool link = connected();
    const QString filter = filterText();
    m_cards.template sync<Record>(
        m_records, [](const Record& record, int) { return record.id; },
        [this] { return withDelete(makeCard()); },
        [&](Card* card, const Record& record, int) {
          card->setRecord(record);
          card->setAccess(isProgrammer, link);
          card->setVisible(panels::matchesFilter(record.label, record.tag, filter));
        });
    setNoEntries(m_records.isEmpty());
  }

 private:
  ProjectList<Record>& m_records;
  QToolButton* m_add;
  CardSet<Card> m_cards;
  ShownPoller* m_poller;
};

}  // namespace velmora
