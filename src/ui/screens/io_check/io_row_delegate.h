#pragma once

#include <QStyledItemDelegate>

#include <optional>

class QLineEdit;

namespace velmora {

class IoTableModel;

// Paints the cells of the I/O list and turns clicks into actions, so that no row holds a widget
// of its own. The status drop-down and the analog write field are editors that open on a click.
class IoRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Action {
    mark,
    plantIdLink,
    terminalLink,
    cableLink,
    toggleOutput,
    openStatus,
    openField,
    comment,
    photos,
    technician,
    edit,
    remove,
  };

  explicit IoRowDelegate(QObject* parent = nullptr);

  // The row height: three lines of a label and the cell padding, at least 46 pixels.
  static int rowHeight();
  // The width of a cell that shows the text on one line whole.
  static int cellWidth(const QString& text);
  // The width of a status cell that shows this status label whole, with its dot and arrow.
  static int statusCellWidth(const QString& label);
  // What a click at pos in the cell would do, none when nothing (a disabled link, an input's write
  // cell, a technician switch of an input).
  std::optional<Action> actionAt(const QRect& cell, const QModelIndex& index, const QPoint& pos) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  // Enter in a write field submits it here, before the base class would commit whatever it holds.
  bool eventFilter(QObject* watched, QEvent* event) override;

 Q_SIGNALS:
  // position: the point's position in the stored list.
  void triggered(velmora::IoRowDelegate::Action action, int position);
  // The status or write cell of this index wants its editor.
  void editRequested(const QModelIndex& index);

 private:
  void commitAndClose();
  // Enter in a write field: the value is committed when the point's data type takes it, else the
  // field stays open and says why.
  void submitValue(QLineEdit* field);
};

}  // namespace velmora
