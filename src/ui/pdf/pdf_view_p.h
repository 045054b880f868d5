#pragma once

// The inner parts of PdfView, shared by its two source files: pdf_view.cpp has the widget's
// public face and its events, pdf_view_pages.cpp which tiles are wanted and how pages are painted.

#include "ui/pdf/pdf_page_layout.h"
#include "ui/pdf/pdf_render_worker.h"
#include "ui/pdf/pdf_tile_cache.h"
#include "ui/pdf/pdf_view.h"

#include <QScrollBar>
#include <QThread>

#include <cmath>
#include <functional>

namespace velmora {

inline const QColor kPdfGround{0x2B, 0x2F, 0x38};  // behind the pages

struct PdfView::Private {
  static constexpr double kZoomStep = 1.25;
  static constexpr int kPreviewSide = 320;  // the long side of a page's preview, device pixels
  static constexpr int kScrollStep = 40;
  static constexpr int kMargin = PdfPageLayout::kMargin;

  explicit Private(PdfView* view) : q(view) {}

  PdfView* q;
  QThread thread;
  std::unique_ptr<PdfRenderWorker> worker = std::make_unique<PdfRenderWorker>();

  int generation = 0;
  QString path;
  QList<QSizeF> sizes;  // points; empty until the document is open
  double zoom = 1;
  PdfPageLayout layout;
  PdfTileCache cache;
  quint64 seen = 0;  // the last render result taken in
  bool requestQueued = false;
  int current = 1;
  qreal requestedDpr = 0;               // the device pixel ratio of the last tiles asked for
  std::function<void()> pendingScroll;  // asked for before the document was open

  QList<PdfOverlay*> overlays;
  PdfOverlay* grabber = nullptr;
  int grabPage = 0;
  bool panning = false;
  bool hovering = false;
  QPointF panFrom;
  QPoint panScroll;

  QScrollBar* hbar() const { return q->horizontalScrollBar(); }
  QScrollBar* vbar() const { return q->verticalScrollBar(); }
  QPoint offset() const { return {hbar()->value(), vbar()->value()}; }
  QRectF viewRect() const { return QRectF(q->viewport()->rect()); }
  bool hasPage(int page) const { return page >= 1 && page <= layout.pages.size(); }
  QRectF rectOf(int page) const { return QRectF(layout.pages[page - 1].translated(-offset())); }
  QSize deviceSize(int page) const {
    const qreal dpr = q->viewport()->devicePixelRatioF();
    const QSize size = layout.pages[page - 1].size();
    return {std::max(1, int(std::lround(size.width() * dpr))),
            std::max(1, int(std::lround(size.height() * dpr)))};
  }
  // From viewport coordinates to the page's points; points off the page too.
  QPointF toPage(int page, const QPointF& point) const {
    const QRectF r = rectOf(page);
    const QSizeF size = sizes[page - 1];
    return {(point.x() - r.left()) * size.width() / r.width(),
            (point.y() - r.top()) * size.height() / r.height()};
  }
  std::pair<int, int> pagesIn(const QRectF& area) const {
    const QRect content = area.translated(offset()).toAlignedRect();
    return layout.pagesBetween(content.top(), content.bottom() + 1);
  }

  int fitWidth() const {
    // As if the vertical bar were always there, so that its coming and going never changes the zoom.
    const int bar = vbar()->sizeHint().width();
    return q->contentsRect().width() - bar - 2 * kMargin;
  }

  QRect deviceArea(int page, const QRectF& viewportArea) const;
  QList<PdfTileRequest> tilesFor(int page, const QRect& area) const;
  PdfTileRequest previewOf(int page) const;
  bool isOnScreen(const PdfTileKey& key) const;
  PdfTileCache::Keep keepOnScreen() const {
    return [this](const PdfTileKey& key) { return isOnScreen(key); };
  }

  void relayout(std::optional<QPointF> anchor);
  void updateScrollBars();
  void scrollTo(int x, int y) {
    hbar()->setValue(x);
    vbar()->setValue(y);
  }
  void updateCurrentPage();
  void scheduleRequest();
  void sendRequest();
  void tileArrived(int resultGeneration, const PdfTileResult& result);
  void paintPage(QPainter& painter, int page, const QRectF& area);
  void updateHover(const QPointF& point);
  void leave();
};

}  // namespace velmora
