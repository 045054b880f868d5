#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QMouseEvent;
class QPainter;

namespace velmora {

// Something drawn over the pages of a PdfView and taking the pointer there: the annotation
// layer, the link hotspots, the highlight box. Points are in the page's own points, origin top
// left. Overlays are asked in the reverse order they were added (the last added is on top); the
// first that handles a press gets the moves and the release that follow.
class PdfOverlay {
 public:
  virtual ~PdfOverlay() = default;
  // Paints over one visible page, whose rectangle in the viewport is pageRect.
  virtual void paint(QPainter& painter, int page, const QRectF& pageRect, const QSizeF& pageSize) = 0;
  virtual bool mousePress(int page, const QPointF& point, QMouseEvent* event);
  virtual void mouseMove(int page, const QPointF& point, QMouseEvent* event);
  virtual void mouseRelease(int page, const QPointF& point, QMouseEvent* event);
  // Called for pointer moves with no button down; a shape it returns is the cursor there.
  virtual std::optional<Qt::CursorShape> hover(int page, const QPointF& point);
  // The pointer left the view.
  virtual void leave();
};

// The pages of one PDF file stacked one under the other with 8-pixel margins on a grey ground,
// scrolled, panned by dragging and zoomed (Ctrl+wheel, Ctrl+plus/minus). Zoom 1 fits the page
// width to the view.
//
// The file is opened and the pages are rendered on a thread of the view's own, with its own
// poppler document; rendered images come back by queued signal, become pixmaps on the UI thread
// and are kept in a cache bounded in bytes. Painting only draws what is cached (a page not
// rendered yet at this zoom is drawn from a render at another zoom, or as a white sheet); it
// never renders.
class PdfView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr double kMinZoom = 0.25;
  static constexpr double kMaxZoom = 8.0;
  static constexpr qint64 kDefaultCacheBytes = 192LL * 1024 * 1024;

  explicit PdfView(QWidget* parent = nullptr);
  ~PdfView() override;

  // Opens the file; documentReady or documentFailed follow. An empty path shows nothing.
  void setDocument(const QString& path);
  QString documentPath() const;
  // 0 until the document is ready.
  int pageCount() const;
  // In points; empty for a page the document does not have. Pages count from 1.
  QSizeF pageSize(int page) const;
  // The page that fills most of the viewport's upper half; 1 before anything is shown.
  int currentPage() const;

  // Scrolls the page's top edge to the top of the viewport.
  void goToPage(int page);
  // Scrolls so that the point (points from the page's top) stands near the top of the viewport.
  void goToPoint(int page, double top);
  // Scrolls, when needed, so that the rectangle (points, page's top left) is inside the viewport.
  void ensureVisible(int page, const QRectF& area);

  double zoom() const;
  // Keeps the point of the viewport at `anchor` (default: its centre) where it is.
  void setZoom(double zoom, std::optional<QPointF> anchor = std::nullopt);
  void zoomIn();
  void zoomOut();

  // Not owned; painted in the order added.
  void addOverlay(PdfOverlay* overlay);
  // Forgets the overlay (before it goes away while the view stays).
  void removeOverlay(PdfOverlay* overlay);
  // Repaints the overlays (after their state changed).
  void updateOverlays();

  // The page's rectangle in viewport coordinates; empty when the page does not exist.
  QRectF pageRect(int page) const;
  // The page under a viewport point and the point in that page's points.
  std::optional<std::pair<int, QPointF>> pageAt(const QPointF& viewportPoint) const;
  // Converts between page points and viewport coordinates of a page.
  QPointF toViewport(int page, const QPointF& point) const;
  QRectF toViewport(int page, const QRectF& area) const;

  void setCacheLimit(qint64 bytes);
  qint64 cacheLimit() const;
  qint64 cachedBytes() const;
  // Whether every page now visible is drawn from a render at the current zoom.
  bool visiblePagesRendered() const;

 Q_SIGNALS:
  void documentReady(int pageCount);
  void documentFailed(const QString& reason);
  void currentPageChanged(int page);
  // After a render of the visible pages came in (tests and benchmarks wait on it).
  void rendered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace velmora
