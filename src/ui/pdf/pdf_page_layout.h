#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <utility>

namespace velmora {

// Where the pages of a PdfView stand: one under the other with margins, each centred in the
// content's width, in whole logical pixels so that renders land on whole device pixels.
struct PdfPageLayout {
  static constexpr int kMargin = 8;

  QList<QRect> pages;  // page 1 first, in content coordinates
  QSize content;
  double scale = 0;  // logical pixels per point

  // fitWidth is what the widest page gets at zoom 1; the content is at least viewportWidth wide.
  static PdfPageLayout compute(const QList<QSizeF>& pageSizes, double zoom, int fitWidth, int viewportWidth);

  // The pages (counted from 1) whose rectangles meet the band of content rows [top, bottom).
  std::pair<int, int> pagesBetween(int top, int bottom) const;
  // The page that covers most of the band [top, bottom); the nearest one when none does.
  int pageCovering(int top, int bottom) const;
};

}  // namespace velmora
