#pragma once

#include <QStyledItemDelegate>

namespace velmora {

// Paints one fault row and turns clicks on its buttons into actions: a light bulb (red with a glow
// when active; a question mark in the colour of a value that cannot be read when unknown), the title with the
// ANALOG and INV badges over the subtitle, and at the right acknowledge and reset (only with an acknowledge
// tag; enabled while connected), the mark star and, for programmers, edit and delete.
class FaultRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Action { acknowledge, reset, mark, edit, remove };

  explicit FaultRowDelegate(QObject* parent = nullptr);

  void setConnected(bool connected) { m_connected = connected; }
  void setProgrammer(bool programmer) { m_programmer = programmer; }

  struct Button {
    Action action;
    QRect rect;
    bool enabled = true;
  };
  // The row's buttons, left to right.
  QList<Button> buttons(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  static QString toolTip(Action action);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 Q_SIGNALS:
  // position: the fault's position in the store's list.
  void triggered(velmora::FaultRowDelegate::Action action, int position);

 private:
  void paintButton(QPainter* painter, const Button& button, const QModelIndex& index) const;

  bool m_connected = false;
  bool m_programmer = false;
};

}  // namespace velmora
