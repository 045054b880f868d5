/*
 * Draws a horizontal slider and translates between pixels and values. xOf and valueAt are inverse
 * to each other over a track inset by the halo radius at both ends, which keeps the halo inside
 * the widget sideways. A left press starts a drag, moves update m_value and the release reports
 * it; m_dragging links these handlers and holds off setValue meanwhile.
 */
#include "ui/screens/hmi/hmi_slider_row.h"

#include "ui/theme/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr double kTrackHeight = 3;
constexpr double kThumbRadius = 7;
constexpr double kHaloRadius = 14;

}  // namespace

HmiSliderRow::HmiSliderRow(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
}

void HmiSliderRow::setColour(const QColor& colour) {
  if (colour == m_colour) return;
  m_colour = colour;
  update();
}

// A value outside the new range is pulled to its nearest end without a signal, even during a drag.
void HmiSliderRow::setRange(const hmi::SliderRange& range) {
  if (range.low == m_range.low && range.high == m_range.high) return;
  m_range = range;
  m_value = m_range.clamp(m_value);
  update();
}

void HmiSliderRow::setValue(double value) {
  if (m_dragging) return;
  value = m_range.clamp(value);
  if (value == m_value) return;
  m_value = value;
  update();
}

// At a width of 128 the track is 100 long, so 50 in a range of 0 to 200 lies at 14 + 0.25 * 100 =
// 39. High and low must differ, since their distance is the divisor.
double HmiSliderRow::xOf(double value) const {
  const double span = width() - 2 * kHaloRadius;
  const double fraction = (m_range.clamp(value) - m_range.low) / (m_range.high - m_range.low);
  return kHaloRadius + fraction * std::max(0.0, span);
}

double HmiSliderRow::valueAt(double x) const {
  // At least 1, so a widget no wider than the two insets does not divide by zero.
  const double span = std::max(1.0, width() - 2 * kHaloRadius);
  const double fraction = std::clamp((x - kHaloRadius) / span, 0.0, 1.0);
  return m_range.low + fraction * (m_range.high - m_range.low);
}

void HmiSliderRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = isEnabled() ? m_colour : theme::kInactive;
  const double y = height() / 2.0;
  const double thumb = xOf(m_value);
  const double left = kHaloRadius;
  const double right = std::max(left, width() - kHaloRadius);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::withAlpha(colour, 0.24));
  p.drawRoundedRect(QRectF(left, y - kTrackHeight / 2, right - left, kTrackHeight), 1.5, 1.5);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(left, y - kTrackHeight / 2, thumb - left, kTrackHeight), 1.5, 1.5);
  if (m_dragging) {
    p.setBrush(theme::withAlpha(colour, 0.12));
    p.drawEllipse(QPointF(thumb, y), kHaloRadius, kHaloRadius);
  }
  p.setBrush(colour);
  p.drawEllipse(QPointF(thumb, y), kThumbRadius, kThumbRadius);
}

// The thumb jumps to the pointer at once. A left press stays here, so the tile underneath does not
// take it for a tap.
void HmiSliderRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_dragging = true;
  m_value = valueAt(event->position().x());
  update();
  Q_EMIT dragged(m_value);
}

void HmiSliderRow::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return QWidget::mouseMoveEvent(event);
  const double value = valueAt(event->position().x());
  if (value == m_value) return;
  m_value = value;
  update();
  Q_EMIT dragged(m_value);
}

void HmiSliderRow::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_dragging || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Cleared before the signal, so a receiver may call setValue in reply.
  m_dragging = false;
  update();
  Q_EMIT released(m_value);
}

}  // namespace velmora
