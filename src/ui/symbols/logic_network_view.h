#pragma once

#include "core/logic/network_layout.h"
#include "core/model/documents.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

class QMimeData;
class QScrollBar;

namespace velmora {

// The colour of a block's class: cyan accent for inputs, green accent for outputs.
QColor logicBlockColour(LogicBlockType type);
// The monospaced font of block symbols and program text, at a pixel size.
QFont logicCodeFont(double pixelSize, QFont::Weight weight = QFont::Normal);

// The drag data of a block type taken from the block palette.
QMimeData* logicBlockMime(LogicBlockType type);
std::optional<LogicBlockType> logicBlockFromMime(const QMimeData* mime);

// Draws one network as a function-block diagram or a ladder rung, with a scroll bar below when it
// is wider than its place. It only shows what it is given: a tap on a block cell and a block type
// dropped on a branch row or the output are reported through the callbacks, and without a
// callback cells do not react to taps and nothing takes drops. While a dragged type hovers over a
// place that takes it, that place is shaded amber. A tag or parameter its cell cuts shows whole
// on hover.
class LogicNetworkView : public QWidget {
  Q_OBJECT
 public:
  // Branch -1, block 0 is the output; a branch without blocks reports block 0.
  using BlockTap = std::function<void(int branch, int block)>;
  // Zone -1 is the output, otherwise the branch index.
  using BlockDrop = std::function<void(int zone, LogicBlockType type)>;

  // The widest a cell grows for a long tag; a longer one is cut.
  static constexpr double kMaxCellWidth = 200;

  explicit LogicNetworkView(QWidget* parent = nullptr);

  // cellWidth: the width of every block cell in logical pixels (see cellWidthFor).
  void setNetwork(const LogicNetwork& network, bool ladder, BlockTap onBlockTap = {},
                  BlockDrop onDropBlock = {}, double cellWidth = logic::kCellWidth);
  // The cell width that shows every tag and parameter of these networks whole: the default
  // logic::kCellWidth when they fit it, otherwise wider, up to kMaxCellWidth. One width for all
  // the networks of a page keeps their cells in line.
  static double cellWidthFor(const QList<LogicNetwork>& networks);
  double cellWidth() const { return m_cellWidth; }
  // What a block's cell shows, top to bottom: the tag ("???" while it has none, dimmed), the
  // type's symbol, and the parameter only when it has one.
  static QStringList cellLines(const LogicBlock& block);
  // The whole tag, and the parameter on a second line, of the block under the point when its cell
  // cuts either; empty otherwise.
  QString toolTipAt(const QPoint& position) const;

  // The drawing's layout in logical pixels, the place of a logical point in the widget (after
  // scrolling), and the zone shaded for a hovering drag.
  const logic::NetworkLayout& networkLayout() const { return m_layout; }
  QPoint widgetPoint(const QPointF& logical) const;
  std::optional<int> hoveredZone() const { return m_hover; }
  // Null while the drawing fits.
  QScrollBar* scrollBar() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent*) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QPointF logicalPoint(const QPointF& position) const;
  std::optional<logic::NetworkLayout::Cell> cellAt(const QPointF& position) const;
  std::optional<int> acceptingZone(const QDropEvent* event) const;
  void hoverAt(QDragMoveEvent* event);
  void setHover(std::optional<int> zone);
  int drawingWidth() const;
  int drawingHeight() const;
  // Shows the scroll bar when the drawing is wider than the widget, and fits the height to both.
  void fit();

  LogicNetwork m_network;
  logic::NetworkLayout m_layout;
  BlockTap m_onTap;
  BlockDrop m_onDrop;
  std::optional<int> m_hover;
  std::optional<logic::NetworkLayout::Cell> m_pressed;
  double m_scale = 1.0;
  double m_cellWidth = logic::kCellWidth;
  QScrollBar* m_bar = nullptr;
};

}  // namespace velmora
