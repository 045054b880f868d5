/*
 * Three layers over the PDF pages: clickable links, a text lookup and a temporary highlight box.
 * The links and the highlight keep their own state and ask the view to repaint when it changes;
 * the lookup draws nothing and only calls back. Link areas are loaded on demand from paint(), so a
 * page has no hotspots until it has been painted and its read has finished. Areas are kept in page
 * coordinates and converted to the viewport only for drawing.
 */
#include "ui/screens/plans/plan_overlays.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

namespace velmora {
namespace {

const QColor kHotspot(0x22, 0xD3, 0xEE);
const QColor kHighlight(0xFF, 0x17, 0x44);

}  // namespace

LinkOverlay::LinkOverlay(PdfView* view, Follow follow)
    : QObject(view), m_view(view), m_follow(std::move(follow)) {
  m_fade.setDuration(120);
  connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_level = value.toDouble();
    m_view->updateOverlays();
  });
  // Faded out: nothing is hovered any more.
  connect(&m_fade, &QVariantAnimation::finished, this, [this] {
    if (m_fade.endValue().toDouble() == 0.0) m_hovered.reset();
  });
}

void LinkOverlay::reset() {
  // Reads still running carry the old number, so their late results are dropped and cannot fill
  // the new document's pages.
  ++m_generation;
  m_links.clear();
  m_loading.clear();
  m_hovered.reset();
  m_target.reset();
  m_pressed.reset();
  m_level = 0;
}

void LinkOverlay::setActive(bool active) {
  m_active = active;
  if (!active) {
    m_hovered.reset();
    m_target.reset();
    m_pressed.reset();
    m_level = 0;
  }
}

void LinkOverlay::paint(QPainter& painter, int page, const QRectF&, const QSizeF&) {
  if (!m_links.contains(page) && !m_loading.contains(page)) {
    // Marks the page as requested, so that repaints during the read do not start another one.
    m_loading.insert(page);
    pdf_content::pageLinks(m_view->documentPath(), page)
        .then(this,
              [this, page, generation = m_generation](const QList<PdfLinkTarget>& links) {
                if (generation != m_generation) return;
                m_loading.remove(page);
                m_links.insert(page, links);
                m_view->updateOverlays();
              })
        .onCanceled(this, [this, page, generation = m_generation] {
          // Without this the page would count as loading for good and never be read again.
          if (generation == m_generation) m_loading.remove(page);
        });
    return;
  }
  if (!m_hovered || m_hovered->page != page || m_level <= 0) return;
  const QList<PdfLinkTarget> links = m_links.value(page);
  if (m_hovered->link >= links.size()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = kHotspot;
  fill.setAlphaF(0.2 * m_level);
  QColor outline = kHotspot;
  outline.setAlphaF(m_level);
  painter.setPen(QPen(outline, 1.5));
  painter.setBrush(fill);
  for (const QRectF& area : links[m_hovered->link].areas)
    painter.drawRoundedRect(m_view->toViewport(page, area), 3, 3);
  painter.restore();
}

// Where areas overlap, the link that comes first in the list wins.
std::optional<LinkOverlay::Hit> LinkOverlay::hitAt(int page, const QPointF& point) const {
  const QList<PdfLinkTarget> links = m_links.value(page);
  for (int i = 0; i < links.size(); ++i)
    for (const QRectF& area : links[i].areas)
      if (area.contains(point)) return Hit{page, i};
  return std::nullopt;
}

void LinkOverlay::setHovered(std::optional<Hit> hit) {
  // Pointer moves within one hotspot end here, otherwise each would restart the fade.
  if (hit == m_target) return;
  m_target = hit;
  // The shading fades in on the hotspot under the pointer, and out on the one it left.
  const bool wasShown = m_hovered.has_value() && m_level > 0;
  // On leaving, m_hovered keeps the old hotspot so that paint() can still draw it while it fades
  // out.
  if (hit) m_hovered = hit;
  m_fade.stop();
  // A running fade continues from its present level: returning at 0.6 goes from 0.6 to 1. Moving
  // straight to another hotspot carries the level over, and only a start from nothing begins at 0.
  m_fade.setStartValue(hit && !wasShown ? 0.0 : m_level);
  m_fade.setEndValue(hit ? 1.0 : 0.0);
  m_fade.start();
}

std::optional<Qt::CursorShape> LinkOverlay::hover(int page, const QPointF& point) {
  if (!m_active) return std::nullopt;
  const std::optional<Hit> hit = hitAt(page, point);
  setHovered(hit);
  return hit ? std::optional(Qt::PointingHandCursor) : std::nullopt;
}

void LinkOverlay::leave() {
  setHovered(std::nullopt);
}

bool LinkOverlay::mousePress(int page, const QPointF& point, QMouseEvent* event) {
  if (!m_active || event->button() != Qt::LeftButton) return false;
  m_pressed = hitAt(page, point);
  return m_pressed.has_value();
}

void LinkOverlay::mouseRelease(int page, const QPointF& point, QMouseEvent*) {
  // A click needs press and release on the same link, though not on the same area of it. The press
  // is cleared first, so it is used up whatever happens next.
  const std::optional<Hit> pressed = std::exchange(m_pressed, std::nullopt);
  if (!pressed || hitAt(page, point) != pressed) return;
  // This local copy of the list keeps the link valid during the callback, even if that ends in
  // reset().
  const QList<PdfLinkTarget> links = m_links.value(pressed->page);
  if (pressed->link < links.size() && m_follow) m_follow(links[pressed->link]);
}

LookupOverlay::LookupOverlay(PdfView* view, Lookup lookup)
    : QObject(view), m_view(view), m_lookup(std::move(lookup)) {
  m_longPress.setSingleShot(true);
  m_longPress.setInterval(kLongPressMs);
  // A long press: the left button still down, the pointer still where it went down.
  connect(&m_longPress, &QTimer::timeout, this, [this] {
    // No release is tracked here, so the button and pointer are checked when the timer fires. With
    // a drag distance of 10, a pointer 6 right and 4 down still counts as still; 6 and 5 does not.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    if ((QCursor::pos() - m_pressedAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
      return;
    m_lookup(m_page, m_point);
  });
}

bool LookupOverlay::mousePress(int page, const QPointF& point, QMouseEvent* event) {
  if (!m_active) return false;
  if (event->button() == Qt::RightButton) {
    m_lookup(page, point);
    return true;
  }
  if (event->button() == Qt::LeftButton) {
    m_page = page;
    m_point = point;
    m_pressedAt = event->globalPosition().toPoint();
    // Restarts a timer that is already running, so the time counts from the latest press.
    m_longPress.start();
  }
  return false;  // the view pans on
}

HighlightOverlay::HighlightOverlay(PdfView* view) : QObject(view), m_view(view) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &HighlightOverlay::clear);
}

void HighlightOverlay::show(int page, const QRectF& area, int durationMs) {
  m_shown = {page, area};
  // Starting a running timer again drops its remaining time, so an earlier highlight cannot end
  // this one too soon.
  m_timer.start(durationMs);
  m_view->updateOverlays();
}

void HighlightOverlay::clear() {
  m_timer.stop();
  if (!m_shown) return;
  m_shown.reset();
  m_view->updateOverlays();
}

void HighlightOverlay::paint(QPainter& painter, int page, const QRectF&, const QSizeF&) {
  if (!m_shown || m_shown->first != page) return;
  // Widened after the conversion, so the gap around the text stays 4 viewport pixels at any zoom:
  // a 20 by 10 area becomes 28 by 18.
  const QRectF box = m_view->toViewport(page, m_shown->second).adjusted(-4, -4, 4, 4);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = kHighlight;
  fill.setAlpha(0x33);
  painter.setPen(QPen(kHighlight, 2.5));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 3, 3);
  painter.restore();
}

}  // namespace velmora
