/*
 * Turns icon names into pictures by writing the name as text in the icon font, whose ligatures
 * join the letters into one glyph. The font is registered on first need and its family name kept
 * for the process. QIcon, the cached pixmaps and the label widget share one drawing routine that
 * asks for that family. The label works out its size from the theme's text scale whenever it
 * measures or paints, so a style change is enough to resize it.
 */
#include "ui/theme/icons.h"

#include "ui/theme/theme.h"

#include <QEvent>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRawFont>
#include <QTextLayout>

namespace velmora {

namespace {

const char* const kFontFile =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

QString& familyName() {
  static QString name;
  return name;
}

void drawGlyph(QPainter& p, const QRect& rect, const QString& name, const QColor& colour) {
  // The shorter side sets the font size: a 40 × 24 rectangle gives 24 pixels. The minimum of 1
  // covers an empty rectangle, as QFont refuses a pixel size of 0.
  QFont f(Icons::family());
  f.setPixelSize(std::max(1, std::min(rect.width(), rect.height())));
  f.setStyleStrategy(QFont::PreferAntialias);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(rect, Qt::AlignCenter, name);
}

class GlyphEngine : public QIconEngine {
 public:
  GlyphEngine(QString name, QColor colour) : m_name(std::move(name)), m_colour(colour) {}
  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QColor c = m_colour;
    // Fades the colour's own alpha: 0.7 becomes 0.28. The other modes look like the normal icon.
    if (mode == QIcon::Disabled) c.setAlphaF(c.alphaF() * 0.4);
    p->save();
    p->setRenderHint(QPainter::TextAntialiasing);
    drawGlyph(*p, rect, m_name, c);
    p->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }
  QIconEngine* clone() const override { return new GlyphEngine(m_name, m_colour); }

 private:
  QString m_name;
  QColor m_colour;
};

}  // namespace

bool Icons::load() {
  // The stored family name doubles as the loaded flag. A failure leaves it empty, so the next call
  // tries again.
  if (!familyName().isEmpty()) return true;
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
  if (id < 0) return false;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return false;
  familyName() = families.first();
  return true;
}

QString Icons::family() {
  load();
  return familyName();
}

QIcon Icons::icon(const QString& name, const QColor& colour) {
  // QIcon takes ownership of the engine.
  return QIcon(new GlyphEngine(name, colour));
}

QPixmap Icons::pixmap(const QString& name, const QColor& colour, int pixelSize, qreal dpr) {
  // Lists paint the same few icons in every row: each is drawn once.
  const QString key = QStringLiteral("velmora_icon_%1_%2_%3_%4")
                          .arg(name, colour.name(QColor::HexArgb))
                          .arg(pixelSize)
                          .arg(dpr);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) return cached;
  // The bitmap is in device pixels, the drawing in logical ones: 24 at a ratio of 1.5 gives 36 ×
  // 36 pixels, still painted as a 24-pixel square.
  QPixmap pm(QSize(pixelSize, pixelSize) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawGlyph(p, QRect(0, 0, pixelSize, pixelSize), name, colour);
  p.end();
  QPixmapCache::insert(key, pm);
  return pm;
}

bool Icons::hasGlyph(const QString& name) {
  if (name.isEmpty() || !load()) return false;
  QFont font(family());
  font.setPixelSize(24);
  QTextLayout layout(name, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  // A known name such as "developer_board" comes back as one run with one glyph for its 15
  // letters; letters left unjoined give several glyphs and fail below. Index 0 is the font's
  // missing-glyph mark.
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // Letters the font lacks come from another font, in a run of their own.
  if (runs.size() != 1 || runs.first().rawFont().familyName() != family()) return false;
  const QList<quint32> glyphs = runs.first().glyphIndexes();
  if (glyphs.size() != 1 || glyphs.first() == 0) return false;
  // One glyph for a one-letter name may be that letter itself.
  return name.size() > 1 || glyphs != QRawFont::fromFont(font).glyphIndexesForString(name);
}

IconLabel::IconLabel(const QString& name, const QColor& colour, double logicalSize, QWidget* parent)
    : QWidget(parent), m_name(name), m_colour(colour), m_logicalSize(logicalSize) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconLabel::setIcon(const QString& name) {
  if (name == m_name) return;
  m_name = name;
  update();
}

void IconLabel::setColour(const QColor& colour) {
  if (colour == m_colour) return;
  m_colour = colour;
  update();
}

int IconLabel::pixelSize() const {
  return theme::px(m_logicalSize);
}

QSize IconLabel::sizeHint() const {
  return {pixelSize(), pixelSize()};
}

void IconLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int s = pixelSize();
  drawGlyph(p, QRect((width() - s) / 2, (height() - s) / 2, s, s), m_name, m_colour);
}

void IconLabel::changeEvent(QEvent* event) {
  // A new style sheet comes with a new text scale.
  if (event->type() == QEvent::StyleChange) {
    // The size hint depends on the scale, so the layout must ask for it again; a repaint alone
    // would keep the old box.
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace velmora
