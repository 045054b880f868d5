/*
 * Draws the marks of a plan page over the PDF view and turns mouse input into new, changed or
 * selected marks. A press opens m_gesture, moves update it and the release takes it out; its
 * effect depends on m_tool and on whether the pointer went far enough for a drag. The marks live
 * in the plan service, and the selection is only a page and an id, looked up again when needed.
 * Positions are fractions of the page, so they hold at any zoom.
 */
#include "ui/screens/plans/mark_overlay.h"

#include "core/plans/plan_service.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtConcurrent>

namespace velmora {

MarkOverlay::MarkOverlay(PdfView* view, PlanService* store) : QObject(view), m_view(view), m_store(store) {
  // Marks added, undone or cleared anywhere show at once.
  connect(m_store, &PlanService::marksChanged, m_view, &PdfView::updateOverlays);
}

QList<PlanAnnotation> MarkOverlay::annotationsOn(int page) const {
  QList<PlanAnnotation> annotations;
  for (const PlanMark& mark : m_store->marksOn(page)) annotations.append(mark.annotation);
  return annotations;
}

// The hit is an index into annotationsOn(), which keeps the order of marksOn(), so it also finds
// the mark's id. Does not repaint; tap() and mouseMove() do that afterwards.
void MarkOverlay::selectAt(int page, const QPointF& at) {
  const std::optional<int> hit = plans::hitMark(annotationsOn(page), at, pixels(page));
  m_selection = hit ? std::optional(Selection{page, m_store->marksOn(page)[*hit].id}) : std::nullopt;
  Q_EMIT selectionChanged();
}

// Only the move tool works with a selection, so any other tool drops it. A gesture under way is
// abandoned, since its release would otherwise be handled by the new tool.
void MarkOverlay::setTool(Tool tool) {
  if (tool != Tool::move) clearSelection();
  m_tool = tool;
  m_gesture.reset();
  m_view->updateOverlays();
  Q_EMIT toolChanged();
}

void MarkOverlay::setColour(qint64 argb) {
  m_colour = argb;
  Q_EMIT toolChanged();
}

void MarkOverlay::select(int page, quint64 id) {
  m_selection = Selection{page, id};
  m_view->updateOverlays();
  Q_EMIT selectionChanged();
}

void MarkOverlay::clearSelection() {
  if (!m_selection) return;
  m_selection.reset();
  m_view->updateOverlays();
  Q_EMIT selectionChanged();
}

// Gives nothing if the mark has gone from the service in the meantime, for example by an undo, so
// callers test the result even when m_selection is set.
std::optional<PlanMark> MarkOverlay::selectedMark() const {
  if (!m_selection) return std::nullopt;
  for (const PlanMark& mark : m_store->marksOn(m_selection->page))
    if (mark.id == m_selection->id) return mark;
  return std::nullopt;
}

void MarkOverlay::deleteSelected() {
  if (!m_selection) return;
  // Works on its own list, so removing a mark from the service does not disturb the loop.
  const QList<PlanMark> marks = m_store->marksOn(m_selection->page);
  for (int i = 0; i < marks.size(); ++i)
    if (marks[i].id == m_selection->id) m_store->removeAt(m_selection->page, i);
  clearSelection();
}

void MarkOverlay::setStamp(const Stamp& stamp) {
  m_stamp = stamp;
  setTool(Tool::stamp);
}

void MarkOverlay::reset() {
  // Decodes still running carry the old number and their results are dropped, which is why
  // m_decoding can be emptied without waiting for them.
  ++m_generation;
  m_images.clear();
  m_decoding.clear();
  m_gesture.reset();
  clearSelection();
}

QSizeF MarkOverlay::pixels(int page) const {
  return m_view->pageRect(page).size();
}

// On a page 600 wide, x = 300 gives 0.5 and x = 700 gives 1, so a drag past the edge ends on the
// edge. An empty page gives (0, 0) instead of a division by zero.
QPointF MarkOverlay::fraction(int page, const QPointF& point) const {
  const QSizeF size = m_view->pageSize(page);
  if (size.isEmpty()) return {};
  return {std::clamp(point.x() / size.width(), 0.0, 1.0), std::clamp(point.y() / size.height(), 0.0, 1.0)};
}

// Called on every paint, so images already decoded or being decoded are skipped; otherwise each
// repaint would start the same work again.
void MarkOverlay::decodeImages(const QList<PlanMark>& marks) {
  for (const PlanMark& mark : marks) {
    const QString& image = mark.annotation.image;
    if (mark.annotation.type != QLatin1String("image") || image.isEmpty() || m_images.contains(image))
      continue;
    const QByteArray key = MarkImages::keyOf(image);
    if (m_decoding.contains(key)) continue;
    m_decoding.insert(key);
    // The worker gets its own copy of the string and touches no member. The continuation runs in
    // this object's thread, so m_images and m_decoding need no lock.
    QtConcurrent::run([image] {
      return MarkImages::decode(image);
    }).then(this, [this, image, key, generation = m_generation](const QImage& decoded) {
      // Tested before the key is removed: after a reset() the same image may be decoding again,
      // and an old result must not take away the newer entry.
      if (generation != m_generation) return;
      m_decoding.remove(key);
      if (decoded.isNull()) return;  // stays a grey box
      m_images.insert(image, decoded);
      m_view->updateOverlays();
    });
  }
}

void MarkOverlay::paint(QPainter& painter, int page, const QRectF& pageRect, const QSizeF&) {
  decodeImages(m_store->marksOn(page));
  painter.save();
  // Moves the origin to the page's corner, so everything below is drawn in pixels of the page.
  painter.translate(pageRect.topLeft());
  paintMarks(painter, annotationsOn(page), pageRect.size(), m_images);
  if (m_selection && m_selection->page == page)
    if (const std::optional<PlanMark> selected = selectedMark())
      paintSelection(painter, selected->annotation, pageRect.size());
  // The line, rectangle or region being drawn.
  if (m_gesture && m_gesture->dragging && m_gesture->page == page &&
      (m_tool == Tool::line || m_tool == Tool::rect || m_tool == Tool::clone)) {
    // Turns the fractions back into pixels: 0.25 on a page drawn 800 wide becomes 200.
    const QPointF a(m_gesture->pressedAt.x() * pageRect.width(),
                    m_gesture->pressedAt.y() * pageRect.height());
    const QPointF b(m_gesture->last.x() * pageRect.width(), m_gesture->last.y() * pageRect.height());
    QColor colour = QColor::fromRgba(QRgb(quint32(m_colour)));
    if (m_tool == Tool::clone) colour.setAlphaF(0.9);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2.5));
    painter.setBrush(Qt::NoBrush);
    if (m_tool == Tool::line)
      painter.drawLine(a, b);
    else
      painter.drawRect(QRectF(a, b).normalized());
  }
  painter.restore();
}

// Only notes where the press was; whether it becomes a tap or a drag is settled by later moves.
// False means that no gesture was begun.
bool MarkOverlay::mousePress(int page, const QPointF& point, QMouseEvent* event) {
  if (m_tool == Tool::none || event->button() != Qt::LeftButton) return false;
  const QPointF at = fraction(page, point);
  m_gesture = Gesture{page, at, event->globalPosition().toPoint(), at, false, std::nullopt, false};
  return true;
}

void MarkOverlay::mouseMove(int page, const QPointF& point, QMouseEvent* event) {
  if (!m_gesture) return;
  // Uses the page of the press, not the one passed in, so a gesture stays on the page where it
  // began.
  const QPointF at = fraction(m_gesture->page, point);
  Q_UNUSED(page);
  if (!m_gesture->dragging) {
    // Below the threshold the gesture stays a tap and `last` stays at the press point. The first
    // step of a drag therefore includes the distance covered so far: pressed at 0.40 and crossing
    // at 0.42, the mark moves by 0.02.
    if ((event->globalPosition().toPoint() - m_gesture->pressedOnScreen).manhattanLength() <
        QApplication::startDragDistance())
      return;
    m_gesture->dragging = true;
    startDrag(m_gesture->page, m_gesture->pressedAt);
  }
  if (m_gesture->moving && m_selection && m_selection->page == m_gesture->page) {
    if (const std::optional<PlanMark> selected = selectedMark()) {
      const double dx = at.x() - m_gesture->last.x();
      const double dy = at.y() - m_gesture->last.y();
      const PlanAnnotation changed = m_gesture->grip
                                         ? plans::resized(selected->annotation, *m_gesture->grip, dx, dy)
                                         : plans::moved(selected->annotation, dx, dy);
      // Every step replaces the mark in the service, while persistChanges() is called just once,
      // on release.
      m_store->replace(m_selection->page, m_selection->id, changed);
    }
  }
  m_gesture->last = at;
  m_view->updateOverlays();
}

// The grips of the selected mark come first; only without one is the mark under the press point
// selected instead. `moving` covers resizing too, and stays false when the press hit nothing.
void MarkOverlay::startDrag(int page, const QPointF& at) {
  if (m_tool != Tool::move) return;
  if (m_selection && m_selection->page == page)
    if (const std::optional<PlanMark> selected = selectedMark())
      m_gesture->grip = plans::gripAt(selected->annotation, at, pixels(page));
  if (!m_gesture->grip) selectAt(page, at);
  m_gesture->moving = m_selection.has_value();
}

void MarkOverlay::mouseRelease(int page, const QPointF& point, QMouseEvent*) {
  if (!m_gesture) return;
  Q_UNUSED(page);
  // Taken out before anything is emitted or stored, so a handler that calls setTool() or reset()
  // cannot clear the gesture still being used here.
  const Gesture gesture = *std::exchange(m_gesture, std::nullopt);
  const QPointF end = fraction(gesture.page, point);
  if (!gesture.dragging) {
    // Taps at the press point, so a small slip of the hand before the release does not shift the
    // mark.
    tap(gesture.page, gesture.pressedAt);
  } else if (m_tool == Tool::move) {
    if (gesture.moving) m_store->persistChanges();
  } else if ((m_tool == Tool::line || m_tool == Tool::rect) && plans::drawsMark(gesture.pressedAt, end)) {
    PlanAnnotation mark;
    mark.type = m_tool == Tool::line ? QStringLiteral("line") : QStringLiteral("rect");
    mark.x1 = gesture.pressedAt.x();
    mark.y1 = gesture.pressedAt.y();
    mark.x2 = end.x();
    mark.y2 = end.y();
    mark.color = m_colour;
    m_store->add(gesture.page, mark);
  } else if (m_tool == Tool::clone && plans::drawsMark(gesture.pressedAt, end)) {
    // Normalized, so a region drawn from bottom right to top left also has a positive width and
    // height.
    Q_EMIT regionChosen(gesture.page, QRectF(gesture.pressedAt, end).normalized());
  }
  m_view->updateOverlays();
}

void MarkOverlay::tap(int page, const QPointF& at) {
  switch (m_tool) {
    case Tool::text:
      Q_EMIT textRequested(page, at);
      break;
    case Tool::symbol:
      Q_EMIT symbolRequested(page, at);
      break;
    case Tool::stamp:
      if (m_stamp) {
        PlanAnnotation mark = plans::stampAt(at, m_stamp->size, m_stamp->image);
        m_store->add(page, mark);
      }
      break;
    case Tool::move:
      selectAt(page, at);
      break;
    // These tools need a drag, so a plain tap does nothing.
    case Tool::none:
    case Tool::line:
    case Tool::rect:
    case Tool::clone:
      break;
  }
  m_view->updateOverlays();
}

std::optional<Qt::CursorShape> MarkOverlay::hover(int page, const QPointF& point) {
  if (m_tool == Tool::none) return std::nullopt;
  if (m_tool == Tool::move) {
    const QPointF at = fraction(page, point);
    // The same grip test as in startDrag(), so the resize cursor appears where a drag would take
    // hold of a grip.
    if (m_selection && m_selection->page == page)
      if (const std::optional<PlanMark> selected = selectedMark())
        if (plans::gripAt(selected->annotation, at, pixels(page))) return Qt::SizeFDiagCursor;
    return Qt::SizeAllCursor;
  }
  return Qt::CrossCursor;
}

}  // namespace velmora
