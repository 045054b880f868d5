// Conveyors, motors and pumps: the symbols that move while they run.
#include "ui/symbols/hmi_painter.h"

#include <QPainterPath>

#include <algorithm>
#include <numbers>

namespace velmora {

using namespace hmi_draw;
using std::numbers::pi;

void HmiPainter::paintConveyor(QPainter& p, double w, double h) const {
  const double b = std::min(0.2 * h, 26.0);
  const QRectF belt(0.08 * w, 0.4 * h, 0.84 * w, b);
  const bool on = m_state.on;
  const QColor line = live(kWhite24);
  QPainterPath shape;
  shape.addRoundedRect(belt, b / 2, b / 2);
  p.fillPath(shape, on ? withOpacity(color(), 0.35) : withOpacity(kSlate, 0.6));
  p.strokePath(shape, stroke(line, 2.0));
  // Chevrons travel one step to the right per animation period.
  p.save();
  p.setClipPath(shape, Qt::IntersectClip);
  p.setPen(stroke(on ? kWhite : kWhite24, 2.2, true));
  p.setBrush(Qt::NoBrush);
  // Chevrons stand d apart, and each is shifted by phase * d. At phase 1 every chevron has reached
  // the place its right neighbour had at phase 0, so the loop restarts without a jump. With h =
  // 100, b is 20 and d is 22.
  const double d = 1.1 * b;
  // One step of margin on both sides keeps the belt filled while the row shifts; the clip cuts
  // what sticks out past the rounded ends.
  for (double g = belt.left() - d; g < belt.right() + d; g += d) {
    const double x = g + m_state.phase * d;
    const QPointF chevron[] = {
        {x, belt.top() + 4}, {x + 0.35 * b, belt.center().y()}, {x, belt.bottom() - 4}};
    p.drawPolyline(chevron, 3);
  }
  // The clip has to go before the rollers are drawn, since they hang below the belt.
  p.restore();
  const double q = 0.55 * b;
  for (const double x : {belt.left() + 0.4 * q, belt.right() - 0.4 * q}) {
    const QPointF c(x, belt.bottom() + 0.9 * q);
    p.setPen(stroke(line, 2.0));
    p.setBrush(kDark);
    p.drawEllipse(c, q, q);
    p.drawLine(c, polar(c, q, m_state.phase * 2 * pi));
  }
}

void HmiPainter::paintMotor(QPainter& p, double w, double h) const {
  const QPointF c(w / 2, 0.47 * h);
  const double r = 0.28 * std::min(w, h);
  const bool on = m_state.on;
  if (on) glow(p, c, 1.5 * r, color());
  fillCircle(p, c, r, kNight);
  strokeCircle(p, c, r, stroke(live(kWhite24), 3.0));
  p.setPen(stroke(live(kWhite24), 3.5, true));
  for (int i = 0; i < 3; ++i) {
    // Three bars through the centre, 120 degrees apart, show as six arms. A whole phase is one
    // full turn, so the end of a period meets its start.
    const double angle = i * 2 * pi / 3 + m_state.phase * 2 * pi;
    p.drawLine(polar(c, -0.62 * r, angle), polar(c, 0.62 * r, angle));
  }
  fillCircle(p, c, 0.16 * r, live(kWhite30));
  p.fillRect(QRectF(w / 2 - 0.35 * r, c.y() - r - 5 - 4, 0.7 * r, 8), kWhite24);
  text(p, QPointF(w / 2, c.y() + r + 12), 0.5 * r, QStringLiteral("M"), live(kWhite38));
}

void HmiPainter::paintPump(QPainter& p, double w, double h) const {
  const QPointF c(w / 2, 0.47 * h);
  const double r = 0.27 * std::min(w, h);
  const bool on = m_state.on;
  if (on) glow(p, c, 1.5 * r, color());
  fillCircle(p, c, r, kDeep);
  strokeCircle(p, c, r, stroke(live(kWhite24), 3.0));
  QPainterPath blades;
  for (int i = 0; i < 4; ++i) {
    const double theta = i * pi / 2 + m_state.phase * 2 * pi;
    blades.moveTo(c);
    // The end point lies 0.7 rad, about 40 degrees, past the control point, which bends the blade.
    blades.quadTo(polar(c, 0.45 * r, theta), polar(c, 0.72 * r, theta + 0.7));
  }
  p.strokePath(blades, stroke(live(kWhite24), 3.0, true));
  const QColor stub = on ? withOpacity(color(), 0.8) : kWhite24;
  // This stub reaches 2 pixels inside the rim, from r + 8 to r - 2 left of the centre.
  p.fillRect(QRectF(c.x() - r - 8, c.y() - 4, 10, 8), stub);
  p.fillRect(QRectF(c.x() - 4, c.y() - r - 10, 8, 10), stub);
}

}  // namespace velmora
