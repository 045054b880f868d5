/*
 * Keeps chosen columns in sight by laying a second table view over the left edge of this one. Both
 * views share the model and the selection, and their vertical scroll bars drive each other.
 * arrange() settles the column order and ends in follow(), which copies the look and works out the
 * overlay's place; resizes and geometry updates call follow() alone. A new model or delegate has
 * to reach both views, so it goes through setModel() or setCellDelegate().
 */
#include "ui/widgets/frozen_table_view.h"

#include "ui/theme/theme.h"

#include <QHeaderView>
#include <QScrollBar>

namespace velmora {

namespace {

constexpr int kFrozenBorder = 1;  // the frozen view's right edge

}  // namespace

FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent), m_frozen(new QTableView(this)) {
  m_frozen->setObjectName(QStringLiteral("frozenColumns"));
  m_frozen->setFocusPolicy(Qt::NoFocus);
  m_frozen->verticalHeader()->hide();
  m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_frozen->horizontalHeader()->setStretchLastSection(false);
  m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->setFrameShape(QFrame::NoFrame);
  // A line where the scrolling columns pass under the frozen ones.
  m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; border-right: 1px solid %1; }")
                              .arg(theme::kDivider.name(QColor::HexArgb)));
  m_frozen->setAutoScroll(false);
  m_frozen->hide();
  // Above the table's viewport and header, below its scroll bars.
  viewport()->stackUnder(m_frozen);

  // The two connections do not loop: setValue() with the value a bar already has emits nothing.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (m_columns.contains(column)) m_frozen->setColumnWidth(column, size);
    follow();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { m_frozen->setRowHeight(row, size); });
}

void FrozenTableView::setFrozenColumns(const QList<int>& columns) {
  m_columns = columns;
  arrange();
}

// Columns the model lacks or the table hides add nothing, so 0 means there is nothing to freeze
// and follow() hides the overlay.
int FrozenTableView::frozenWidth() const {
  int width = 0;
  for (int column : m_columns)
    if (model() && column < model()->columnCount() && !isColumnHidden(column)) width += columnWidth(column);
  return width;
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
  if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
  QTableView::setModel(model);
  m_frozen->setModel(model);
  // Setting a model gives a view a selection model of its own, so the table's can be shared only
  // after both setModel() calls.
  m_frozen->setSelectionModel(selectionModel());
  if (model) {
    // After the headers took the reset in: they have new sections.
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenTableView::arrange);
    connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenTableView::arrange);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &FrozenTableView::arrange);
  }
  arrange();
}

void FrozenTableView::setCellDelegate(QAbstractItemDelegate* delegate) {
  setItemDelegate(delegate);
  m_frozen->setItemDelegate(delegate);
}

void FrozenTableView::arrange() {
  if (!model()) return;
  const int columns = model()->columnCount();
  QHeaderView* header = horizontalHeader();
  QHeaderView* frozenHeader = m_frozen->horizontalHeader();
  int place = 0;
  // The order of m_columns is the order on screen: with 2 and 0, column 2 moves to visual position
  // 0 and column 0 to position 1. A column the model lacks does not advance the place, so no gap
  // is left.
  for (int column : std::as_const(m_columns)) {
    if (column >= columns) continue;
    header->moveSection(header->visualIndex(column), place);
    frozenHeader->moveSection(frozenHeader->visualIndex(column), place);
    ++place;
  }
  for (int column = 0; column < columns; ++column) {
    m_frozen->setColumnHidden(column, !m_columns.contains(column));
    if (m_columns.contains(column)) m_frozen->setColumnWidth(column, columnWidth(column));
  }
  follow();
}

void FrozenTableView::follow() {
  const bool shown = model() && frozenWidth() > 0;
  m_frozen->setVisible(shown);
  if (!shown) return;
  // The look the table was given.
  m_frozen->setSelectionMode(selectionMode());
  m_frozen->setEditTriggers(editTriggers());
  m_frozen->setShowGrid(showGrid());
  m_frozen->setWordWrap(wordWrap());
  m_frozen->setMouseTracking(hasMouseTracking());
  m_frozen->setVerticalScrollMode(verticalScrollMode());
  m_frozen->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
  m_frozen->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
  m_frozen->verticalHeader()->setSectionResizeMode(verticalHeader()->sectionResizeMode(0));
  m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  // Equal header heights let the rows of both views start at the same height.
  m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  // Its place: over the frozen columns, from the top of the header to the bottom of the rows.
  const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
  // The extra pixel holds the border line, so the last frozen column keeps its full width.
  m_frozen->setGeometry(left, frameWidth(), frozenWidth() + kFrozenBorder,
                        viewport()->height() + horizontalHeader()->height());
  m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QScrollBar* bar = horizontalScrollBar();
  const int before = bar->value();
  QTableView::scrollTo(index, hint);
  if (!index.isValid()) return;
  // The table's own copy of a frozen column may lie scrolled away under the overlay, and the base
  // call would move sideways to reach it. Putting the bar back leaves just the vertical move.
  if (m_columns.contains(index.column())) {
    bar->setValue(before);
    return;
  }
  // With 150 px of frozen columns and a cell that begins at 110, 40 px are covered and the bar's
  // value drops by 40; a cell beginning at 150 or later moves nothing.
  const int covered = frozenWidth() - columnViewportPosition(index.column());
  if (covered > 0) bar->setValue(bar->value() - covered);
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  follow();
}

void FrozenTableView::updateGeometries() {
  QTableView::updateGeometries();
  follow();
}

}  // namespace velmora
