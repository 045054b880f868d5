/*
 * Draws a three-quarter arc and turns it with a timer that runs only between show and hide, so a
 * hidden ring causes no repaints.
 */
#include "ui/frame/progress_ring.h"

#include "ui/theme/theme.h"

#include <QPainter>

namespace velmora {

ProgressRing::ProgressRing(double logicalSize, QWidget* parent)
    : QWidget(parent), m_logicalSize(logicalSize) {
  m_turn.setInterval(16);
  connect(&m_turn, &QTimer::timeout, this, [this] {
    // Steps of 6 degrees every 16 ms make a full turn in 60 steps, about one second. The angle
    // stays within 0 to 354.
    m_angle = (m_angle + 6) % 360;
    update();
  });
}

QSize ProgressRing::sizeHint() const {
  return {theme::px(m_logicalSize), theme::px(m_logicalSize)};
}

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int side = std::min(width(), height());
  // A side of 28 gives a stroke of about 3.1; below 18 the minimum of 2 applies.
  const double stroke = std::max(2.0, side / 9.0);
  const QRectF ring(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
  p.setPen(QPen(theme::kPrimary, stroke, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in 1/16 degree, counter-clockwise.
  p.drawArc(ring.adjusted(stroke, stroke, -stroke, -stroke), -m_angle * 16, 270 * 16);
}

void ProgressRing::showEvent(QShowEvent*) {
  m_turn.start();
}
void ProgressRing::hideEvent(QHideEvent*) {
  m_turn.stop();
}

}  // namespace velmora
