/*
 * Paints the symbols of schemas and circuit plans as line drawings around a given centre. Both
 * public paint functions pass through paintCentred(), which rejects unusable sizes, saves the
 * painter and moves its origin to the centre. A SymbolCanvas then sets the pen, and a switch draws
 * the chosen symbol from a few shared parts. Coordinates are fractions of the size s or of its
 * half h, so a symbol keeps its shape at any size while the pen width stays within limits.
 */
#include "ui/symbols/plan_symbol_painter.h"

#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace velmora {

namespace {

// Drawing primitives in coordinates relative to the symbol centre (x right, y down). Outlines use
// the outline pen and are never filled; only the "fill" primitives paint solid areas.
class SymbolCanvas {
 public:
  // The constructor changes the painter's pen and brush and does not put them back; paintCentred()
  // does that with its save and restore. The canvas keeps a reference, so it must not outlive the
  // painter.
  SymbolCanvas(QPainter& painter, const QColor& colour, double size, Qt::PenCapStyle cap,
               Qt::PenJoinStyle join)
      : m_p(painter),
        m_colour(colour),
        m_size(size),
        m_pen(colour, symbolPenWidth(size), Qt::SolidLine, cap, join) {
    m_p.setPen(m_pen);
    m_p.setBrush(Qt::NoBrush);
  }

  double size() const { return m_size; }
  double half() const { return m_size / 2.0; }

  void line(double x1, double y1, double x2, double y2) { m_p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
  void circle(double cx, double cy, double r) { m_p.drawEllipse(QPointF(cx, cy), r, r); }
  void rect(double width, double height, double cx = 0.0, double cy = 0.0) {
    m_p.drawRect(QRectF(cx - width / 2.0, cy - height / 2.0, width, height));
  }
  void outline(std::initializer_list<QPointF> points) { m_p.drawPolygon(QPolygonF(points)); }

  void fillDisc(double cx, double cy, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    // fillPath() takes its colour directly and leaves the pen and the empty brush alone, so
    // outlines drawn afterwards stay unfilled.
    m_p.fillPath(path, m_colour);
  }
  void fillOutline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    m_p.fillPath(path, m_colour);
  }

  // The letter centred on the symbol centre: the middle of its text box, not of its ink.
  void letter(const QString& text, double factor) {
    const double pixels = m_size * factor;
    // A letter smaller than one pixel is left out, as it could not be read and a font needs at
    // least one whole pixel.
    if (pixels < 1.0) return;
    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    m_p.setFont(font);
    // The text box reaches two letter sizes to each side of the origin, so there is ample room and
    // centring in it puts the letter on the symbol's centre.
    const double reach = 2.0 * pixels;
    m_p.drawText(QRectF(-reach, -reach, 2.0 * reach, 2.0 * reach), Qt::AlignCenter, text);
    m_p.setPen(m_pen);
  }

 private:
  QPainter& m_p;
  QColor m_colour;
  double m_size;
  QPen m_pen;
};

// Two triangles meeting at the centre: the body of every valve.
void bowTie(SymbolCanvas& c, double a) {
  // One outline that crosses itself: down the left side, diagonally up to the right, down the
  // right side and diagonally back. The diagonals cross at the centre, so the order of the points
  // makes the two triangles; listed around the corners they would give a square.
  c.outline({{-a, -a}, {-a, a}, {a, -a}, {a, a}});
}

// The pipe on both sides of a valve body of half-width a.
void leads(SymbolCanvas& c, double a) {
  const double h = c.half();
  c.line(-h, 0, -a, 0);
  c.line(a, 0, h, 0);
}

// Stem and motor box above the valve body; the box stands a little above the symbol's box.
void actuator(SymbolCanvas& c) {
  const double h = c.half();
  // The stem ends 0.1 h inside the box, whose lower edge is at -0.6 h. At size 40 the box runs
  // from -22 to -12 and the stem to -14, so the top stands 2 above the symbol's square.
  c.line(0, 0, 0, -0.7 * h);
  c.rect(0.4 * c.size(), 0.25 * c.size(), 0, -0.85 * h);
}

// A valve body in its pipe.
void valveBody(SymbolCanvas& c, double a) {
  bowTie(c, a);
  leads(c, a);
}

void drawSchema(SymbolCanvas& c, plans::SchemaSymbol symbol) {
  using plans::SchemaSymbol;
  const double s = c.size();
  const double h = c.half();
  // There is no default case: a symbol without a case here draws nothing.
  switch (symbol) {
    case SchemaSymbol::valve2way:
      valveBody(c, 0.6 * h);
      break;
    case SchemaSymbol::valveControl:
      valveBody(c, 0.55 * h);
      actuator(c);
      break;
    case SchemaSymbol::valve3way:
      valveBody(c, 0.5 * h);
      // The third way is a triangle with its tip at the centre and its base at 0.55 h, where the
      // lead to the lower edge begins.
      c.outline({{-0.4 * h, 0.55 * h}, {0.4 * h, 0.55 * h}, {0, 0}});
      c.line(0, 0.55 * h, 0, h);
      actuator(c);
      break;
    case SchemaSymbol::ballValve:
      valveBody(c, 0.6 * h);
      c.fillDisc(0, 0, 0.28 * h);
      break;
    case SchemaSymbol::shutoffDamper: {
      // 0.707 is about the sine of 45 degrees, so the slanted line ends on the circle: with h = 10
      // the point (4.95, 4.95) is 7 from the centre.
      const double d = 0.7 * h * 0.707;
      c.circle(0, 0, 0.7 * h);
      c.line(-d, -d, d, d);
      break;
    }
    case SchemaSymbol::checkValve:
      valveBody(c, 0.6 * h);
      c.line(0.6 * h, -0.6 * h, 0.6 * h, 0.6 * h);
      break;
    case SchemaSymbol::strainer:
      valveBody(c, 0.6 * h);
      c.line(-0.2 * h, 0.1 * h, 0.4 * h, 0.6 * h);
      break;
    case SchemaSymbol::safetyValve:
      valveBody(c, 0.5 * h);
      c.line(0, 0, 0, -0.9 * h);
      c.line(0, -0.9 * h, 0.5 * h, -0.9 * h);
      c.line(-0.18 * h, -0.45 * h, 0.18 * h, -0.45 * h);
      break;
    case SchemaSymbol::balancingValve:
      valveBody(c, 0.55 * h);
      c.line(0, 0, 0, -0.8 * h);
      // The circle reaches down to -0.67 h, so the stem, which ends at -0.8 h, runs into it.
      c.circle(0, -0.85 * h, 0.18 * h);
      break;
    case SchemaSymbol::pump:
      c.circle(0, 0, 0.7 * h);
      c.fillOutline({{-0.3 * h, -0.35 * h}, {-0.3 * h, 0.35 * h}, {0.45 * h, 0}});
      break;
    case SchemaSymbol::doublePump:
      // The centres are 0.7 h apart and the radii 0.5 h, so the circles overlap by 0.3 h and the
      // pair stays within 0.85 h on each side.
      c.circle(-0.35 * h, 0, 0.5 * h);
      c.circle(0.35 * h, 0, 0.5 * h);
      break;
    case SchemaSymbol::manometer:
    case SchemaSymbol::thermometer:
      c.circle(0, 0, 0.55 * h);
      c.line(0, 0.55 * h, 0, h);
      // Both instruments share one drawing and differ only in the letter.
      c.letter(symbol == SchemaSymbol::manometer ? QStringLiteral("P") : QStringLiteral("T"), 0.42);
      break;
    case SchemaSymbol::tempSensor:
    case SchemaSymbol::pressureSensor:
      c.circle(0, 0, 0.7 * h);
      c.letter(symbol == SchemaSymbol::pressureSensor ? QStringLiteral("P") : QStringLiteral("T"), 0.5);
      break;
    case SchemaSymbol::heatingCoil:
      c.rect(0.9 * s, 0.6 * s);
      c.line(-0.45 * h, 0.3 * h, 0.45 * h, -0.3 * h);
      break;
    case SchemaSymbol::coolingCoil:
      c.rect(0.9 * s, 0.6 * s);
      c.line(-0.45 * h, 0.3 * h, 0.45 * h, -0.3 * h);
      c.line(-0.45 * h, -0.3 * h, 0.45 * h, 0.3 * h);
      break;
    case SchemaSymbol::fan:
      c.circle(0, 0, 0.8 * h);
      for (int i = 0; i < 3; ++i) {
        // The spokes are 120 degrees apart, the first pointing right, and end at 0.7 h, short of
        // the circle at 0.8 h.
        const double angle = i * 2.0 * std::numbers::pi / 3.0;
        c.line(0, 0, 0.7 * h * std::cos(angle), 0.7 * h * std::sin(angle));
      }
      break;
    case SchemaSymbol::filter:
      c.rect(0.9 * s, 0.6 * s);
      for (const double x : {-0.25 * s, 0.0, 0.25 * s}) c.line(x, -0.3 * h, x, 0.3 * h);
      break;
    case SchemaSymbol::rotaryHX:
      c.rect(0.7 * s, 0.9 * s);
      c.line(0, -0.45 * h, 0, 0.45 * h);
      c.line(-0.35 * h, 0, 0.35 * h, 0);
      break;
    case SchemaSymbol::airVent:
      c.line(0, h, 0, -0.2 * h);
      // The circle's lowest point is at -0.18 h, just past the line's end at -0.2 h, so the two
      // join without a gap.
      c.circle(0, -0.5 * h, 0.32 * h);
      break;
    case SchemaSymbol::drain:
      c.line(0, -h, 0, -0.1 * h);
      // The triangle's flat side lies where the line ends, and its tip points down.
      c.outline({{-0.4 * h, -0.1 * h}, {0.4 * h, -0.1 * h}, {0, 0.6 * h}});
      break;
  }
}

// The two wire ends of a contact, open between 0.4 h above and below the centre.
void contactLeads(SymbolCanvas& c) {
  const double h = c.half();
  c.line(0, h, 0, 0.4 * h);
  c.line(0, -h, 0, -0.4 * h);
}

// The moving part of a contact, drawn open.
void blade(SymbolCanvas& c) {
  const double h = c.half();
  // The blade starts at the lower wire end and leans to the right. Its tip is level with the upper
  // wire end but 0.32 s beside it, which leaves the contact open.
  c.line(0, 0.4 * h, 0.32 * c.size(), -0.4 * h);
}

void drawPlan(SymbolCanvas& c, plans::PlanSymbol symbol) {
  using plans::PlanSymbol;
  const double s = c.size();
  const double h = c.half();
  switch (symbol) {
    case PlanSymbol::terminal:
      c.circle(0, 0, 0.55 * h);
      break;
    case PlanSymbol::junction:
      c.fillDisc(0, 0, 0.32 * h);
      break;
    case PlanSymbol::motor:
      c.circle(0, 0, 0.85 * h);
      c.letter(QStringLiteral("M"), 0.5);
      break;
    case PlanSymbol::coil:
      c.rect(0.9 * s, 0.55 * s);
      // The leads stop at the box's edge, half of 0.55 s from the centre. At size 40 the box is 22
      // high, and the leads run from 20 to 11 on both sides.
      c.line(0, -h, 0, -0.275 * s);
      c.line(0, 0.275 * s, 0, h);
      break;
    case PlanSymbol::contactNO:
      contactLeads(c);
      blade(c);
      break;
    case PlanSymbol::contactNC:
      contactLeads(c);
      blade(c);
      // A bar level with the blade's tip; it passes the tip by 0.02 s and marks the difference
      // from the contact above.
      c.line(0.1 * s, -0.4 * h, 0.34 * s, -0.4 * h);
      break;
    case PlanSymbol::fuse:
      c.rect(0.45 * s, 0.9 * s);
      c.line(0, -h, 0, h);
      break;
    case PlanSymbol::breaker:
      contactLeads(c);
      blade(c);
      // The cross is centred on (0.16 s, 0), the middle of the blade, which runs from (0, 0.2 s)
      // to (0.32 s, -0.2 s).
      c.line(0.06 * s, -0.1 * s, 0.26 * s, 0.1 * s);
      c.line(0.06 * s, 0.1 * s, 0.26 * s, -0.1 * s);
      break;
    case PlanSymbol::sensor:
      c.circle(0, 0, 0.85 * h);
      c.letter(QStringLiteral("B"), 0.5);
      break;
    case PlanSymbol::lamp: {
      const double k = 0.8 * h * 0.707;
      c.circle(0, 0, 0.8 * h);
      c.line(-k, -k, k, k);
      c.line(-k, k, k, -k);
      break;
    }
    case PlanSymbol::ground:
      c.line(0, -h, 0, 0);
      // Three bars, each 0.3 h below the last and shorter than it.
      c.line(-0.7 * h, 0, 0.7 * h, 0);
      c.line(-0.45 * h, 0.3 * h, 0.45 * h, 0.3 * h);
      c.line(-0.2 * h, 0.6 * h, 0.2 * h, 0.6 * h);
      break;
    case PlanSymbol::button:
      contactLeads(c);
      // This contact has its own blade, which ends lower than the shared one and leaves room for
      // the push button above it.
      c.line(0, 0.4 * h, 0.32 * s, -0.25 * h);
      c.line(0.16 * s, -0.1 * h, 0.16 * s, -0.55 * h);
      c.line(0.02 * s, -0.55 * h, 0.3 * s, -0.55 * h);
      break;
    case PlanSymbol::module:
      c.rect(0.95 * s, 0.75 * s);
      // Three pins lead from the box's lower edge, at half of 0.75 s, to the edge of the symbol.
      for (const double x : {-0.28 * s, 0.0, 0.28 * s}) c.line(x, 0.375 * s, x, h);
      break;
    case PlanSymbol::transformer:
      // The circles overlap by 0.2 h around the centre, and together they fill the full height
      // from -h to h.
      c.circle(0, -0.45 * h, 0.55 * h);
      c.circle(0, 0.45 * h, 0.55 * h);
      break;
  }
}

template <typename Draw>
void paintCentred(QPainter& painter, QPointF centre, double size, Draw&& draw) {
  // Written as a negated comparison, the test also catches NaN, for which every comparison is
  // false. Zero, negative and infinite sizes end here too, before the painter is touched.
  if (!(size > 0.0) || !std::isfinite(size)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(centre);
  draw();
  painter.restore();
}

}  // namespace

double symbolPenWidth(double size) {
  // The width follows the size only between 20 and 100: size 50 gives 3, while smaller symbols
  // keep 1.2 and larger ones 6.
  return std::clamp(0.06 * size, 1.2, 6.0);
}

void paintSchemaSymbol(QPainter& painter, plans::SchemaSymbol symbol, QPointF centre, const QColor& colour,
                       double size) {
  paintCentred(painter, centre, size, [&] {
    // Round joins keep the tips of the valve triangles from spiking at thick widths.
    SymbolCanvas canvas(painter, colour, size, Qt::FlatCap, Qt::RoundJoin);
    drawSchema(canvas, symbol);
  });
}

void paintPlanSymbol(QPainter& painter, plans::PlanSymbol symbol, QPointF centre, const QColor& colour,
                     double size) {
  paintCentred(painter, centre, size, [&] {
    // Round caps, as wires are drawn in circuit plans.
    SymbolCanvas canvas(painter, colour, size, Qt::RoundCap, Qt::MiterJoin);
    drawPlan(canvas, symbol);
  });
}

}  // namespace velmora
