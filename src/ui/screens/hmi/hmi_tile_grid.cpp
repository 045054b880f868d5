#include "ui/screens/hmi/hmi_tile_grid.h"

#include "ui/screens/hmi/hmi_tile.h"

namespace velmora {

HmiTileGrid::HmiTileGrid(QWidget* parent) : QWidget(parent) {}

int HmiTileGrid::columnsFor(int width, int tileSize) {
  const int step = tileSize + kSpacing;
  return std::max(1, (width + step - 1) / step);
}

int HmiTileGrid::columns() const {
  return columnsFor(width(), m_tileSize);
}

void HmiTileGrid::setTileSize(int size) {
  if (size == m_tileSize) return;
  m_tileSize = size;
  placeTiles();
}

void HmiTileGrid::setTileCount(int count, const std::function<void(HmiTile*)>& setUp) {
  if (count == m_tiles.size()) return;
  while (m_tiles.size() > count) {
    // The tile may hold the button whose click led here: delete it once its event is over.
    HmiTile* tile = m_tiles.takeLast();
    tile->hide();
    tile->deleteLater();
  }
  while (m_tiles.size() < count) {
    auto* tile = new HmiTile(this);
    setUp(tile);
    tile->show();
    m_tiles.append(tile);
  }
  placeTiles();
}

void HmiTileGrid::resizeEvent(QResizeEvent*) {
  placeTiles();
}

void HmiTileGrid::placeTiles() {
  const int cols = columns();
  const int side = std::max(1, (width() - (cols - 1) * kSpacing) / cols);
  for (int i = 0; i < m_tiles.size(); ++i)
    m_tiles[i]->setGeometry((i % cols) * (side + kSpacing), (i / cols) * (side + kSpacing), side, side);
  const int rows = (int(m_tiles.size()) + cols - 1) / cols;
  setMinimumHeight(rows > 0 ? rows * side + (rows - 1) * kSpacing : 0);
}

}  // namespace velmora
