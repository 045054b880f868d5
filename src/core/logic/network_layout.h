#pragma once

// Where the parts of a drawn network go, in logical pixels, for the function-block diagram and
// the ladder rung. The network view paints this layout and hit-tests taps and drops against it.
//
// Function blocks, left to right: one row per branch (its blocks stacked, a wire, and an "&" gate
// when it has two or more blocks); with two or more branches a ">=1" gate fed by every row, and a
// wire; then the output. Ladder: the left power rail, one row per branch with its blocks in
// series, a rail joining the rows, the output, and the right power rail.

#include "core/model/documents.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace velmora::logic {

constexpr double kCellWidth = 96;  // the default; a page of long tags may have wider cells
constexpr double kCellHeight = 54;
constexpr double kCellMargin = 2;
constexpr double kGateWidth = 46;
constexpr double kGateHeight = 52;
constexpr double kGateMargin = 2;
constexpr double kWireLength = 14;
constexpr double kWireThickness = 2;
constexpr double kRailWidth = 3;
constexpr double kDiagramPadding = 8;  // above and below the function-block rows
constexpr double kRungPadding = 6;     // above and below the ladder rows

struct NetworkLayout {
  // A block's box (inside its margin); a branch without blocks shows a placeholder box instead,
  // addressed as its block 0. The output is branch -1.
  struct Cell {
    QRectF box;
    int branch = 0;
    int block = 0;
    bool placeholder = false;
  };
  struct Gate {
    QRectF box;
    QString text;  // "&" or ">=1"
  };
  // A branch row (zone = branch index) or the output's place (zone -1), where blocks are dropped.
  struct Zone {
    QRectF rect;
    int zone = 0;
  };

  QSizeF size;
  QList<Cell> cells;
  QList<Gate> gates;
  QList<QRectF> wires;  // blue-grey lines, 2 thick
  QList<QRectF> rails;  // the ladder's vertical bars, 3 wide
  QList<Zone> zones;

  // The cell or zone under a point, if any.
  std::optional<Cell> cellAt(const QPointF& point) const;
  std::optional<Zone> zoneAt(const QPointF& point) const;
};

// With every block cell (and the placeholder) cellWidth wide.
NetworkLayout layoutNetwork(const LogicNetwork& network, bool ladder, double cellWidth = kCellWidth);

}  // namespace velmora::logic
