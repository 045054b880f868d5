#pragma once

#include "core/logic/network_layout.h"
#include "core/model/documents.h"

#include <QColor>
#include <QFont>
#include <QScrollArea>

#include <functional>
#include <optional>

class QMimeData;

namespace velmora {

// The colour of a block's class: cyan accent for inputs, green accent for outputs.
QColor logicBlockColour(LogicBlockType type);
// The monospaced font of block symbols and program text, at a pixel size.
QFont logicCodeFont(double pixelSize, QFont::Weight weight = QFont::Normal);

// The drag data of a block type taken from the block palette.
QMimeData* logicBlockMime(LogicBlockType type);
std::optional<LogicBlockType> logicBlockFromMime(const QMimeData* mime);

// Draws one network as a function-block diagram or a ladder rung, scrolling sideways when it is
// wider than its place. It only shows what it is given: a tap on a block cell and a block type
// dropped on a branch row or the output are reported through the callbacks, and without a
// callback cells do not react to taps and nothing takes drops. While a dragged type hovers over a
// place that takes it, that place is shaded amber.
class LogicNetworkView : public QScrollArea {
  Q_OBJECT
 public:
  // Branch -1, block 0 is the output; a branch without blocks reports block 0.
  using BlockTap = std::function<void(int branch, int block)>;
  // Zone -1 is the output, otherwise the branch index.
  using BlockDrop = std::function<void(int zone, LogicBlockType type)>;

  explicit LogicNetworkView(QWidget* parent = nullptr);

  void setNetwork(const LogicNetwork& network, bool ladder, BlockTap onBlockTap = {},
                  BlockDrop onDropBlock = {});

  // The drawing itself (it takes the mouse and the drops), its layout in logical pixels, and the
  // zone shaded for a hovering drag.
  QWidget* canvas() const;
  const logic::NetworkLayout& networkLayout() const;
  std::optional<int> hoveredZone() const;

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitHeight();

  class Canvas;
  Canvas* m_canvas;
};

}  // namespace velmora
