/*
 * Draws a page's networks as a column of cards and keeps those cards alive across edits.
 * NetworkList stores the networks and display settings, reuses the cards it has, drops surplus
 * ones from the end and creates missing ones in batches through a zero-interval timer. A card's
 * position in the list, its slot in the column and its network index are the same number. User
 * actions travel the other way: button or drawing to card signal, then to the list's signal of the
 * same name, with nothing changed here. The owner is expected to answer with a new setNetworks
 * call.
 */
#include "ui/screens/logic/network_list.h"

#include "ui/symbols/logic_network_view.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A one-line label that ends in "…" where its text does not fit.
class ElidedTitleLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // QLabel would ask for the width of its whole text; a minimum of 0 lets the layout squeeze the
  // title so that it can be elided.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  // The text is shortened at each paint for the current width, so it follows resizing while text()
  // keeps the full title.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect area = contentsRect();
    style()->drawItemText(&p, area, int(Qt::AlignLeft | Qt::AlignVCenter), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, area.width()), foregroundRole());
  }
};

QToolButton* cardButton(const QString& icon, const QColor& colour, const char* name) {
  QToolButton* button = makeIconButton(icon, colour, name);
  button->setProperty("small", true);
  return button;
}

}  // namespace

// The widgets are created without a parent and get the card as parent when they are added to its
// layouts.
NetworkCard::NetworkCard(QWidget* parent)
    : QFrame(parent),
      m_heading(new QLabel),
      m_titleText(new ElidedTitleLabel),
      m_addBranch(cardButton(QStringLiteral("call_split"), theme::kPrimary, "addBranchButton")),
      m_title(cardButton(QStringLiteral("title"), theme::kPrimary, "titleButton")),
      m_remove(cardButton(QStringLiteral("delete"), theme::kRedAccent, "removeNetworkButton")),
      m_view(new LogicNetworkView),
      m_text(new QLabel) {
  setObjectName(QStringLiteral("networkCard"));
  setProperty("card", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 10, 10, 12);
  column->setSpacing(8);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  theme::setBold(m_heading);
  titleRow->addWidget(m_heading);
  m_titleText->setObjectName(QStringLiteral("networkTitle"));
  theme::setTone(m_titleText, QStringLiteral("dim"));
  titleRow->addWidget(m_titleText, 1);
  for (QToolButton* button : {m_addBranch, m_title, m_remove}) titleRow->addWidget(button);
  column->addLayout(titleRow);

  column->addWidget(m_view);
  m_text->setObjectName(QStringLiteral("networkText"));
  m_text->setWordWrap(true);
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  theme::setMono(m_text);
  theme::setTextSize(m_text, 11);
  theme::setTone(m_text, QStringLiteral("faint"));
  column->addWidget(m_text);

  // The handlers read m_index when clicked; at this point it is still -1.
  connect(m_addBranch, &QToolButton::clicked, this, [this] { Q_EMIT addBranchRequested(m_index); });
  connect(m_title, &QToolButton::clicked, this, [this] { Q_EMIT titleRequested(m_index); });
  connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(m_index); });
  retranslate();
}

// Stores the new state and refreshes every part that depends on it. The index counts from 0 and
// the heading from 1, so index 2 reads "Network 3".
void NetworkCard::setNetwork(int index, const LogicNetwork& network, bool ladder, bool editable,
                             double cellWidth) {
  // Skips the redraw for cards an edit did not touch. The first call gets past this check because
  // m_index starts at -1, which is no valid index. A changed cell width redraws the card even if
  // its network is the same.
  if (index == m_index && network == m_network && ladder == m_ladder && editable == m_editable &&
      cellWidth == m_cellWidth)
    return;
  m_index = index;
  m_network = network;
  m_ladder = ladder;
  m_editable = editable;
  m_cellWidth = cellWidth;
  m_heading->setText(tr("Network %1").arg(index + 1));
  m_titleText->setText(network.title);
  for (QToolButton* button : {m_addBranch, m_title, m_remove}) button->setVisible(editable);
  // Both callbacks stay empty on a read-only card, so the drawing has nothing to call for taps and
  // drops.
  LogicNetworkView::BlockTap onTap;
  LogicNetworkView::BlockDrop onDrop;
  if (editable) {
    onTap = [this](int branch, int block) { Q_EMIT blockTapped(m_index, branch, block); };
    onDrop = [this](int zone, LogicBlockType type) { Q_EMIT blockDropped(m_index, zone, type); };
  }
  m_view->setNetwork(network, ladder, onTap, onDrop, cellWidth);
  m_text->setText(network.toStructuredText().replace(QLatin1Char('\n'), QLatin1Char(' ')));
  // A network without structured text hides the label, so it takes no space in the column.
  m_text->setVisible(!m_text->text().isEmpty());
}

void NetworkCard::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

// The heading is also set in setNetwork; it is repeated here because a language change alone does
// not go through there, and setNetwork would return early for an unchanged network.
void NetworkCard::retranslate() {
  m_heading->setText(tr("Network %1").arg(m_index + 1));
  m_addBranch->setToolTip(tr("Add parallel branch"));
  m_title->setToolTip(tr("Network title"));
}

NetworkList::NetworkList(QWidget* parent)
    : QScrollArea(parent), m_column(new QVBoxLayout), m_more(new QTimer(this)) {
  setObjectName(QStringLiteral("networkList"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setLayout(m_column);
  m_column->setContentsMargins(16, 8, 16, 16);
  m_column->setSpacing(10);
  // The stretch stays the last item and keeps a few cards at the top instead of spreading them
  // over the height.
  m_column->addStretch();
  setWidget(content);
  m_more->setSingleShot(true);
  // An interval of 0 fires once the pending events are handled, so painting and input get their
  // turn between batches.
  m_more->setInterval(0);
  connect(m_more, &QTimer::timeout, this, [this] { addCards(kCardsAtOnce); });
}

// The fields are stored first because addCards reads them, now and on later timer runs. A run
// still pending from the previous list therefore continues with the new one. Going from 7 networks
// to 3 removes the last 4 cards and updates the other 3.
void NetworkList::setNetworks(const QList<LogicNetwork>& networks, bool ladder, bool editable) {
  m_networks = networks;
  m_ladder = ladder;
  m_editable = editable;
  // Long tags widen the cells of every network alike, so that the page stays in line.
  m_cellWidth = LogicNetworkView::cellWidthFor(networks);
  while (m_cards.size() > networks.size()) {
    // The card may hold the button whose click led here: delete it once its event is over.
    NetworkCard* card = m_cards.takeLast();
    card->hide();
    card->deleteLater();
  }
  // Runs after the surplus cards are gone, so networks[i] exists for every card left.
  for (int i = 0; i < m_cards.size(); ++i)
    m_cards[i]->setNetwork(i, networks[i], ladder, editable, m_cellWidth);
  addCards(kCardsAtOnce);
}

// With 12 networks and batches of 5, the card count goes 5, 10, 12: the last target is min(15,
// 12). With no card missing the loop does nothing and the timer is not started again.
void NetworkList::addCards(int count) {
  const qsizetype end = std::min(m_cards.size() + count, m_networks.size());
  while (m_cards.size() < end) {
    auto* card = new NetworkCard;
    connect(card, &NetworkCard::addBranchRequested, this, &NetworkList::addBranchRequested);
    connect(card, &NetworkCard::titleRequested, this, &NetworkList::titleRequested);
    connect(card, &NetworkCard::removeRequested, this, &NetworkList::removeRequested);
    connect(card, &NetworkCard::blockTapped, this, &NetworkList::blockTapped);
    connect(card, &NetworkCard::blockDropped, this, &NetworkList::blockDropped);
    const int index = int(m_cards.size());
    card->setNetwork(index, m_networks[index], m_ladder, m_editable, m_cellWidth);
    // Inserting at the index, not appending, puts the card before the stretch.
    m_column->insertWidget(index, card);
    m_cards.append(card);
  }
  if (!complete()) m_more->start();
}

}  // namespace velmora
