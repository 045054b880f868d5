#include "ui/screens/hmi/hmi_tile_grid.h"

#include "ui/screens/hmi/hmi_tile.h"

namespace velmora {

HmiTileGrid::HmiTileGrid(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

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
  updateGeometry();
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
  updateGeometry();
}

void HmiTileGrid::resizeEvent(QResizeEvent*) {
  placeTiles();
}

int HmiTileGrid::sideFor(int width) const {
  const int cols = columnsFor(width, m_tileSize);
  return std::max(1, (width - (cols - 1) * kSpacing) / cols);
}

// The height follows the width as a layout's height for width, not as a minimum set on each
// resize: in a scroll area that minimum made the scroll bar come and go, each time changing the
// width again, until the stack ran out.
int HmiTileGrid::heightForWidth(int width) const {
  const int cols = columnsFor(width, m_tileSize);
  const int rows = (int(m_tiles.size()) + cols - 1) / cols;
  return rows > 0 ? rows * sideFor(width) + (rows - 1) * kSpacing : 0;
}

QSize HmiTileGrid::sizeHint() const {
  return {m_tileSize, heightForWidth(m_tileSize)};
}

void HmiTileGrid::placeTiles() {
  const int cols = columns();
  const int side = sideFor(width());
  for (int i = 0; i < m_tiles.size(); ++i)
    m_tiles[i]->setGeometry((i % cols) * (side + kSpacing), (i / cols) * (side + kSpacing), side, side);
}

}  // namespace velmora
