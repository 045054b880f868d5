// Gauges, numeric displays, bars and tanks: the symbols that show a value.
#include "ui/symbols/hmi_painter.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

using namespace hmi_draw;
using std::numbers::pi;

namespace {

constexpr double kDialStart = 3 * pi / 4;  // lower left
constexpr double kDialSweep = 3 * pi / 2;  // clockwise to the lower right

// QPainter counts arcs in sixteenths of a degree, counter-clockwise; the dial clockwise in radians.
int arcUnits(double radians) {
  return static_cast<int>(std::lround(-radians * 180.0 / pi * 16.0));
}

}  // namespace

void HmiPainter::paintGauge(QPainter& p, double w, double h) const {
  const QPointF c(w / 2, 0.62 * h);
  const double r = std::min(0.42 * w, 0.46 * h);
  const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
  p.setBrush(Qt::NoBrush);
  p.setPen(stroke(kWhite12, 0.18 * r, true));
  p.drawArc(circle, arcUnits(kDialStart), arcUnits(kDialSweep));
  const double fraction = m_state.fraction;
  if (fraction > 0.0) {
    // Along the dial from its start: colour at 50 %, colour, red. The conical gradient turns
    // counter-clockwise, so it starts at the dial's end; its seam lies in the middle of the gap.
    const double dialShare = kDialSweep / (2 * pi);
    const double seam = dialShare + (1.0 - dialShare) / 2;
    QConicalGradient gradient(c, -(kDialStart + kDialSweep) * 180.0 / pi);
    gradient.setColorAt(0.0, kRed);
    gradient.setColorAt(dialShare / 2, color());
    gradient.setColorAt(dialShare, withOpacity(color(), 0.5));
    gradient.setColorAt(seam, withOpacity(color(), 0.5));
    gradient.setColorAt(std::nextafter(seam, 1.0), kRed);
    gradient.setColorAt(1.0, kRed);
    QPen pen = stroke(color(), 0.18 * r, true);
    pen.setBrush(gradient);
    p.setPen(pen);
    p.drawArc(circle, arcUnits(kDialStart), arcUnits(fraction * kDialSweep));
  }
  p.setPen(stroke(kWhite30, 1.6, true));
  for (int i = 0; i <= 10; ++i) {
    const double angle = kDialStart + i / 10.0 * kDialSweep;
    p.drawLine(polar(c, 0.72 * r, angle), polar(c, 0.82 * r, angle));
  }
  const double needle = kDialStart + fraction * kDialSweep;
  p.setPen(stroke(m_state.value ? kWhite : kWhite24, 3.0, true));
  p.drawLine(polar(c, -0.12 * r, needle), polar(c, 0.68 * r, needle));
  fillCircle(p, c, 0.09 * r, color());
  // The value sits in the dial's opening, wholly below the lowest point the needle reaches (its tip
  // at either end of the dial, 0.68 r · sin 45° ≈ 0.48 r under the centre) and narrow enough to
  // stay clear of the end ticks and the arc.
  const double size = fittedTextSize(m_state.valueText, 0.28 * r, r);
  text(p, QPointF(w / 2, c.y() + 0.5 * r + 0.6 * size), size, m_state.valueText, kWhite);
}

void HmiPainter::paintNumeric(QPainter& p, double w, double h) const {
  const QSizeF size(0.86 * w, std::min(0.5 * h, 60.0));
  const QRectF box(QPointF(w / 2 - size.width() / 2, h / 2 - size.height() / 2), size);
  p.setPen(stroke(withOpacity(color(), 0.6), 1.5));
  p.setBrush(kBlack45);
  p.drawRoundedRect(box, 6, 6);
  const double textSize = std::min(0.5 * box.height(), 0.22 * box.width());
  text(p, box.center(), textSize, m_state.valueText, m_state.value ? color() : kWhite38);
}

void HmiPainter::paintBar(QPainter& p, double w, double h) const {
  const double t = std::min(0.22 * h, 22.0);
  const QRectF track(0.08 * w, 0.62 * h - t / 2, 0.84 * w, t);
  QPainterPath shape;
  shape.addRoundedRect(track, t / 2, t / 2);
  p.fillPath(shape, kWhite12);
  if (m_state.fraction > 0.0) {
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    QLinearGradient gradient(track.topLeft(), track.topRight());
    gradient.setColorAt(0.0, withOpacity(color(), 0.6));
    gradient.setColorAt(1.0, color());
    p.fillRect(QRectF(track.left(), track.top(), m_state.fraction * track.width(), t), gradient);
    p.restore();
  }
  p.strokePath(shape, stroke(kWhite24, 1.5));
  text(p, QPointF(w / 2, 0.34 * h), std::min(0.17 * w, 22.0), m_state.valueText, kWhite);
}

void HmiPainter::paintTank(QPainter& p, double w, double h) const {
  const double wt = std::min(0.5 * w, 0.55 * h);
  const double ht = std::min(0.72 * h, 0.9 * w);
  const QRectF tank(w / 2 - wt / 2, 0.47 * h - ht / 2, wt, ht);
  QPainterPath shape;
  shape.addRoundedRect(tank, 0.16 * wt, 0.16 * wt);
  p.fillPath(shape, kBlack26);
  const double fraction = m_state.fraction;
  if (fraction > 0.0) {
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    const double level = tank.bottom() - ht * fraction;
    QLinearGradient gradient(tank.topLeft(), tank.bottomLeft());
    gradient.setColorAt(0.0, withOpacity(color(), 0.9));
    gradient.setColorAt(1.0, withOpacity(color(), 0.55));
    p.fillRect(QRectF(tank.left(), level, wt, tank.bottom() - level), gradient);
    if (fraction < 1.0) {
      // The surface wave rises and falls around the level, drifting with the animation.
      QPainterPath wave(QPointF(tank.left(), level));
      for (double x = tank.left(); x <= tank.right(); x += 4.0) {
        const double turns = (x - tank.left()) / wt * 2 + m_state.phase;
        wave.lineTo(x, level + 0.035 * wt * std::sin(turns * 2 * pi));
      }
      wave.lineTo(tank.right(), level);
      wave.closeSubpath();
      p.fillPath(wave, color());
    }
    p.restore();
  }
  p.strokePath(shape, stroke(kWhite38, 2.5));
  p.setPen(QPen(kWhite30, 0));
  for (int i = 1; i <= 3; ++i) {
    const double y = tank.top() + ht * i / 4;
    p.drawLine(QPointF(tank.left(), y), QPointF(tank.left() + 0.16 * wt, y));
  }
  text(p, tank.center(), 0.26 * wt, m_state.valueText, kWhite);
}

}  // namespace velmora
