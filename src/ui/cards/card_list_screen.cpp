/*
 * Shows the records that match a filter as a column of cards and rebuilds the whole column on any
 * change. The list's signal, the sign-in signal, a new filter text and retranslate() all end in
 * refresh(), which asks the subclass for the count, the match and the card. The constructor makes
 * no cards, because the subclass's overrides cannot be reached from it; the first ones come with
 * the subclass's call of retranslate().
 */
#include "ui/cards/card_list_screen.h"

#include "core/auth/auth_service.h"
#include "core/store/project_list.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/list_card.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

CardListScreen::CardListScreen(AppContext* ctx, const ProjectListBase& records, const QString& filterKey,
                               QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_add(addActionButton(QStringLiteral("add"))),
      m_filter(new PersistentFilterField(ctx->filters, filterKey,
                                         [this](const QString& text) { setFilterText(text); })),
      m_empty(new EmptyState),
      m_cardsLayout(new QVBoxLayout) {
  auto* column = new QVBoxLayout;
  column->setContentsMargins(spacing::kListScreenPadding);
  column->setSpacing(10);
  column->addWidget(m_filter);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(spacing::kGap);
  // Stretch factor 1 gives the note the free height while it shows; once it is hidden, the stretch
  // at the end takes that height and keeps a few cards at the top.
  inner->addWidget(m_empty, 1);
  m_cardsLayout->setSpacing(spacing::kGap);
  inner->addLayout(m_cardsLayout);
  inner->addStretch();
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  bodyLayout()->addLayout(column, 1);

  // Copied directly, since setFilterText() would run refresh() and so call pure virtual functions
  // during construction.
  m_filterText = m_filter->text();
  connect(&records, &ProjectListBase::changed, this, &CardListScreen::refresh);
  connect(ctx->auth, &AuthService::changed, this, &CardListScreen::refresh);
}

bool CardListScreen::mayEdit() const {
  return context()->auth->isProgrammer();
}

QList<TapRow*> CardListScreen::cards() const {
  QList<TapRow*> rows;
  for (const Card& card : m_cards) rows.append(card.row);
  return rows;
}

QList<int> CardListScreen::shownPositions() const {
  QList<int> positions;
  for (const Card& card : m_cards) positions.append(card.position);
  return positions;
}

void CardListScreen::retranslate() {
  m_empty->setText(tr("No entries yet."));
  refresh();
}

void CardListScreen::setFilterText(const QString& text) {
  m_filterText = text;
  refresh();
}

void CardListScreen::refresh() {
  const bool editable = mayEdit();
  m_add->setVisible(editable);
  // The card may hold the button whose click led here: delete it once its event is over.
  for (const Card& card : m_cards) {
    // Until the event loop deletes it, the old card is still a child of the content widget, so it
    // must leave the layout and hide or it would show among the new ones.
    m_cardsLayout->removeWidget(card.row);
    card.row->hide();
    card.row->deleteLater();
  }
  m_cards.clear();
  const int count = recordCount();
  // Counts the records before filtering: with 5 records and a filter that matches none, the note
  // stays hidden and the column is blank.
  m_empty->setVisible(count == 0);
  for (int position = 0; position < count; ++position) {
    if (!matches(position, m_filterText)) continue;
    ListCard* card = makeCard(position, editable);
    m_cardsLayout->addWidget(card);
    // With 4 records of which 1 and 3 match, the stored positions are 1 and 3, not 0 and 1.
    m_cards.append({card, position});
  }
}

}  // namespace velmora
