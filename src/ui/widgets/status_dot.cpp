/*
 * Paints a filled circle as large as the widget and repaints it when the colour changes.
 */
#include "ui/widgets/status_dot.h"

#include "ui/theme/theme.h"

#include <QPainter>

namespace velmora {

StatusDot::StatusDot(int size, QWidget* parent) : QWidget(parent) {
  setFixedSize(theme::px(size), theme::px(size));
}

void StatusDot::setColour(const QColor& colour) {
  // The early return spares a repaint when a status is reported again unchanged.
  if (colour == m_colour) return;
  m_colour = colour;
  update();
}

void StatusDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(m_colour);
  painter.drawEllipse(QRectF(rect()));
}

}  // namespace velmora
