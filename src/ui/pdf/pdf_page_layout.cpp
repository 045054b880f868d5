/*
 * Computes page rectangles from sizes in points and then answers which pages a band of rows meets.
 * One scale, taken from the widest page, serves all pages. The queries rely on compute() stacking
 * pages downwards in order.
 */
#include "ui/pdf/pdf_page_layout.h"

#include <algorithm>
#include <cmath>

namespace velmora {

PdfPageLayout PdfPageLayout::compute(const QList<QSizeF>& pageSizes, double zoom, int fitWidth,
                                     int viewportWidth) {
  PdfPageLayout layout;
  double widest = 0;
  for (const QSizeF& size : pageSizes) widest = std::max(widest, size.width());
  if (pageSizes.isEmpty() || widest <= 0) return layout;
  // With zoom 1.5, fitWidth 800 and a widest page of 600 points, the scale is 2.
  layout.scale = zoom * std::max(fitWidth, 1) / widest;

  QList<QSize> sizes;
  int widestPixels = 0;
  for (const QSizeF& size : pageSizes) {
    sizes.append(QSize(std::max(1, int(std::lround(size.width() * layout.scale))),
                       std::max(1, int(std::lround(size.height() * layout.scale)))));
    widestPixels = std::max(widestPixels, sizes.back().width());
  }
  const int width = std::max(viewportWidth, widestPixels + 2 * kMargin);
  int y = kMargin;
  for (const QSize& size : sizes) {
    layout.pages.append(QRect(QPoint((width - size.width()) / 2, y), size));
    y += size.height() + kMargin;
  }
  layout.content = QSize(width, y);
  return layout;
}

// An empty range has first above last. With pages 100 high, page 1 fills rows 8 to 107 and page 2
// starts at 116, so the band [108, 116) gives {2, 1}.
std::pair<int, int> PdfPageLayout::pagesBetween(int top, int bottom) const {
  // Pages are sorted by their top and by their bottom alike.
  const auto first = std::partition_point(pages.begin(), pages.end(),
                                          [&](const QRect& page) { return page.bottom() < top; });
  const auto end =
      std::partition_point(first, pages.end(), [&](const QRect& page) { return page.top() < bottom; });
  return {int(first - pages.begin()) + 1, int(end - pages.begin())};
}

int PdfPageLayout::pageCovering(int top, int bottom) const {
  if (pages.isEmpty()) return 1;
  const auto [first, last] = pagesBetween(top, bottom);
  int best = 0;
  int bestCover = 0;
  for (int page = first; page <= last; ++page) {
    const QRect& rect = pages[page - 1];
    // QRect::bottom() is the last row inside, hence the + 1. On equal cover the earlier page
    // stays.
    const int cover = std::min(bottom, rect.bottom() + 1) - std::max(top, rect.top());
    if (cover > bestCover) {
      best = page;
      bestCover = cover;
    }
  }
  if (best > 0) return best;
  // The band lies in a margin: the page after it, or the last one.
  return std::clamp(first, 1, int(pages.size()));
}

}  // namespace velmora
