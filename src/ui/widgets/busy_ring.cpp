/*
 * Draws a three-quarter arc whose start angle comes from an endless animation, one turn a second.
 * Each step stores the angle and asks for a repaint; showing the widget starts the animation and
 * hiding it stops it.
 */
#include "ui/widgets/busy_ring.h"

#include "ui/theme/theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace velmora {

BusyRing::BusyRing(double logicalSize, QWidget* parent)
    : QWidget(parent), m_logicalSize(logicalSize), m_spin(new QVariantAnimation(this)) {
  m_spin->setStartValue(0);
  m_spin->setEndValue(360);
  m_spin->setDuration(1000);
  m_spin->setLoopCount(-1);
  connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    m_angle = angle.toInt();
    update();
  });
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BusyRing::sizeHint() const {
  const int side = theme::px(m_logicalSize);
  return {side, side};
}

void BusyRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double pen = std::max(2.0, width() / 8.0);
  painter.setPen(QPen(theme::kPrimary, pen, Qt::SolidLine, Qt::RoundCap));
  // Inset because the stroke straddles the rectangle's edge: a 32 px ring has a 4 px pen, 2 px of
  // it outside.
  const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
  // drawArc counts sixteenths of a degree counter-clockwise, so the minus sign turns the ring
  // clockwise: 90 degrees gives -1440.
  painter.drawArc(ring, -m_angle * 16, 270 * 16);
}

void BusyRing::showEvent(QShowEvent*) {
  m_spin->start();
}

void BusyRing::hideEvent(QHideEvent*) {
  m_spin->stop();
}

}  // namespace velmora
