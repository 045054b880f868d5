#pragma once

#include <QList>
#include <QWidget>

#include <functional>

namespace velmora {

class HmiTile;

// Square tiles left to right, top to bottom, 10 apart. The columns are as many as needed so that
// no tile is wider than the tile size, and the tiles share the width equally.
class HmiTileGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSpacing = 10;

  explicit HmiTileGrid(QWidget* parent = nullptr);

  // ⌈width / (tileSize + spacing)⌉, at least 1.
  static int columnsFor(int width, int tileSize);

  void setTileSize(int size);
  int tileSize() const { return m_tileSize; }
  int columns() const;
  // Makes or removes tiles at the end until there are count; new tiles are passed to setUp first.
  void setTileCount(int count, const std::function<void(HmiTile*)>& setUp);
  const QList<HmiTile*>& tiles() const { return m_tiles; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void placeTiles();
  int sideFor(int width) const;

  int m_tileSize = 180;
  QList<HmiTile*> m_tiles;
};

}  // namespace velmora
