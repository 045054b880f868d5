// Lamps, buttons, switches, check boxes, traffic lights and valves.
#include "ui/symbols/hmi_painter.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <numbers>

namespace velmora {

using namespace hmi_draw;
using std::numbers::pi;

void HmiPainter::paintLamp(QPainter& p, double w, double h) const {
  const QPointF c(w / 2, 0.42 * h);
  const double r = 0.26 * std::min(w, h);
  const bool on = m_state.on;
  // The glow goes down before the bulb, so that the bulb's face covers its middle.
  if (on) glow(p, c, 1.6 * r, color());
  // The gradient has the disc's own centre and radius, so its stop at 1.0 falls exactly on the
  // rim.
  QRadialGradient bulb(c, r);
  if (on) {
    bulb.setColorAt(0.0, kWhite);
    bulb.setColorAt(0.5, color());
    bulb.setColorAt(1.0, withOpacity(color(), 0.75));
  } else {
    bulb.setColorAt(0.0, withOpacity(kSlate, 0.9));
    bulb.setColorAt(1.0, kSlate);
  }
  fillCircle(p, c, r, bulb);
  strokeCircle(p, c, r, stroke(live(kWhite24), 2.0));
  p.setPen(Qt::NoPen);
  p.setBrush(on ? kWhite38 : kWhite24);
  // The socket's middle sits 1.42 r below the bulb's centre, so it runs from 1.07 r to 1.77 r and
  // leaves a narrow gap under the rim.
  const QSizeF socket(0.9 * r, 0.7 * r);
  p.drawRoundedRect(
      QRectF(QPointF(w / 2 - socket.width() / 2, c.y() + 1.42 * r - socket.height() / 2), socket), 3, 3);
  if (on) {
    p.setPen(stroke(withOpacity(color(), 0.8), 2.5, true));
    for (int i = 0; i < 8; ++i) {
      const double angle = i * pi / 4;
      p.drawLine(polar(c, 1.25 * r, angle), polar(c, 1.55 * r, angle));
    }
  }
}

void HmiPainter::paintButton(QPainter& p, double w, double h) const {
  const QPointF c(w / 2, 0.47 * h);
  const double r = 0.27 * std::min(w, h);
  const bool on = m_state.on;
  if (on) glow(p, c, 1.5 * r, color());
  fillCircle(p, c, r, kDark);
  // Pressed, the cap sinks into the base.
  const double cap = (on ? 0.66 : 0.76) * r;
  // The highlight's centre is moved up and to the left by half the cap radius. The lower right of
  // the cap is then further away than the gradient's radius and takes the last colour throughout,
  // which makes the cap look rounded.
  QRadialGradient shading(c + QPointF(-0.3 * cap, -0.4 * cap), cap);
  shading.setColorAt(0.0, on ? color() : withOpacity(color(), 0.85));
  shading.setColorAt(1.0, withOpacity(color(), on ? 0.7 : 0.45));
  fillCircle(p, c, cap, shading);
  strokeCircle(p, c, r, stroke(live(kWhite30), 2.5));
}

void HmiPainter::paintToggle(QPainter& p, double w, double h) const {
  const double a = std::min(0.56 * w, 0.9 * h);
  // The track's height is 0.52 a and its corner radius 0.26 a, half of that, so both ends are full
  // half circles. Change one and the other must follow.
  const double th = 0.52 * a;
  const QRectF track(w / 2 - a / 2, 0.47 * h - th / 2, a, th);
  const bool on = m_state.on;
  p.setPen(stroke(live(kWhite30), 2.0));
  p.setBrush(on ? withOpacity(color(), 0.45) : kWhite12);
  p.drawRoundedRect(track, 0.26 * a, 0.26 * a);
  // The knob rests at the centre of the round end, 0.26 a in from the edge. Its radius of 0.38 *
  // th is about 0.2 a, which leaves an even margin of about 0.06 a around it.
  const QPointF knob(on ? track.right() - 0.26 * a : track.left() + 0.26 * a, track.center().y());
  if (on) glow(p, knob, 0.7 * th, color());
  fillCircle(p, knob, 0.38 * th, live(kWhite54));
}

void HmiPainter::paintCheckbox(QPainter& p, double w, double h) const {
  const double c = 0.42 * std::min(w, h);
  const QRectF box(w / 2 - c / 2, 0.47 * h - c / 2, c, c);
  const bool on = m_state.on;
  p.setPen(stroke(live(kWhite30), 2.5));
  p.setBrush(on ? withOpacity(color(), 0.35) : kWhite10);
  p.drawRoundedRect(box, 0.16 * c, 0.16 * c);
  if (on) {
    // For a box with side 100 the tick runs from (22, 50) down to (46, 74) and up to (80, 26),
    // measured from the box's top left corner.
    const QPointF check[] = {{box.left() + 0.22 * c, box.center().y()},
                             {box.center().x() - 0.04 * c, box.bottom() - 0.26 * c},
                             {box.right() - 0.2 * c, box.top() + 0.26 * c}};
    // The pen scales with the box, so the tick keeps its proportions at any size.
    p.setPen(stroke(color(), 0.14 * c, true));
    p.drawPolyline(check, 3);
  }
}

void HmiPainter::paintTrafficLight(QPainter& p, double w, double h) const {
  // The housing is 2.4 a high, so the bound of 0.34 h limits it to about 0.82 h. With w = h = 100,
  // a is 34 and the housing runs from y = 5.2 to 86.8.
  const double a = std::min(0.42 * w, 0.34 * h);
  const QRectF housing(w / 2 - a / 2, 0.46 * h - 1.2 * a, a, 2.4 * a);
  p.setPen(stroke(kWhite24, 2.0));
  p.setBrush(kNight);
  p.drawRoundedRect(housing, 0.18 * a, 0.18 * a);
  // The flags and the colours share one index, which counts from the top lamp down: red, yellow,
  // green.
  const std::array<bool, 3> lit = HmiSymbols::trafficLightLamps(m_state);
  const QColor colours[] = {kRed, kYellow, kGreen};
  const double r = 0.28 * a;
  auto lampCentre = [&](int i) {
    // The centres lie at 0.22, 0.50 and 0.78 of the height. That puts them 0.672 a apart, more
    // than the lamp diameter of 0.56 a, so the lamps do not touch.
    return QPointF(housing.center().x(), housing.top() + (0.22 + 0.28 * i) * housing.height());
  };
  // All glows first, so that no lamp's face is tinted by its neighbour's glow.
  for (int i = 0; i < 3; ++i) {
    if (lit[i]) glow(p, lampCentre(i), 1.9 * r, colours[i]);
  }
  for (int i = 0; i < 3; ++i) {
    QColor fill = colours[i];
    // An unlit lamp keeps its hue at about 14 % opacity (36 of 255), so its position still tells
    // which lamp it is.
    if (!lit[i]) fill.setAlpha(36);
    fillCircle(p, lampCentre(i), r, fill);
  }
}

void HmiPainter::paintValve(QPainter& p, double w, double h) const {
  // The valve shows open or closed in green or red, whatever its element colour.
  const bool on = m_state.on;
  const QColor colour = on ? kGreen : kRed;
  // All measures derive from half the shorter side. The body reaches c / 2 to each side, and the
  // pipe stubs go on to 0.78 c, which stays inside the widget.
  const double c = std::min(w, h) / 2;
  const QPointF m(w / 2, h / 2);
  const double e = 0.62 * c;
  QPainterPath body;
  body.addPolygon(QPolygonF({{m.x() - c / 2, m.y() - e / 2}, m, {m.x() - c / 2, m.y() + e / 2}}));
  // addPolygon() leaves the subpath open; closing it adds the upright outer edge to the stroked
  // outline.
  body.closeSubpath();
  body.addPolygon(QPolygonF({{m.x() + c / 2, m.y() - e / 2}, m, {m.x() + c / 2, m.y() + e / 2}}));
  body.closeSubpath();
  p.setPen(stroke(colour, 2.5));
  p.setBrush(withOpacity(colour, on ? 0.55 : 0.25));
  p.drawPath(body);
  p.setPen(stroke(kWhite30, 4.0, true));
  p.drawLine(QPointF(m.x() - c / 2 - 0.28 * c, m.y()), QPointF(m.x() - c / 2, m.y()));
  p.drawLine(QPointF(m.x() + c / 2, m.y()), QPointF(m.x() + c / 2 + 0.28 * c, m.y()));
  const QPointF stemTop(m.x(), m.y() - 0.9 * e);
  p.setPen(stroke(colour, 3.0));
  p.drawLine(m, stemTop);
  // Open: the handle lies along the pipe; closed: across it.
  const QPointF half = on ? QPointF(0.3 * c, 0) : QPointF(0, 0.3 * c);
  p.setPen(stroke(colour, 4.0, true));
  p.drawLine(stemTop - half, stemTop + half);
}

}  // namespace velmora
