#pragma once

// What the PDF view and its render thread pass to each other.

#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QSize>

#include <compare>

namespace velmora {

// One rendered piece of a page. width × height is the whole page's size in device pixels at the
// render's resolution (0 × 0 marks the page's small preview); tx, ty count tiles of
// kPdfTileSide pixels from the page's top left.
struct PdfTileKey {
  int page = 0;  // from 1
  int width = 0;
  int height = 0;
  int tx = 0;
  int ty = 0;

  bool isPreview() const { return width == 0; }
  auto operator<=>(const PdfTileKey&) const = default;
};

// Pages at high zoom are rendered in square pieces of this many device pixels, so no render
// grows with the zoom.
inline constexpr int kPdfTileSide = 1024;

struct PdfTileRequest {
  PdfTileKey key;
  QSize pageSize;  // device pixels of the whole page at this resolution
  QRect rect;      // the piece to render, device pixels from the page's top left
};

struct PdfTileResult {
  PdfTileRequest request;
  quint64 sequence = 0;  // counts results from 1, so the view can say which ones it has seen
  QImage image;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::PdfTileRequest)
Q_DECLARE_METATYPE(velmora::PdfTileResult)
