#pragma once

#include "core/model/documents.h"

#include <QFrame>
#include <QScrollArea>

class QLabel;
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

  // Shows the network at this index; editable adds the buttons, block taps and drops.
  void setNetwork(int index, const LogicNetwork& network, bool ladder, bool editable);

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

  int m_index = 0;
  QLabel* m_heading;
  QLabel* m_titleText;
  QToolButton* m_addBranch;
  QToolButton* m_title;
  QToolButton* m_remove;
  LogicNetworkView* m_view;
  QLabel* m_text;
};

// The networks of a page as cards in a scrolling column. A new list of networks updates the cards
// in place, so the column keeps its scroll position while blocks are edited.
class NetworkList : public QScrollArea {
  Q_OBJECT
 public:
  explicit NetworkList(QWidget* parent = nullptr);

  void setNetworks(const QList<LogicNetwork>& networks, bool ladder, bool editable);
  const QList<NetworkCard*>& cards() const { return m_cards; }

 Q_SIGNALS:
  void addBranchRequested(int index);
  void titleRequested(int index);
  void removeRequested(int index);
  void blockTapped(int index, int branch, int block);
  void blockDropped(int index, int zone, LogicBlockType type);

 private:
  QVBoxLayout* m_column;
  QList<NetworkCard*> m_cards;
};

}  // namespace velmora
