#include "ui/pdf/pdf_tile_cache.h"

#include <climits>

namespace velmora {

qint64 PdfTileCache::bytesOf(const QPixmap& pixmap) {
  return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

void PdfTileCache::setLimit(qint64 bytes, const Keep& keep) {
  m_limit = std::max<qint64>(0, bytes);
  trim(keep);
}

void PdfTileCache::insert(const PdfTileKey& key, Tile tile, const Keep& keep) {
  if (auto it = m_tiles.find(key); it != m_tiles.end()) erase(it);
  m_ages.push_front(key);
  m_bytes += bytesOf(tile.pixmap);
  m_tiles.emplace(key, Entry{std::move(tile), m_ages.begin()});
  trim(keep);
}

const PdfTileCache::Tile* PdfTileCache::use(const PdfTileKey& key) {
  const auto it = m_tiles.find(key);
  if (it == m_tiles.end()) return nullptr;
  m_ages.splice(m_ages.begin(), m_ages, it->second.age);
  return &it->second.tile;
}

void PdfTileCache::forEachOfPage(int page,
                                 const std::function<void(const PdfTileKey&, const Tile&)>& visit) const {
  for (auto it = m_tiles.lower_bound(PdfTileKey{page, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
       it != m_tiles.end() && it->first.page == page; ++it)
    visit(it->first, it->second.tile);
}

void PdfTileCache::clear() {
  m_tiles.clear();
  m_ages.clear();
  m_bytes = 0;
}

void PdfTileCache::erase(std::map<PdfTileKey, Entry>::iterator it) {
  m_bytes -= bytesOf(it->second.tile.pixmap);
  m_ages.erase(it->second.age);
  m_tiles.erase(it);
}

void PdfTileCache::trim(const Keep& keep) {
  // Oldest first, sparing what is on screen; the limit holds even when the screen alone needs
  // more, then the oldest of those go too.
  for (int pass = 0; pass < 2 && m_bytes > m_limit; ++pass) {
    // `after` is the entry after the candidate; erasing the candidate leaves it valid.
    for (auto after = m_ages.end(); after != m_ages.begin() && m_bytes > m_limit;) {
      const auto candidate = std::prev(after);
      if (pass == 0 && keep && keep(*candidate))
        after = candidate;
      else
        erase(m_tiles.find(*candidate));
    }
  }
}

}  // namespace velmora
