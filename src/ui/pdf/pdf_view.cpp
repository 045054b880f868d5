/*
 * Shows the pages, turns input into scrolling, zooming or overlay calls, and passes files to a
 * worker on its own thread. setDocument() raises the generation and queues the open; the worker's
 * answer fills the page sizes, lays the pages out and runs a scroll that was waiting for them.
 * Navigation only sets scroll bar values, and scrollContentsBy() then updates the current page,
 * asks for tiles and repaints. Shared state is used on the UI thread, while the worker is reached
 * by queued calls.
 */
#include "ui/pdf/pdf_view.h"

#include "ui/pdf/pdf_view_p.h"
#include "ui/theme/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora {

// Returning false passes the press on to the overlay below, and in the end to panning.
bool PdfOverlay::mousePress(int, const QPointF&, QMouseEvent*) {
  return false;
}
void PdfOverlay::mouseMove(int, const QPointF&, QMouseEvent*) {}
void PdfOverlay::mouseRelease(int, const QPointF&, QMouseEvent*) {}
std::optional<Qt::CursorShape> PdfOverlay::hover(int, const QPointF&) {
  return std::nullopt;
}
void PdfOverlay::leave() {}

namespace {

constexpr int kMargin = PdfPageLayout::kMargin;

}  // namespace

PdfView::PdfView(QWidget* parent) : QAbstractScrollArea(parent), d(std::make_unique<Private>(this)) {
  qRegisterMetaType<PdfTileResult>();
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and overlays would get no hover.
  viewport()->setMouseTracking(true);
  // paintEvent() fills the exposed area itself, so a background fill before it would be wasted.
  viewport()->setAutoFillBackground(false);
  d->cache.setLimit(kDefaultCacheBytes);
  // Thumbs big enough to take with a finger on a commissioning tablet.
  const QString bars = QStringLiteral(
                           "QScrollBar { background: %1; margin: 0; }\n"
                           "QScrollBar:vertical { width: %2px; }\n"
                           "QScrollBar:horizontal { height: %2px; }\n"
                           "QScrollBar::handle { background: %3; border-radius: %4px; }\n"
                           "QScrollBar::handle:vertical { min-height: %5px; }\n"
                           "QScrollBar::handle:horizontal { min-width: %5px; }\n"
                           "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
                           "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
                           .arg(kPdfGround.name(), QString::number(theme::px(28)), theme::kOutline.name(),
                                QString::number(theme::px(14)), QString::number(theme::px(44)));
  verticalScrollBar()->setStyleSheet(bars);
  horizontalScrollBar()->setStyleSheet(bars);

  PdfRenderWorker* worker = d->worker.get();
  worker->moveToThread(&d->thread);
  // With `this` as context the lambdas run on the view's thread, so they may use d without a lock.
  // A file that was replaced can still report afterwards, hence the generation test.
  connect(worker, &PdfRenderWorker::opened, this, [this](int generation, const QList<QSizeF>& sizes) {
    if (generation != d->generation) return;
    d->sizes = sizes;
    d->relayout(std::nullopt);
    // Runs after relayout(), because the scroll reads the page rectangles, and before
    // documentReady, so listeners find the view already in place. The exchange empties the slot
    // first, so the scroll runs once.
    if (std::function<void()> scroll = std::exchange(d->pendingScroll, {})) scroll();
    Q_EMIT documentReady(int(sizes.size()));
  });
  connect(worker, &PdfRenderWorker::failed, this, [this](int generation, const QString& reason) {
    if (generation == d->generation) Q_EMIT documentFailed(reason);
  });
  connect(worker, &PdfRenderWorker::tileRendered, this,
          [this](int generation, const PdfTileResult& result) { d->tileArrived(generation, result); });
  d->thread.setObjectName(QStringLiteral("PdfRender"));
  d->thread.start();
}

PdfView::~PdfView() {
  QMetaObject::invokeMethod(d->worker.get(), &PdfRenderWorker::stop, Qt::QueuedConnection);
  d->thread.quit();
  // Blocks until the worker's thread has ended, including a render in progress. Only then may d
  // go, since it owns both the thread and the worker.
  d->thread.wait();
}

void PdfView::setDocument(const QString& path) {
  // From here on an answer for the previous file no longer matches.
  const int generation = ++d->generation;
  d->path = path;
  d->sizes.clear();
  d->layout = {};
  d->cache.clear();
  // A scroll that was waiting belonged to the previous file, so goToPage() and its like must be
  // called after setDocument(), not before.
  d->pendingScroll = {};
  d->grabber = nullptr;
  d->panning = false;
  d->scrollTo(0, 0);
  d->updateScrollBars();
  if (d->current != 1) {
    d->current = 1;
    Q_EMIT currentPageChanged(1);
  }
  viewport()->update();
  // The generation and path are captured by value because the call runs later on the other thread,
  // when d may already hold those of a newer file. The raw worker pointer stays valid because the
  // destructor waits for the thread.
  QMetaObject::invokeMethod(
      d->worker.get(), [w = d->worker.get(), generation, path] { w->open(generation, path); },
      Qt::QueuedConnection);
}

QString PdfView::documentPath() const {
  return d->path;
}

int PdfView::pageCount() const {
  return int(d->sizes.size());
}

QSizeF PdfView::pageSize(int page) const {
  return page >= 1 && page <= d->sizes.size() ? d->sizes[page - 1] : QSizeF();
}

int PdfView::currentPage() const {
  return d->current;
}

void PdfView::goToPage(int page) {
  // Page positions are unknown until the worker answers, so the call is kept and repeated then,
  // and the page is clamped against the real count. There is one slot, shared with goToPoint() and
  // ensureVisible(): the last call wins.
  if (d->sizes.isEmpty()) {
    d->pendingScroll = [this, page] { goToPage(page); };
    return;
  }
  page = std::clamp(page, 1, pageCount());
  // The scroll bar limits the value to its range, so a page near the end may stop below the top.
  d->vbar()->setValue(d->layout.pages[page - 1].top());
}

void PdfView::goToPoint(int page, double top) {
  if (d->sizes.isEmpty()) {
    d->pendingScroll = [this, page, top] { goToPoint(page, top); };
    return;
  }
  page = std::clamp(page, 1, pageCount());
  const QRect& rect = d->layout.pages[page - 1];
  // Scales points to layout pixels: with the page's top at 1000, a height of 1684 pixels for 842
  // points and top = 100, y is 1000 + 100 * 1684 / 842 = 1200. The margin is then taken off, so
  // the point does not touch the edge.
  const double y = rect.top() + top * rect.height() / d->sizes[page - 1].height();
  d->vbar()->setValue(int(std::lround(y)) - kMargin);
}

void PdfView::ensureVisible(int page, const QRectF& area) {
  if (d->sizes.isEmpty()) {
    d->pendingScroll = [this, page, area] { ensureVisible(page, area); };
    return;
  }
  // A page out of range is ignored here, not clamped, as the area means nothing on another page.
  if (!d->hasPage(page)) return;
  // shift() needs left <= right and top <= bottom, which an area of negative width or height would
  // not give.
  const QRectF target = toViewport(page, area).normalized();
  const QRectF view = d->viewRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  // Each direction on its own: the least scrolling that brings the area in, its top left
  // first when it is bigger than the view.
  const auto shift = [](double from, double to, double viewFrom, double viewTo) {
    // With a view from 8 to 408, a target at -30 to 20 moves by -38, one at 500 to 520 by 112, and
    // one at 100 to 700, too big to fit, by 92 to show its start.
    if (from < viewFrom || to - from > viewTo - viewFrom) return from - viewFrom;
    if (to > viewTo) return to - viewTo;
    return 0.0;
  };
  const double dx = shift(target.left(), target.right(), view.left(), view.right());
  const double dy = shift(target.top(), target.bottom(), view.top(), view.bottom());
  d->scrollTo(d->hbar()->value() + int(std::floor(dx)), d->vbar()->value() + int(std::floor(dy)));
}

double PdfView::zoom() const {
  return d->zoom;
}

void PdfView::setZoom(double zoom, std::optional<QPointF> anchor) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // Clamping returns the bound itself, so zooming further at a limit compares equal and ends here
  // without a new layout.
  if (zoom == d->zoom) return;
  d->zoom = zoom;
  // Before the document is open the zoom is only stored; the layout made when it opens uses it.
  if (d->sizes.isEmpty()) return;
  d->relayout(anchor.value_or(d->viewRect().center()));
}

void PdfView::zoomIn() {
  setZoom(d->zoom * Private::kZoomStep);
}

void PdfView::zoomOut() {
  setZoom(d->zoom / Private::kZoomStep);
}

void PdfView::addOverlay(PdfOverlay* overlay) {
  // An overlay added twice would be painted twice and asked twice for each press.
  if (!overlay || d->overlays.contains(overlay)) return;
  d->overlays.append(overlay);
  viewport()->update();
}

void PdfView::removeOverlay(PdfOverlay* overlay) {
  d->overlays.removeAll(overlay);
  // Keeps the rest of a drag from being sent to an overlay that may be deleted right after this
  // call.
  if (d->grabber == overlay) d->grabber = nullptr;
  viewport()->update();
}

void PdfView::updateOverlays() {
  viewport()->update();
}

QRectF PdfView::pageRect(int page) const {
  return d->hasPage(page) ? d->rectOf(page) : QRectF();
}

std::optional<std::pair<int, QPointF>> PdfView::pageAt(const QPointF& viewportPoint) const {
  // The range comes from whole pixels and from heights alone, so contains() decides. A point in
  // the margins or beside a page gives nullopt.
  const auto [first, last] = d->pagesIn(QRectF(viewportPoint, QSizeF(1, 1)));
  for (int page = first; page <= last; ++page)
    if (d->rectOf(page).contains(viewportPoint)) return std::pair{page, d->toPage(page, viewportPoint)};
  return std::nullopt;
}

QPointF PdfView::toViewport(int page, const QPointF& point) const {
  if (!d->hasPage(page)) return {};
  const QRectF r = d->rectOf(page);
  const QSizeF size = d->sizes[page - 1];
  // The inverse of Private::toPage(). For a page 595 points wide drawn 1190 pixels wide from left
  // = 8, x = 100 becomes 8 + 100 * 1190 / 595 = 208.
  return {r.left() + point.x() * r.width() / size.width(), r.top() + point.y() * r.height() / size.height()};
}

QRectF PdfView::toViewport(int page, const QRectF& area) const {
  return QRectF(toViewport(page, area.topLeft()), toViewport(page, area.bottomRight()));
}

void PdfView::setCacheLimit(qint64 bytes) {
  // Tiles on screen are dropped last, but a small limit can still take them, hence the new request
  // and the repaint.
  d->cache.setLimit(bytes, d->keepOnScreen());
  d->scheduleRequest();
  viewport()->update();
}

qint64 PdfView::cacheLimit() const {
  return d->cache.limit();
}

qint64 PdfView::cachedBytes() const {
  return d->cache.bytes();
}

bool PdfView::visiblePagesRendered() const {
  // Without this an empty view would count as fully rendered.
  if (d->sizes.isEmpty()) return false;
  const QRectF view = d->viewRect();
  const auto [first, last] = d->pagesIn(view);
  for (int page = first; page <= last; ++page)
    for (const PdfTileRequest& tile : d->tilesFor(page, d->deviceArea(page, view)))
      if (!d->cache.contains(tile.key)) return false;
  return true;
}

void PdfView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), kPdfGround);
  if (d->layout.pages.isEmpty()) return;
  // On a screen of another pixel ratio the tiles at this zoom have other sizes: ask for them.
  if (const qreal dpr = viewport()->devicePixelRatioF(); dpr != d->requestedDpr) d->scheduleRequest();
  const QRectF area(event->rect());
  const auto [first, last] = d->pagesIn(area);
  for (int page = first; page <= last; ++page) d->paintPage(painter, page, area);
}

void PdfView::resizeEvent(QResizeEvent* event) {
  // Zoom 1 means the page fits the view's width, so a new width changes the size of the pages and
  // not just the scroll range.
  QAbstractScrollArea::resizeEvent(event);
  // The page at the top stays at the top.
  d->relayout(QPointF(viewport()->width() / 2.0, 0));
}

// Qt calls this for each change of a scroll bar's value, whether from a drag, a key or setValue(),
// so code that scrolls need not request tiles or repaint itself.
void PdfView::scrollContentsBy(int, int) {
  d->updateCurrentPage();
  d->scheduleRequest();
  viewport()->update();
}

void PdfView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
  // A usual wheel notch is 120. Finer devices send parts of it: 60 is half a step, a factor of
  // 1.25^0.5, about 1.118, and two of those make one full step.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) setZoom(d->zoom * std::pow(Private::kZoomStep, steps), event->position());
  // Accepted even when the zoom did not change, so that a parent does not scroll on Ctrl+wheel at
  // the limit.
  event->accept();
}

void PdfView::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  // Ctrl+= counts as zooming in because plus shares that key on many keyboards and would need
  // Shift.
  if (event->matches(QKeySequence::ZoomIn) || (control && (key == Qt::Key_Plus || key == Qt::Key_Equal)))
    zoomIn();
  else if (event->matches(QKeySequence::ZoomOut) || (control && key == Qt::Key_Minus))
    zoomOut();
  else if (control && key == Qt::Key_0)
    setZoom(1);
  else if (key == Qt::Key_Home)
    d->vbar()->triggerAction(QAbstractSlider::SliderToMinimum);
  else if (key == Qt::Key_End)
    d->vbar()->triggerAction(QAbstractSlider::SliderToMaximum);
  else if (key == Qt::Key_PageUp)
    d->vbar()->triggerAction(QAbstractSlider::SliderPageStepSub);
  else if (key == Qt::Key_PageDown)
    d->vbar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  else if (key == Qt::Key_Up)
    d->vbar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  else if (key == Qt::Key_Down)
    d->vbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  else if (key == Qt::Key_Left)
    d->hbar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  else if (key == Qt::Key_Right)
    d->hbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  else
    return QAbstractScrollArea::keyPressEvent(event);
  event->accept();
}

void PdfView::mousePressEvent(QMouseEvent* event) {
  // Any button is offered to the overlays first, topmost first. A press outside the pages skips
  // them and can only pan.
  if (const auto hit = pageAt(event->position()))
    for (auto it = d->overlays.crbegin(); it != d->overlays.crend(); ++it)
      if ((*it)->mousePress(hit->first, hit->second, event)) {
        d->grabber = *it;
        // The page stays fixed for the whole drag: later points are given in its coordinates even
        // when the pointer has left it, so they can be negative or larger than the page.
        d->grabPage = hit->first;
        event->accept();
        return;
      }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  d->panning = true;
  d->panFrom = event->position();
  // The scroll position and pointer at the press are the base for the whole pan.
  d->panScroll = d->offset();
  viewport()->setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void PdfView::mouseMoveEvent(QMouseEvent* event) {
  if (d->grabber && d->hasPage(d->grabPage)) {
    d->grabber->mouseMove(d->grabPage, d->toPage(d->grabPage, event->position()), event);
  } else if (d->panning) {
    const QPointF moved = event->position() - d->panFrom;
    // Measured from the press and not from the last move, so rounding does not add up. From scroll
    // 300, dragging from y = 200 up to 150 gives 300 - (-50) = 350.
    d->scrollTo(d->panScroll.x() - int(std::lround(moved.x())),
                d->panScroll.y() - int(std::lround(moved.y())));
  } else if (event->buttons() == Qt::NoButton) {
    d->updateHover(event->position());
  }
  event->accept();
}

void PdfView::mouseReleaseEvent(QMouseEvent* event) {
  // The grab is cleared before the overlay is called, so an overlay that removes itself or opens
  // another file in its release handler meets no grab in progress. The release of any button ends
  // it.
  if (PdfOverlay* grabber = std::exchange(d->grabber, nullptr)) {
    if (d->hasPage(d->grabPage))
      grabber->mouseRelease(d->grabPage, d->toPage(d->grabPage, event->position()), event);
  } else if (d->panning && event->button() == Qt::LeftButton) {
    d->panning = false;
  } else {
    return QAbstractScrollArea::mouseReleaseEvent(event);
  }
  // The press may have left the closed hand as cursor, so hovering is worked out now and not at
  // the next move. While another button is down this waits.
  if (event->buttons() == Qt::NoButton) d->updateHover(event->position());
  event->accept();
}

void PdfView::leaveEvent(QEvent* event) {
  d->leave();
  QAbstractScrollArea::leaveEvent(event);
}

bool PdfView::viewportEvent(QEvent* event) {
  // The viewport's own leave (onto a scroll bar, say) does not reach leaveEvent.
  if (event->type() == QEvent::Leave) d->leave();
  // The base class must still get the event, as it hands the viewport's paint, mouse and wheel
  // events to the handlers above.
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace velmora
