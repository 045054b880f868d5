#pragma once

#include <QList>
#include <QTableView>

namespace velmora {

// A table whose first columns stay in place while the others scroll sideways, so that a wide
// list keeps saying which row is which. A second view over the same model and selection lies on
// the table's left edge: it shows only the frozen columns, at the table's widths and row heights,
// and scrolls up and down with it. The table itself shows the frozen columns first, underneath.
class FrozenTableView : public QTableView {
  Q_OBJECT
 public:
  explicit FrozenTableView(QWidget* parent = nullptr);

  // The model's columns that stay in place, left to right.
  void setFrozenColumns(const QList<int>& columns);
  const QList<int>& frozenColumns() const { return m_columns; }
  // The view that shows the frozen columns.
  QTableView* frozenView() const { return m_frozen; }
  // The width the frozen columns cover, in the viewport's pixels.
  int frozenWidth() const;

  void setModel(QAbstractItemModel* model) override;
  // The same delegate paints and handles the cells of both views.
  void setCellDelegate(QAbstractItemDelegate* delegate);
  // A cell of a frozen column is always in sight: only its row is scrolled to. Any other cell is
  // scrolled out from under the frozen columns.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  // Puts the frozen columns first in the table and alone in the frozen view; again after every
  // reset of the model, which gives the headers new sections.
  void arrange();
  // The frozen view takes the table's look, widths and row heights, and its place.
  void follow();

  QTableView* m_frozen;
  QList<int> m_columns;
};

}  // namespace velmora
