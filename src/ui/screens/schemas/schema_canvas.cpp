/*
 * Paints schema tiles over a grid and turns mouse input into taps and moves, working on its own
 * copy of the components. Places are kept as fractions of the canvas, and tileRect() derives the
 * pixels from the current size for painting and hit-testing alike. Wrapped labels, icons and tile
 * frames are made on first use and then reused. A press picks a tile, movement beyond the drag
 * distance shifts it and emits moved(), and the release ends a drag on the grid or reports a tap.
 */
#include "ui/screens/schemas/schema_canvas.h"

#include "core/schemas/schema_geometry.h"
#include "core/schemas/schema_rules.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>

#include <cmath>

namespace velmora {

namespace {

constexpr double kIconSize = 28;
constexpr double kTextSize = 9;
constexpr double kIconGap = 2;
constexpr double kPadding = 4;  // between the border and the label
constexpr double kBorderWidth = 2;
constexpr double kRadius = 8;
constexpr int kMaxLines = 2;

QFont labelFont() {
  return theme::font(kTextSize);
}

QColor borderColour(schema::TileBorder border) {
  switch (border) {
    case schema::TileBorder::fault:
      return theme::kRedAccent;
    case schema::TileBorder::operation:
      return theme::kGreenAccent;
    case schema::TileBorder::unbound:
      break;
  }
  return theme::kUnboundBorder;
}

// The text broken at word boundaries (or anywhere in a word too long) into lines of the width;
// a rest that does not fit the last line is cut with an ellipsis.
QStringList breakLines(const QString& text, const QFont& font, double width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // With kMaxLines at 2 this holds once one line is stored: all the remaining text goes into the
    // second line, and elidedText() returns it whole if it fits.
    if (lines.size() == kMaxLines - 1) {
      lines.append(
          QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, int(width)));
      break;
    }
    // Trimming drops the space at the break, which would otherwise count in the width and push the
    // centred line off the middle.
    lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

}  // namespace

SchemaCanvas::SchemaCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("schemaCanvas"));
  // Qt no longer clears the background, so paintEvent() must cover the whole area itself; its
  // first fillRect() does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SchemaCanvas::setComponents(const QList<SchemaComponent>& components) {
  m_components = components;
  // A press under way holds an index into the old list, so it is given up with that list.
  m_pressed = -1;
  m_dragging = false;
  forgetTexts();
  update();
}

void SchemaCanvas::setEditable(bool editable) {
  m_editable = editable;
  // Ends a drag under way: with no tile pressed, further moves and the release go to the base
  // class.
  if (!editable) m_pressed = -1;
}

void SchemaCanvas::forgetTexts() {
  // One empty slot per component. tileText() uses the component's index here, so this must run
  // whenever the list is replaced.
  m_texts = QList<std::optional<TileText>>(m_components.size());
}

QRectF SchemaCanvas::tileRect(int index) const {
  const QPointF corner = schema::tileTopLeft(m_components[index], QSizeF(size()));
  return {corner, QSizeF(schema::kTileWidth, schema::kTileHeight)};
}

int SchemaCanvas::tileAt(const QPointF& point) const {
  // Runs against the painting order, so where tiles overlap the one painted last is found first.
  for (int i = int(m_components.size()) - 1; i >= 0; --i)
    if (tileRect(i).contains(point)) return i;
  return -1;
}

QRect SchemaCanvas::dirtyRect(const QRectF& tile) {
  // Rounded outwards to whole pixels, then one more on each side: a left edge at 10.4 becomes 10,
  // then 9. The margin is needed because paintTile() rounds the corner and may draw slightly off
  // the exact rectangle.
  return tile.toAlignedRect().adjusted(-1, -1, 1, 1);
}

const SchemaCanvas::TileText& SchemaCanvas::tileText(int index) {
  std::optional<TileText>& text = m_texts[index];
  if (!text) {
    const QFont font = labelFont();
    text.emplace();
    const QString shown = schema::tileText(m_components[index]);
    for (const QString& line : breakLines(shown, font, schema::kTileWidth - 2 * kPadding)) {
      QStaticText staticLine(line);
      // By default, QStaticText guesses the format, and a label that looks like markup would be
      // drawn as rich text.
      staticLine.setTextFormat(Qt::PlainText);
      // Laid out ahead with the same font that paintEvent() sets, so drawing need not repeat the
      // layout.
      staticLine.prepare(QTransform(), font);
      text->lines.append(staticLine);
    }
  }
  return *text;
}

const QPixmap& SchemaCanvas::kindIcon(SchemaKind kind) {
  // Filled for all kinds at once and in enum order, because the return below uses the kind's
  // number as index.
  if (m_icons.isEmpty()) {
    const int size = theme::px(kIconSize);
    for (const SchemaKind each : enumValues<SchemaKind>())
      m_icons.append(Icons::pixmap(schema::kindIcon(each), theme::kCyanAccent, size, devicePixelRatioF()));
  }
  return m_icons[int(kind)];
}

void SchemaCanvas::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect();
  QPainter p(this);
  p.fillRect(area, theme::kSchemaCanvas);
  // All grid lines in one call: each separate fill of a long line would cost a round trip to the
  // raster engine's helper threads.
  const auto firstLine = [](int from) { return (std::max(0, from) + kGridStep - 1) / kGridStep * kGridStep; };
  QVarLengthArray<QLine, 128> lines;
  // firstLine() rounds up to a multiple of the step: from 50 it gives (50 + 23) / 24 * 24 = 72,
  // while 48 stays 48. The lines so keep their places whichever part is repainted.
  for (int x = firstLine(area.left()); x <= area.right() && x < width(); x += kGridStep)
    lines.append(QLine(x, area.top(), x, area.bottom()));
  for (int y = firstLine(area.top()); y <= area.bottom() && y < height(); y += kGridStep)
    lines.append(QLine(area.left(), y, area.right(), y));
  p.setPen(QPen(theme::kSchemaGrid, 0));
  p.drawLines(lines.constData(), int(lines.size()));

  p.setFont(labelFont());
  // Includes tiles that only touch the area, since the fill above has wiped their part of it.
  for (int i = 0; i < m_components.size(); ++i)
    if (dirtyRect(tileRect(i)).intersects(area)) paintTile(p, i);
}

const QPixmap& SchemaCanvas::tileFrame(schema::TileBorder border) {
  const double dpr = devicePixelRatioF();
  // The frames are drawn for one pixel density; on a screen with another they are made again.
  if (m_frames.isEmpty() || m_frames.first().devicePixelRatio() != dpr) {
    m_frames.clear();
    // In the order of TileBorder.
    for (const auto each :
         {schema::TileBorder::fault, schema::TileBorder::operation, schema::TileBorder::unbound}) {
      QPixmap frame(QSize(int(schema::kTileWidth), int(schema::kTileHeight)) * dpr);
      frame.setDevicePixelRatio(dpr);
      frame.fill(Qt::transparent);
      QPainter p(&frame);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(borderColour(each), kBorderWidth));
      p.setBrush(theme::kSurface);
      // The pen straddles its path: for a border 2 wide the rectangle moves in by 1 and the radius
      // drops from 8 to 7, so the outer edge of the border lies on the tile's edge with radius 8.
      const double inset = kBorderWidth / 2;
      p.drawRoundedRect(
          QRectF(0, 0, schema::kTileWidth, schema::kTileHeight).adjusted(inset, inset, -inset, -inset),
          kRadius - inset, kRadius - inset);
      m_frames.append(frame);
    }
  }
  return m_frames[int(border)];
}

void SchemaCanvas::paintTile(QPainter& p, int index) {
  // Drawn from whole pixels, so the cached pictures are copied, not resampled.
  const QRectF tile(tileRect(index).topLeft().toPoint(), QSizeF(schema::kTileWidth, schema::kTileHeight));
  p.drawPixmap(tile.topLeft(), tileFrame(schema::tileBorder(m_components[index])));

  const TileText& text = tileText(index);
  const QPixmap& icon = kindIcon(m_components[index].kind);
  const double iconSize = icon.deviceIndependentSize().height();
  const double lineHeight = QFontMetricsF(p.font()).height();
  const double contentHeight = iconSize + kIconGap + lineHeight * double(text.lines.size());
  double top = tile.top() + (tile.height() - contentHeight) / 2;
  p.drawPixmap(QPointF(tile.left() + std::round((tile.width() - iconSize) / 2), std::round(top)), icon);
  top += iconSize + kIconGap;
  p.setPen(theme::kText);
  for (const QStaticText& line : text.lines) {
    p.drawStaticText(QPointF(tile.left() + (tile.width() - line.size().width()) / 2, top), line);
    top += lineHeight;
  }
}

void SchemaCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Is -1 for a press beside the tiles; moves and the release then go to the base class.
  m_pressed = tileAt(event->position());
  m_dragging = false;
  m_pressPos = m_lastPos = event->position();
}

void SchemaCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressed < 0 || !m_editable) return QWidget::mouseMoveEvent(event);
  const QPointF pos = event->position();
  // Keeps a slightly shaky tap from becoming a drag. m_lastPos stays at the press until the
  // threshold is passed, so the first step covers the whole distance and the tile does not lag
  // behind the pointer.
  if (!m_dragging && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
  m_dragging = true;
  SchemaComponent& component = m_components[m_pressed];
  const QPointF place = schema::draggedTo(component, pos - m_lastPos, QSizeF(size()));
  m_lastPos = pos;
  if (place == QPointF(component.x, component.y)) return;
  // Taken before the coordinates change; afterwards the old place is lost and the tile's old
  // picture would stay on screen.
  const QRect before = dirtyRect(tileRect(m_pressed));
  component.x = place.x();
  component.y = place.y();
  update(before);
  update(dirtyRect(tileRect(m_pressed)));
  Q_EMIT moved(m_pressed, place.x(), place.y());
}

void SchemaCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (m_pressed < 0 || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int index = m_pressed;
  const bool dragged = m_dragging;
  // Reset before any signal goes out, since a handler may call setComponents() or open a dialog;
  // the locals carry what is still needed.
  m_pressed = -1;
  m_dragging = false;
  // Without a drag, the release is a tap only over the tile that was pressed, so sliding off
  // cancels it. This works on a canvas that is not editable too, where m_dragging is not set.
  if (dragged) {
    // Dropped onto the grid the canvas draws.
    SchemaComponent& component = m_components[index];
    const QPointF place = schema::snappedToGrid(component, QSizeF(size()), kGridStep);
    if (place != QPointF(component.x, component.y)) {
      update(dirtyRect(tileRect(index)));
      component.x = place.x();
      component.y = place.y();
      update(dirtyRect(tileRect(index)));
      Q_EMIT moved(index, place.x(), place.y());
    }
    // Follows the last moved(), so a listener already has the final place.
    Q_EMIT dragFinished(index);
  } else if (tileAt(event->position()) == index)
    Q_EMIT tapped(index);
}

void SchemaCanvas::changeEvent(QEvent* event) {
  // A new style sheet comes with a new text scale: the labels and icons are made again. A new
  // language gives the kind labels of unlabelled components anew.
  if (event->type() == QEvent::StyleChange) {
    // The frames are kept: neither text nor a scaled size goes into them.
    forgetTexts();
    m_icons.clear();
    update();
  } else if (event->type() == QEvent::LanguageChange) {
    forgetTexts();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace velmora
