#pragma once

#include "core/model/documents.h"

#include <QFrame>
#include <QScrollArea>

class QLabel;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class LogicNetworkView;

// One network of a page: "Network {n}" with its title, for programmers the buttons to add a
// parallel branch, edit the title and delete the network; the drawing; and the network as one line
// of structured text. Requests name the network by its index.
class NetworkCard : public QFrame {
  Q_OBJECT
 public:
  explicit NetworkCard(QWidget* parent = nullptr);

  // Shows the network at this index; editable adds the buttons, block taps and drops. The same
  // network shown the same way again changes nothing.
  // cellWidth: the block cells' width, the same on every card of a page.
  void setNetwork(int index, const LogicNetwork& network, bool ladder, bool editable, double cellWidth);

  LogicNetworkView* view() const { return m_view; }
  QLabel* heading() const { return m_heading; }
  QLabel* structuredText() const { return m_text; }
  QToolButton* addBranchButton() const { return m_addBranch; }
  QToolButton* titleButton() const { return m_title; }
  QToolButton* removeButton() const { return m_remove; }

 Q_SIGNALS:
  void addBranchRequested(int index);
  void titleRequested(int index);
  void removeRequested(int index);
  void blockTapped(int index, int branch, int block);
  void blockDropped(int index, int zone, LogicBlockType type);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  int m_index = -1;
  LogicNetwork m_network;
  bool m_ladder = false;
  bool m_editable = false;
  double m_cellWidth = 0;
  QLabel* m_heading;
  QLabel* m_titleText;
  QToolButton* m_addBranch;
  QToolButton* m_title;
  QToolButton* m_remove;
  LogicNetworkView* m_view;
  QLabel* m_text;
};

// The networks of a page as cards in a scrolling column. A new list of networks updates the cards
// in place, so the column keeps its scroll position while blocks are edited. The first cards are
// made at once and the others a few at a time as the event loop runs, so a long page shows at once.
class NetworkList : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kCardsAtOnce = 5;

  explicit NetworkList(QWidget* parent = nullptr);

  void setNetworks(const QList<LogicNetwork>& networks, bool ladder, bool editable);
  // The cards made so far, in network order.
  const QList<NetworkCard*>& cards() const { return m_cards; }
  bool complete() const { return m_cards.size() == m_networks.size(); }

 Q_SIGNALS:
  void addBranchRequested(int index);
  void titleRequested(int index);
  void removeRequested(int index);
  void blockTapped(int index, int branch, int block);
  void blockDropped(int index, int zone, LogicBlockType type);

 private:
  // Makes up to count more cards; schedules the next ones while some are missing.
  void addCards(int count);

  QVBoxLayout* m_column;
  QList<NetworkCard*> m_cards;
  QList<LogicNetwork> m_networks;
  bool m_ladder = false;
  bool m_editable = false;
  double m_cellWidth = 0;  // wide enough for the page's longest tag
  QTimer* m_more;
};

}  // namespace velmora
