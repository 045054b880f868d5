#pragma once

#include "ui/pdf/pdf_render_types.h"

#include <QPixmap>

#include <functional>
#include <list>
#include <map>

namespace velmora {

// The rendered pieces of pages as pixmaps, bounded by their bytes; the least recently used go
// first. Lives on the UI thread.
class PdfTileCache {
 public:
  struct Tile {
    QPixmap pixmap;
    QSize pageSize;  // device pixels of the whole page at the tile's resolution
    QRect rect;      // the tile's place in the page, device pixels
  };
  // Says which tiles should stay while others can still go (the ones on screen now).
  using Keep = std::function<bool(const PdfTileKey&)>;

  static qint64 bytesOf(const QPixmap& pixmap);

  void setLimit(qint64 bytes, const Keep& keep = {});
  qint64 limit() const { return m_limit; }
  qint64 bytes() const { return m_bytes; }
  int count() const { return int(m_tiles.size()); }

  // Replaces a tile of the same key, then drops the least recently used over the limit.
  void insert(const PdfTileKey& key, Tile tile, const Keep& keep = {});
  bool contains(const PdfTileKey& key) const { return m_tiles.contains(key); }
  // Marks the tile as just used; null when not cached.
  const Tile* use(const PdfTileKey& key);
  // Every cached tile of the page, in key order (the preview first); does not count as a use.
  void forEachOfPage(int page, const std::function<void(const PdfTileKey&, const Tile&)>& visit) const;
  void clear();

 private:
  struct Entry {
    Tile tile;
    std::list<PdfTileKey>::iterator age;
  };
  void erase(std::map<PdfTileKey, Entry>::iterator it);
  void trim(const Keep& keep);

  std::map<PdfTileKey, Entry> m_tiles;
  std::list<PdfTileKey> m_ages;  // most recently used first
  qint64 m_limit = 0;
  qint64 m_bytes = 0;
};

}  // namespace velmora
