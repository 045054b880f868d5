/*
 * Decides which page tiles the view needs, asks the worker for them, caches what comes back and
 * paints pages from that cache. Requests go from scheduleRequest to sendRequest, which posts one
 * list to the worker; results enter through tileArrived, which asks for a repaint, and paintPage
 * draws whatever the cache holds by then. generation ties a result to the requests it belongs to.
 * relayout replaces the page layout and then brings scroll bars, current page, requests and screen
 * in line with it. Page numbers count from 1, so sizes is read at page - 1.
 */
#include "ui/pdf/pdf_view_p.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace velmora {

namespace {

// Where a tile goes in a page drawn at pageRect, whatever resolution it was rendered at.
QRectF placed(const QRectF& pageRect, const PdfTileCache::Tile& tile) {
  const double sx = pageRect.width() / tile.pageSize.width();
  const double sy = pageRect.height() / tile.pageSize.height();
  const QRect& r = tile.rect;
  return {pageRect.left() + r.x() * sx, pageRect.top() + r.y() * sy, r.width() * sx, r.height() * sy};
}

}  // namespace

// Gives the part of the page inside viewportArea in device pixels, counted from the page's own top
// left corner, or an empty rectangle when the two do not meet.
QRect PdfView::Private::deviceArea(int page, const QRectF& viewportArea) const {
  const QRectF r = rectOf(page);
  const QRectF part = r.intersected(viewportArea);
  if (part.isEmpty()) return {};
  const QSize device = deviceSize(page);
  const double sx = device.width() / r.width();
  const double sy = device.height() / r.height();
  // Rounds outwards so that partly covered pixels are included: at a scale of 1.5, 10.5 to 20.5
  // becomes 15.75 to 30.75 and then 15 to 31.
  const QPoint from(int(std::floor((part.left() - r.left()) * sx)),
                    int(std::floor((part.top() - r.top()) * sy)));
  const QPoint to(int(std::ceil((part.right() - r.left()) * sx)),
                  int(std::ceil((part.bottom() - r.top()) * sy)));
  // QRect takes its second corner as the last pixel inside, hence the step back by one: 15 to 31
  // covers pixels 15 to 30.
  return QRect(from, to - QPoint(1, 1)) & QRect(QPoint(), device);
}

QList<PdfTileRequest> PdfView::Private::tilesFor(int page, const QRect& area) const {
  QList<PdfTileRequest> tiles;
  if (area.isEmpty()) return tiles;
  const QSize device = deviceSize(page);
  // bottom() and right() are the last pixels inside the area, so an area that ends exactly on a
  // tile border does not pull in the next tile. Tiles at the right and lower edge are cut to the
  // page and can be smaller than kPdfTileSide.
  for (int ty = area.top() / kPdfTileSide; ty <= area.bottom() / kPdfTileSide; ++ty)
    for (int tx = area.left() / kPdfTileSide; tx <= area.right() / kPdfTileSide; ++tx)
      tiles.append({{page, device.width(), device.height(), tx, ty},
                    device,
                    QRect(tx * kPdfTileSide, ty * kPdfTileSide, kPdfTileSide, kPdfTileSide) &
                        QRect(QPoint(), device)});
  return tiles;
}

// The whole page as a single image whose longer side is kPreviewSide. Its key has zeros where a
// tile's key has the device size, so the same preview serves every zoom.
PdfTileRequest PdfView::Private::previewOf(int page) const {
  const QSizeF points = sizes[page - 1];
  const double f = kPreviewSide / std::max(points.width(), points.height());
  const QSize size(std::max(1, int(std::lround(points.width() * f))),
                   std::max(1, int(std::lround(points.height() * f))));
  return {{page, 0, 0, 0, 0}, size, QRect(QPoint(), size)};
}

// Judges by page, not by tile: a tile of the current device size counts while its page is in view,
// even if the tile itself is scrolled out. Previews count at any zoom.
bool PdfView::Private::isOnScreen(const PdfTileKey& key) const {
  const auto [first, last] = pagesIn(viewRect());
  if (key.page < first || key.page > last) return false;
  const QSize device = deviceSize(key.page);
  return key.isPreview() || (key.width == device.width() && key.height == device.height());
}

void PdfView::Private::relayout(std::optional<QPointF> anchor) {
  // The page point under the anchor stays where it is.
  std::optional<std::pair<int, QPointF>> kept;
  if (anchor && !layout.pages.isEmpty()) {
    const int y = int(std::floor(anchor->y())) + offset().y();
    // Finds the first page that ends, with kMargin added, at or below y; this relies on the pages
    // being ordered from top to bottom. A y below them all lands on the last page: with 3 pages
    // the index is 3, the number 4, and min makes it 3.
    const auto it = std::partition_point(layout.pages.begin(), layout.pages.end(),
                                         [&](const QRect& page) { return page.bottom() + kMargin < y; });
    const int page = std::min(int(it - layout.pages.begin()) + 1, int(layout.pages.size()));
    kept = {page, toPage(page, *anchor)};
  }
  layout = PdfPageLayout::compute(sizes, zoom, fitWidth(), q->viewport()->width());
  // The ranges must fit the new layout before scrolling, as a scroll bar clamps its value to its
  // range.
  updateScrollBars();
  if (kept) {
    const QPointF now = q->toViewport(kept->first, kept->second);
    scrollTo(hbar()->value() + int(std::lround(now.x() - anchor->x())),
             vbar()->value() + int(std::lround(now.y() - anchor->y())));
  }
  updateCurrentPage();
  scheduleRequest();
  q->viewport()->update();
}

void PdfView::Private::updateScrollBars() {
  const QSize view = q->viewport()->size();
  hbar()->setRange(0, std::max(0, layout.content.width() - view.width()));
  hbar()->setPageStep(view.width());
  hbar()->setSingleStep(kScrollStep);
  vbar()->setRange(0, std::max(0, layout.content.height() - view.height()));
  vbar()->setPageStep(view.height());
  vbar()->setSingleStep(kScrollStep);
}

void PdfView::Private::updateCurrentPage() {
  if (layout.pages.isEmpty()) return;
  const int top = vbar()->value();
  const int page = layout.pageCovering(top, top + std::max(1, q->viewport()->height() / 2));
  if (page == current) return;
  current = page;
  Q_EMIT q->currentPageChanged(page);
}

void PdfView::Private::scheduleRequest() {
  if (requestQueued || sizes.isEmpty()) return;
  requestQueued = true;
  // However many scroll and zoom steps come in one turn, the worker hears of the last only.
  QMetaObject::invokeMethod(
      q, [this] { sendRequest(); }, Qt::QueuedConnection);
}

void PdfView::Private::sendRequest() {
  // Cleared before the early return, or no later scheduleRequest would queue a call again.
  requestQueued = false;
  if (sizes.isEmpty()) return;
  requestedDpr = q->viewport()->devicePixelRatioF();
  QList<PdfTileRequest> previews, wanted;
  qint64 onScreenBytes = 0;
  const QRectF view = viewRect();
  const auto [first, last] = pagesIn(view);
  for (int page = first; page <= last; ++page) {
    bool anyCached = false;
    cache.forEachOfPage(page, [&](const PdfTileKey&, const PdfTileCache::Tile&) { anyCached = true; });
    bool missing = false;
    for (const PdfTileRequest& tile : tilesFor(page, deviceArea(page, view))) {
      onScreenBytes += qint64(tile.rect.width()) * tile.rect.height() * 4;
      if (cache.contains(tile.key)) continue;
      wanted.append(tile);
      missing = true;
    }
    // Something to show at once while the page's tiles are rendered.
    if (missing && !anyCached) previews.append(previewOf(page));
  }
  // The next screenful, as far as it leaves room for what is on screen.
  qint64 budget = cache.limit() / 2 - onScreenBytes;
  const QRectF below = view.translated(0, view.height());
  const auto [nextFirst, nextLast] = pagesIn(below);
  for (int page = nextFirst; page <= nextLast; ++page)
    for (const PdfTileRequest& tile : tilesFor(page, deviceArea(page, below))) {
      // Tiles already cached or listed are charged too. With a limit of 100 MB and 30 MB on
      // screen, 20 MB are left to read ahead. The budget never grows again, so once it is negative
      // each later page stops at its first tile.
      budget -= qint64(tile.rect.width()) * tile.rect.height() * 4;
      if (budget < 0) break;
      const bool listed = std::any_of(wanted.begin(), wanted.end(),
                                      [&](const PdfTileRequest& other) { return other.key == tile.key; });
      if (!cache.contains(tile.key) && !listed) wanted.append(tile);
    }
  previews.append(wanted);
  QMetaObject::invokeMethod(
      worker.get(),
      [w = worker.get(), generation = generation, tiles = previews, seen = seen] {
        w->setWanted(generation, tiles, seen);
      },
      Qt::QueuedConnection);
}

void PdfView::Private::tileArrived(int resultGeneration, const PdfTileResult& result) {
  // Updated before the check for stale results, so those dropped below still move seen forward;
  // sendRequest passes it on to the worker.
  seen = std::max(seen, result.sequence);
  if (resultGeneration != generation || !hasPage(result.request.key.page)) return;
  const PdfTileRequest& request = result.request;
  cache.insert(request.key, {QPixmap::fromImage(result.image), request.pageSize, request.rect},
               keepOnScreen());
  const auto [first, last] = pagesIn(viewRect());
  if (request.key.page < first || request.key.page > last) return;
  q->viewport()->update();
  Q_EMIT q->rendered();
}

void PdfView::Private::paintPage(QPainter& painter, int page, const QRectF& area) {
  const QRectF r = rectOf(page);
  const QRectF visible = r.intersected(area);
  painter.fillRect(visible, Qt::white);
  const QList<PdfTileRequest> tiles = tilesFor(page, deviceArea(page, visible));
  const bool complete = std::all_of(tiles.begin(), tiles.end(),
                                    [&](const PdfTileRequest& tile) { return cache.contains(tile.key); });
  if (!complete) {
    // Until the tiles at this zoom are in, renders at other zooms stand in, the nearest on top.
    const QSize device = deviceSize(page);
    QList<std::pair<int, PdfTileKey>> others;
    cache.forEachOfPage(page, [&](const PdfTileKey& key, const PdfTileCache::Tile& tile) {
      if (key.width == device.width() && key.height == device.height()) return;
      if (!placed(r, tile).intersects(visible)) return;
      // The preview ranks farthest and so is drawn first, under the rest. At a device width of
      // 1000, renders 500 and 900 wide get 500 and 100, giving the order preview, 500, 900.
      others.append({key.isPreview() ? INT_MAX : std::abs(key.width - device.width()), key});
    });
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(visible);
    for (const auto& [distance, key] : others)
      if (const PdfTileCache::Tile* tile = cache.use(key))
        painter.drawPixmap(placed(r, *tile), tile->pixmap, QRectF(tile->pixmap.rect()));
    painter.restore();
  }
  for (const PdfTileRequest& request : tiles)
    if (const PdfTileCache::Tile* tile = cache.use(request.key))
      painter.drawPixmap(placed(r, *tile), tile->pixmap, QRectF(tile->pixmap.rect()));
  for (PdfOverlay* overlay : overlays) {
    painter.save();
    overlay->paint(painter, page, r, sizes[page - 1]);
    painter.restore();
  }
}

// Asks the overlays from the last to the first, the reverse of the painting order, so the topmost
// one that names a cursor wins and those below it are not asked.
void PdfView::Private::updateHover(const QPointF& point) {
  hovering = true;
  std::optional<Qt::CursorShape> shape;
  if (const auto hit = q->pageAt(point))
    for (auto it = overlays.crbegin(); it != overlays.crend() && !shape; ++it)
      shape = (*it)->hover(hit->first, hit->second);
  const bool canPan = hbar()->maximum() > 0 || vbar()->maximum() > 0;
  q->viewport()->setCursor(shape.value_or(canPan ? Qt::OpenHandCursor : Qt::ArrowCursor));
}

void PdfView::Private::leave() {
  if (!hovering) return;
  hovering = false;
  for (PdfOverlay* overlay : overlays) overlay->leave();
}

}  // namespace velmora
