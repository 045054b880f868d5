/*
 * Computes the rectangles of a drawn network in one pass, as a function-block diagram or a ladder
 * rung. layoutNetwork picks the form; both walk the branches from top to bottom, let
 * addBranchCells place the blocks, then add wires, drop zones and, centred on the full height, the
 * output. Positions are built from slots, a box plus its margin on every side, so neighbouring
 * slots touch while the boxes stay apart. cellAt and zoneAt search the finished lists.
 */
#include "core/logic/network_layout.h"

#include <algorithm>

namespace velmora::logic {

namespace {

// 54 + 2 * 2 = 58 high; a gate slot is 46 + 2 * 2 = 50 wide.
constexpr double kSlotHeight = kCellHeight + 2 * kCellMargin;
constexpr double kGateSlot = kGateWidth + 2 * kGateMargin;

QRectF boxInSlot(double x, double y, double cellWidth) {
  return {x + kCellMargin, y + kCellMargin, cellWidth, kCellHeight};
}

double slotWidthOf(double cellWidth) {
  return cellWidth + 2 * kCellMargin;
}

QRectF horizontalWire(double from, double to, double centreY) {
  // The rectangle is centred on the line: centre 37 with thickness 2 covers 36 to 38.
  return {from, centreY - kWireThickness / 2, to - from, kWireThickness};
}

// The cells of one branch, or its placeholder, with their slots' top-left corners.
void addBranchCells(NetworkLayout& layout, const LogicBranch& branch, int index, double x, double y,
                    bool sideBySide, double cellWidth) {
  if (branch.blocks.isEmpty()) {
    layout.cells.append({boxInSlot(x, y, cellWidth), index, 0, true});
    return;
  }
  for (int b = 0; b < branch.blocks.size(); ++b) {
    const double offset = b * (sideBySide ? slotWidthOf(cellWidth) : kSlotHeight);
    layout.cells.append(sideBySide ? NetworkLayout::Cell{boxInSlot(x + offset, y, cellWidth), index, b}
                                   : NetworkLayout::Cell{boxInSlot(x, y + offset, cellWidth), index, b});
  }
}

NetworkLayout layoutDiagram(const LogicNetwork& network, double cellWidth) {
  const double slotWidth = slotWidthOf(cellWidth);
  NetworkLayout layout;
  const int branches = int(network.branches.size());
  // One row with a gate widens the column for all rows, so that they end at the same x.
  const bool anyGate = std::any_of(network.branches.cbegin(), network.branches.cend(),
                                   [](const LogicBranch& branch) { return branch.blocks.size() >= 2; });
  // With the default cell width this is 100 + 14 = 114, or 164 with a gate.
  const double columnWidth = branches == 0 ? 0 : slotWidth + kWireLength + (anyGate ? kGateSlot : 0);
  const bool orGate = branches >= 2;

  double y = kDiagramPadding;
  QList<double> rowCentres;
  for (int i = 0; i < branches; ++i) {
    const LogicBranch& branch = network.branches[i];
    const bool gated = branch.blocks.size() >= 2;
    // An empty branch still takes one slot for its placeholder; two blocks take 116.
    const double height = std::max<qsizetype>(1, branch.blocks.size()) * kSlotHeight;
    const double centre = y + height / 2;
    rowCentres.append(centre);
    addBranchCells(layout, branch, i, 0, y, false, cellWidth);
    double end = slotWidth + kWireLength;
    layout.wires.append(horizontalWire(slotWidth, end, centre));
    if (gated) {
      layout.gates.append(
          {{end + kGateMargin, centre - kGateHeight / 2, kGateWidth, kGateHeight}, QStringLiteral("&")});
      end += kGateSlot;
    }
    // The zone includes the wire and the gate, so a drop on those also lands in this branch.
    layout.zones.append({{0, y, end, height}, i});
    // Every row runs on to the line that collects the rows in front of the ">=1" gate.
    if (orGate)
      layout.wires.append(
          horizontalWire(gated ? end - kGateMargin : end, columnWidth + kWireThickness, centre));
    y += height;
  }
  // The lower bound leaves room for the output when there are no branches: 58 + 16 = 74, the same
  // height as one row with one block.
  const double height = std::max(y + kDiagramPadding, kSlotHeight + 2 * kDiagramPadding);
  const double middle = height / 2;

  double x = columnWidth;
  if (orGate) {
    // Half a thickness is added at both ends so that the corners close with the row wires. Two
    // rows of one block have centres 37 and 95, and the line runs from 36 to 96.
    layout.wires.append({columnWidth, rowCentres.first() - kWireThickness / 2, kWireThickness,
                         rowCentres.last() - rowCentres.first() + kWireThickness});
    layout.gates.append(
        {{x + kGateMargin, middle - kGateHeight / 2, kGateWidth, kGateHeight}, QStringLiteral(">=1")});
    x += kGateSlot;
    layout.wires.append(horizontalWire(x, x + kWireLength, middle));
    x += kWireLength;
  }
  // With a single branch the middle equals that row's centre, so the output lines up with it
  // without a joining line.
  layout.cells.append({boxInSlot(x, middle - kSlotHeight / 2, cellWidth), -1, 0});
  layout.zones.append({{x, middle - kSlotHeight / 2, slotWidth, kSlotHeight}, -1});
  layout.size = {x + slotWidth, height};
  return layout;
}

NetworkLayout layoutRung(const LogicNetwork& network, double cellWidth) {
  const double slotWidth = slotWidthOf(cellWidth);
  NetworkLayout layout;
  const int branches = int(network.branches.size());
  double columnWidth = 0;
  for (const LogicBranch& branch : network.branches)
    columnWidth = std::max(columnWidth, std::max<qsizetype>(1, branch.blocks.size()) * slotWidth);
  const double height = std::max(branches * kSlotHeight + 2 * kRungPadding, kSlotHeight);
  // For one default cell the joining rail is at 3 + 100 = 103, the output slot at 106 and the
  // right rail at 206, which makes the drawing 209 wide.
  const double joinX = kRailWidth + columnWidth;
  const double outputX = joinX + kRailWidth;
  const double rightX = outputX + slotWidth;

  for (int i = 0; i < branches; ++i) {
    const LogicBranch& branch = network.branches[i];
    const double y = kRungPadding + i * kSlotHeight;
    const double centre = y + kSlotHeight / 2;
    // The cell list is shared by all rows; this marks where the cells of this row begin, so the
    // wires below skip earlier rows.
    const int first = int(layout.cells.size());
    addBranchCells(layout, branch, i, kRailWidth, y, true, cellWidth);
    // The rung's line shows between the cells, from the left rail to the joining rail.
    double from = kRailWidth;
    for (int c = first; c < layout.cells.size(); ++c) {
      layout.wires.append(horizontalWire(from, layout.cells[c].box.left(), centre));
      from = layout.cells[c].box.right();
    }
    // Closes the gap after the last cell. In a column three slots wide, a row with one block gets
    // a line from 101 to 303.
    layout.wires.append(horizontalWire(from, joinX, centre));
    layout.zones.append(
        {{kRailWidth, y, std::max<qsizetype>(1, branch.blocks.size()) * slotWidth, kSlotHeight}, i});
  }
  const double middle = height / 2;
  // All three rails span the full height, whatever the number of rows.
  layout.rails = {
      {0, 0, kRailWidth, height}, {joinX, 0, kRailWidth, height}, {rightX, 0, kRailWidth, height}};
  const QRectF output = boxInSlot(outputX, middle - kSlotHeight / 2, cellWidth);
  layout.cells.append({output, -1, 0});
  layout.wires.append(horizontalWire(outputX, output.left(), middle));
  layout.wires.append(horizontalWire(output.right(), rightX, middle));
  layout.zones.append({{outputX, middle - kSlotHeight / 2, slotWidth, kSlotHeight}, -1});
  layout.size = {rightX + kRailWidth, height};
  return layout;
}

}  // namespace

std::optional<NetworkLayout::Cell> NetworkLayout::cellAt(const QPointF& point) const {
  // Boxes leave out the margins, so a point between two blocks hits no cell although it may lie in
  // a zone.
  for (const Cell& cell : cells)
    if (cell.box.contains(point)) return cell;
  return std::nullopt;
}

std::optional<NetworkLayout::Zone> NetworkLayout::zoneAt(const QPointF& point) const {
  // QRectF::contains counts the edges as inside. Rows share an edge, and the first match wins, so
  // a point exactly on it belongs to the upper row.
  for (const Zone& zone : zones)
    if (zone.rect.contains(point)) return zone;
  return std::nullopt;
}

NetworkLayout layoutNetwork(const LogicNetwork& network, bool ladder, double cellWidth) {
  return ladder ? layoutRung(network, cellWidth) : layoutDiagram(network, cellWidth);
}

}  // namespace velmora::logic
