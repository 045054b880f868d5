#pragma once

#include <QStyledItemDelegate>

namespace velmora {

// Paints a tag row of the tag browser and turns clicks on its parts into actions. Column 0 holds
// the icon, the name, the subtitle and the description line; column 1 the buttons: read (or a
// ring while reading) for leaves, "Read all" for opened nodes, a ring while members load, and
// "Add as…" when adding is allowed.
class TagRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Action { read, readAll, addAs, editDescription };

  explicit TagRowDelegate(QObject* parent = nullptr);

  // Reading needs a connection; without one the read buttons are drawn disabled and do nothing.
  void setConnected(bool connected) { m_connected = connected; }
  // Advances the rings; the screen calls it on a timer while something runs.
  void advanceRing() { m_ringAngle = (m_ringAngle + 30) % 360; }

  struct Button {
    Action action;
    QRect rect;
    QString text;  // empty for an icon button
    bool enabled = true;
  };
  // The buttons of column 1 for this row, right to left.
  QList<Button> buttons(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 Q_SIGNALS:
  void triggered(velmora::TagRowDelegate::Action action, const QModelIndex& index);

 private:
  void paintTag(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintButtons(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintRing(QPainter* painter, const QRect& rect) const;
  QRect descriptionRect(const QStyleOptionViewItem& option) const;

  bool m_connected = false;
  int m_ringAngle = 0;
};

}  // namespace velmora
