/*
 * Picks the drawing routine for a symbol's kind and provides the helpers those routines share.
 * paint() wraps the routine in save() and restore(), so the helpers may leave their own pen, brush
 * or font set without affecting the caller. glow() takes its image from a cache kept per thread,
 * so repeated frames do not render the gradient again. fittedTextSize() and text() both get their
 * font from textFont(), which keeps measured and drawn widths in agreement.
 */
#include "ui/symbols/hmi_painter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace velmora {

void HmiPainter::paint(QPainter& p, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  // Returns before save(), so the calls stay paired.
  if (w < 1.0 || h < 1.0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  switch (m_state.kind) {
    case HmiWidgetKind::lamp:
      paintLamp(p, w, h);
      break;
    case HmiWidgetKind::button:
      paintButton(p, w, h);
      break;
    case HmiWidgetKind::toggle:
      paintToggle(p, w, h);
      break;
    case HmiWidgetKind::checkbox:
      paintCheckbox(p, w, h);
      break;
    case HmiWidgetKind::gauge:
      paintGauge(p, w, h);
      break;
    case HmiWidgetKind::trafficLight:
      paintTrafficLight(p, w, h);
      break;
    case HmiWidgetKind::conveyor:
      paintConveyor(p, w, h);
      break;
    case HmiWidgetKind::digitalDisplay:
    case HmiWidgetKind::textLabel:
      paintNumeric(p, w, h);
      break;
    case HmiWidgetKind::analogDisplay:
    case HmiWidgetKind::slider:
      paintBar(p, w, h);
      break;
    case HmiWidgetKind::motor:
      paintMotor(p, w, h);
      break;
    case HmiWidgetKind::pump:
      paintPump(p, w, h);
      break;
    case HmiWidgetKind::valve:
      paintValve(p, w, h);
      break;
    case HmiWidgetKind::tank:
      paintTank(p, w, h);
      break;
  }
  p.restore();
}

namespace hmi_draw {

QColor withOpacity(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

// With y pointing down, an angle of pi/2 gives the point straight below the centre. A negative
// radius gives the opposite side, as for the tail of a gauge needle.
QPointF polar(QPointF centre, double radius, double angle) {
  return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

QPen stroke(const QColor& color, double width, bool round) {
  QPen pen(color, width);
  pen.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(round ? Qt::RoundJoin : Qt::MiterJoin);
  return pen;
}

void fillCircle(QPainter& p, QPointF centre, double radius, const QBrush& brush) {
  p.setPen(Qt::NoPen);
  p.setBrush(brush);
  p.drawEllipse(centre, radius, radius);
}

void strokeCircle(QPainter& p, QPointF centre, double radius, const QPen& pen) {
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius, radius);
}

namespace {

// The glow of one colour and radius as an image, drawn once and then blitted on every frame.
QImage glowImage(const QColor& color, int radius, double dpr) {
  // A disc blurred with sigma 12 fades out along an erfc profile around its rim.
  constexpr double kSigma = 12.0;
  constexpr int kStops = 10;
  constexpr qsizetype kMaxCached = 64;
  // One cache per painting thread (widgets paint on the UI thread; an export may paint elsewhere).
  static thread_local QHash<quint64, QImage> cache;
  // Colour in the upper 32 bits, then 16 bits of radius and 16 of pixel ratio in hundredths (1.5
  // becomes 150). The limits keep one field from spilling into the next.
  const quint64 key = quint64(color.rgba()) << 32 | quint64(std::min(radius, 0xFFFF)) << 16 |
                      quint64(std::clamp(std::lround(dpr * 100), 0L, 0xFFFFL));
  if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;

  // The image reaches three sigmas beyond the rim: radius 20 gives 56, and at a pixel ratio of 2
  // an image 224 pixels wide.
  const double outer = radius + 3.0 * kSigma;
  // A small disc loses brightness in its middle too.
  const double peak = 0.35 * (1.0 - std::exp(-double(radius) * radius / (2.0 * kSigma * kSigma)));
  // Start of the fade. A radius below 36 would make it negative, so the fade then begins at the
  // centre.
  const double inner = std::max(0.0, radius - 3.0 * kSigma);
  const QPointF centre(outer, outer);
  QRadialGradient gradient(centre, outer);
  // The peak is about 0.14 for radius 12 and nearly the full 0.35 from radius 36 on.
  gradient.setColorAt(0.0, withOpacity(color, peak));
  for (int i = 1; i < kStops; ++i) {
    // Stops run evenly from inner to outer. For radius 50 that is 14 to 86, and stop 5 falls on
    // the rim, where erfc(0) = 1 leaves half the peak.
    const double r = inner + (outer - inner) * i / kStops;
    gradient.setColorAt(r / outer,
                        withOpacity(color, peak * 0.5 * std::erfc((r - radius) / (kSigma * std::sqrt(2.0)))));
  }
  gradient.setColorAt(1.0, withOpacity(color, 0.0));
  const int side = static_cast<int>(std::ceil(2.0 * outer * dpr));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  fillCircle(painter, centre, outer, gradient);
  painter.end();
  // A full cache is emptied as a whole, which bounds its memory when colours or sizes keep
  // changing.
  if (cache.size() >= kMaxCached) cache.clear();
  cache.insert(key, image);
  return image;
}

}  // namespace

void glow(QPainter& p, QPointF centre, double radius, const QColor& color) {
  // Whole radii let nearly equal sizes share one image. A radius under 0.5 rounds to 0 and draws
  // nothing.
  const int rounded = static_cast<int>(std::lround(radius));
  if (rounded <= 0) return;
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QImage image = glowImage(color, rounded, dpr);
  // width() counts device pixels, so it is divided by the ratio first: 224 pixels at ratio 2 give
  // a half side of 56.
  const double half = image.width() / dpr / 2.0;
  p.drawImage(QPointF(centre.x() - half, centre.y() - half), image);
}

namespace {

QFont textFont(double size) {
  // Roboto's figures are tabular by default, so changing values do not jitter.
  QFont font(QStringLiteral("Roboto"));
  font.setWeight(QFont::Bold);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  return font;
}

}  // namespace

// Scales in proportion to the measured width: text 150 wide at size 30 with 100 allowed gives 20.
// Text that fits keeps its size.
double fittedTextSize(const QString& text, double size, double maxWidth) {
  const double width = QFontMetricsF(textFont(size)).horizontalAdvance(text);
  return width > maxWidth ? size * maxWidth / width : size;
}

void text(QPainter& p, QPointF centre, double size, const QString& text, const QColor& color) {
  if (size < 1.0 || text.isEmpty()) return;
  p.setFont(textFont(size));
  p.setPen(color);
  // Centring needs a rectangle, so a very wide one is laid evenly around the point; long text then
  // stays centred on it.
  constexpr double kHalfWidth = 10000.0;
  p.drawText(QRectF(centre.x() - kHalfWidth, centre.y() - 2.0 * size, 2.0 * kHalfWidth, 4.0 * size),
             Qt::AlignCenter, text);
}

}  // namespace hmi_draw

}  // namespace velmora
