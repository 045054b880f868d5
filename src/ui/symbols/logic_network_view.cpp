/*
 * Shows one logic network and turns pointer input into callbacks. setNetwork() computes a layout
 * in logical pixels, and fit() then sets the widget's height and the scroll bar from it. Painting
 * applies the scroll offset and the scale to that layout, while hit tests undo both through
 * logicalPoint(), so the two must change together. Mouse and drag events look up cells and zones
 * in the same layout and change nothing in the network themselves.
 */
#include "ui/symbols/logic_network_view.h"

#include "core/logic/logic_blocks.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

const QString kMimeType = QStringLiteral("application/x-velmora-logic-block");
// Painting, cell width and tooltip all count on this padding; a different value in one of them
// would cut text that another takes to fit.
constexpr double kCellPadding = 4;

QColor withAlpha(QColor colour, double opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

QFont networkFont(double pixelSize, QFont::Weight weight = QFont::Normal) {
  QFont font(QStringLiteral("Roboto"));
  // The pixel size is cut to a whole number, as QFont takes only whole pixels here.
  font.setPixelSize(int(pixelSize));
  font.setWeight(weight);
  return font;
}

void paintGate(QPainter& p, const logic::NetworkLayout::Gate& gate) {
  p.setPen(QPen(theme::kBlueGrey, 1));
  p.setBrush(withAlpha(theme::kBlueGrey, 0.25));
  p.drawRoundedRect(gate.box, 3, 3);
  p.setPen(theme::kText);
  p.setFont(networkFont(13, QFont::Bold));
  p.drawText(gate.box, Qt::AlignCenter, gate.text);
  // The helpers leave the painter without a pen, as they found it, because paintEvent() draws its
  // plain areas without outlines.
  p.setPen(Qt::NoPen);
}

void paintPlaceholder(QPainter& p, const QRectF& box) {
  const QColor colour = withAlpha(theme::kText, 0.24);
  p.setPen(QPen(colour, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, 4, 4);
  QFont icon(Icons::family());
  icon.setPixelSize(16);
  p.setFont(icon);
  p.drawText(box, Qt::AlignCenter, QStringLiteral("add"));
  p.setPen(Qt::NoPen);
}

// The tag font of the painted cell is also the one cellWidthFor() and toolTipAt() measure with, so
// their results match what is seen.
QFont cellTagFont() {
  return networkFont(11, QFont::DemiBold);
}

QFont cellParamFont() {
  return networkFont(9);
}

// The room for a tag or parameter in a cell of this width.
double cellTextRoom(double cellWidth) {
  return cellWidth - 2 * kCellPadding;
}

void paintBlock(QPainter& p, const QRectF& box, const LogicBlock& block) {
  const QColor colour = logicBlockColour(block.type);
  p.setPen(QPen(withAlpha(colour, 0.6), 1));
  p.setBrush(withAlpha(colour, 0.08));
  p.drawRoundedRect(box, 4, 4);

  const QFont tagFont = cellTagFont();
  const QFont symbolFont = logicCodeFont(14);
  const QFont paramFont = cellParamFont();
  const QFontMetricsF tagMetrics(tagFont), symbolMetrics(symbolFont), paramMetrics(paramFont);
  const QStringList lines = LogicNetworkView::cellLines(block);
  const bool hasParam = lines.size() > 2;
  // The lines are stacked as one group with a gap of 2 below the tag; half its height above the
  // box's centre is where the first line starts. A missing parameter adds no height, so the other
  // two lines stay centred.
  const double height =
      tagMetrics.height() + 2 + symbolMetrics.height() + (hasParam ? paramMetrics.height() : 0);
  const double width = cellTextRoom(box.width());
  QRectF line(box.left() + kCellPadding, box.center().y() - height / 2, width, tagMetrics.height());

  p.setFont(tagFont);
  // The dimming follows the block's own tag and not the displayed text, which is never empty.
  p.setPen(block.tag.isEmpty() ? withAlpha(theme::kText, 0.38) : theme::kText);
  p.drawText(line, Qt::AlignCenter, tagMetrics.elidedText(lines[0], Qt::ElideRight, width));
  line.translate(0, tagMetrics.height() + 2);
  line.setHeight(symbolMetrics.height());
  p.setFont(symbolFont);
  p.setPen(colour);
  // Unlike the tag and the parameter, the symbol is not shortened to the cell's room.
  p.drawText(line, Qt::AlignCenter, lines[1]);
  if (hasParam) {
    line.translate(0, symbolMetrics.height());
    line.setHeight(paramMetrics.height());
    p.setFont(paramFont);
    p.setPen(withAlpha(theme::kText, 0.54));
    p.drawText(line, Qt::AlignCenter, paramMetrics.elidedText(lines[2], Qt::ElideRight, width));
  }
  p.setPen(Qt::NoPen);
}

}  // namespace

// paintBlock() relies on this order: it reads the first two entries without a check, and the third
// only when there are more than two.
QStringList LogicNetworkView::cellLines(const LogicBlock& block) {
  QStringList lines = {block.tag.isEmpty() ? QStringLiteral("???") : block.tag,
                       logic::blockSymbol(block.type)};
  if (!block.param.isEmpty()) lines.append(block.param);
  return lines;
}

QColor logicBlockColour(LogicBlockType type) {
  return logic::isOutputType(type) ? theme::kGreenAccent : theme::kCyanAccent;
}

QFont logicCodeFont(double pixelSize, QFont::Weight weight) {
  return theme::monoPixelFont(int(pixelSize), weight);
}

QMimeData* logicBlockMime(LogicBlockType type) {
  // The object has no parent, so the caller takes ownership, usually by handing it to a QDrag.
  auto* mime = new QMimeData;
  mime->setData(kMimeType, enumName(type).toLatin1());
  return mime;
}

std::optional<LogicBlockType> logicBlockFromMime(const QMimeData* mime) {
  // Drags without the block format, such as text from elsewhere, end here and count as no block.
  if (!mime || !mime->hasFormat(kMimeType)) return std::nullopt;
  return enumFromName<LogicBlockType>(QString::fromLatin1(mime->data(kMimeType)));
}

LogicNetworkView::LogicNetworkView(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves arrive only while a button is held, and the cursor could not change
  // over a cell.
  setMouseTracking(true);
  // The height is not for the layout to choose; fit() fixes it to the drawing plus the scroll bar.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LogicNetworkView::setNetwork(const LogicNetwork& network, bool ladder, BlockTap onBlockTap,
                                  BlockDrop onDropBlock, double cellWidth) {
  m_network = network;
  m_cellWidth = cellWidth;
  m_layout = logic::layoutNetwork(network, ladder, cellWidth);
  m_onTap = std::move(onBlockTap);
  m_onDrop = std::move(onDropBlock);
  // The hovered zone and the pressed cell belong to the old layout. A press begun on the old
  // contents must not count as a tap on the new ones.
  m_hover.reset();
  m_pressed.reset();
  // The scale has to be read before fit(), which measures the drawing with it.
  m_scale = theme::scale();
  setAcceptDrops(bool(m_onDrop));
  // Without a tap callback mouseMoveEvent() no longer touches the cursor, so a hand left from
  // before would stay.
  if (!m_onTap) unsetCursor();
  fit();
  updateGeometry();
  update();
}

double LogicNetworkView::cellWidthFor(const QList<LogicNetwork>& networks) {
  const QFontMetricsF tagMetrics(cellTagFont()), paramMetrics(cellParamFont());
  double widest = 0;
  for (const LogicNetwork& network : networks) {
    const auto measure = [&](const LogicBlock& block) {
      widest = std::max(
          {widest, tagMetrics.horizontalAdvance(block.tag), paramMetrics.horizontalAdvance(block.param)});
    };
    for (const LogicBranch& branch : network.branches)
      for (const LogicBlock& block : branch.blocks) measure(block);
    measure(network.output);
  }
  // The padding is added on both sides and the sum rounded up: a widest text of 120.3 needs 128.3
  // and gives 129. No networks, or only empty texts, give 8, which the clamp raises to the default
  // width.
  const double needed = std::ceil(widest + 2 * kCellPadding);
  return std::clamp(needed, logic::kCellWidth, kMaxCellWidth);
}

QString LogicNetworkView::toolTipAt(const QPoint& position) const {
  const auto cell = cellAt(position);
  if (!cell || cell->placeholder) return {};
  const auto block = logic::blockAt(m_network, cell->branch, cell->block);
  if (!block) return {};
  const double room = cellTextRoom(cell->box.width());
  // The room is the same as in paintBlock(), so a tip appears just when one of the two texts is
  // shortened there.
  const bool tagCut = QFontMetricsF(cellTagFont()).horizontalAdvance(block->tag) > room;
  const bool paramCut = QFontMetricsF(cellParamFont()).horizontalAdvance(block->param) > room;
  if (!tagCut && !paramCut) return {};
  return block->param.isEmpty() ? block->tag : block->tag + QLatin1Char('\n') + block->param;
}

bool LogicNetworkView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      // Ignored, the event can go on to the parent widget, which may have a tooltip of its own.
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

QScrollBar* LogicNetworkView::scrollBar() const {
  // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while the
  // whole view is not yet shown, and the scroll offset would then be left out.
  return m_bar && !m_bar->isHidden() ? m_bar : nullptr;
}

int LogicNetworkView::drawingWidth() const {
  // Rounded up so that a fraction of a pixel at the right edge is not cut: 375.6 becomes 376.
  return int(std::ceil(m_layout.size.width() * m_scale));
}

int LogicNetworkView::drawingHeight() const {
  return int(std::ceil(m_layout.size.height() * m_scale));
}

QSize LogicNetworkView::sizeHint() const {
  return {drawingWidth(), height()};
}

QSize LogicNetworkView::minimumSizeHint() const {
  // A minimum width of 0 lets the layout make the view narrower than its drawing, which is when
  // the scroll bar comes in.
  return {0, height()};
}

void LogicNetworkView::resizeEvent(QResizeEvent*) {
  fit();
}

// Setting the fixed height can cause another resize and so another call. That ends at once,
// because the result depends on the width alone and the width stays the same.
void LogicNetworkView::fit() {
  const bool scrolls = drawingWidth() > width();
  // The bar is made the first time it is needed and from then on only hidden and shown.
  if (scrolls && !m_bar) {
    m_bar = new QScrollBar(Qt::Horizontal, this);
    connect(m_bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  }
  int barHeight = 0;
  if (m_bar) {
    m_bar->setVisible(scrolls);
    barHeight = scrolls ? m_bar->sizeHint().height() : 0;
    // The range is the part that does not fit: a drawing of 500 in a width of 300 scrolls from 0
    // to 200. Setting it also pulls the current value back into range after the view has grown.
    m_bar->setRange(0, scrolls ? drawingWidth() - width() : 0);
    m_bar->setPageStep(width());
    m_bar->setGeometry(0, drawingHeight(), width(), barHeight);
  }
  setFixedHeight(drawingHeight() + barHeight);
}

QPointF LogicNetworkView::logicalPoint(const QPointF& position) const {
  const int offset = scrollBar() ? m_bar->value() : 0;
  // The offset is in widget pixels, so it is added before dividing by the scale. At offset 100 and
  // scale 1.5, x = 50 gives (50 + 100) / 1.5 = 100; widgetPoint() takes the same steps backwards.
  return (position + QPointF(offset, 0)) / m_scale;
}

QPoint LogicNetworkView::widgetPoint(const QPointF& logical) const {
  const int offset = scrollBar() ? m_bar->value() : 0;
  return (logical * m_scale - QPointF(offset, 0)).toPoint();
}

void LogicNetworkView::wheelEvent(QWheelEvent* event) {
  // Sideways wheels (or Shift with the wheel) scroll the drawing; the rest scrolls the page.
  const QPoint delta = event->angleDelta();
  const int sideways = delta.x() != 0 ? delta.x() : (event->modifiers() & Qt::ShiftModifier ? delta.y() : 0);
  // An ignored wheel event goes on to the parent, which can then scroll the page.
  if (!scrollBar() || sideways == 0) return event->ignore();
  // One notch of a common wheel is 120 units, so it moves the drawing by 60 pixels.
  m_bar->setValue(m_bar->value() - sideways / 2);
  event->accept();
}

void LogicNetworkView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Set before the transformations, the clip is in widget pixels and keeps the drawing out of the
  // scroll bar's strip.
  p.setClipRect(0, 0, width(), drawingHeight());
  // The translation comes before the scale because the bar counts widget pixels and not logical
  // ones.
  if (scrollBar()) p.translate(-m_bar->value(), 0);
  p.scale(m_scale, m_scale);
  p.setPen(Qt::NoPen);
  for (const auto& zone : m_layout.zones) {
    // Without a hovered zone m_hover is empty and equals no zone, so nothing is shaded. The shade
    // is painted first and lies under wires and cells.
    if (zone.zone != m_hover) continue;
    p.setBrush(withAlpha(theme::kAmberAccent, 0.15));
    p.drawRoundedRect(zone.rect, 6, 6);
  }
  p.setBrush(theme::kBlueGrey);
  for (const QRectF& wire : m_layout.wires) p.drawRect(wire);
  for (const QRectF& rail : m_layout.rails) p.drawRect(rail);
  for (const auto& gate : m_layout.gates) paintGate(p, gate);
  for (const auto& cell : m_layout.cells) {
    if (cell.placeholder)
      paintPlaceholder(p, cell.box);
    else if (const auto block = logic::blockAt(m_network, cell.branch, cell.block))
      paintBlock(p, cell.box, *block);
  }
}

std::optional<logic::NetworkLayout::Cell> LogicNetworkView::cellAt(const QPointF& position) const {
  // Points from here down belong to the scroll bar and never to a cell.
  if (position.y() >= drawingHeight()) return std::nullopt;
  return m_layout.cellAt(logicalPoint(position));
}

void LogicNetworkView::mousePressEvent(QMouseEvent* event) {
  // Any other button, or a view without a tap callback, clears the remembered cell, so the release
  // that follows does nothing.
  m_pressed = m_onTap && event->button() == Qt::LeftButton ? cellAt(event->position()) : std::nullopt;
}

void LogicNetworkView::mouseReleaseEvent(QMouseEvent* event) {
  const auto pressed = std::exchange(m_pressed, std::nullopt);
  const auto released = cellAt(event->position());
  if (!pressed || !released || !m_onTap) return;
  // A copy: the callback may lead to new contents for this view while it runs.
  const BlockTap onTap = m_onTap;
  // A tap counts only when press and release meet the same block: pressing block 1 and letting go
  // over block 2 of the branch reports nothing.
  if (pressed->branch == released->branch && pressed->block == released->block)
    onTap(released->branch, released->block);
}

void LogicNetworkView::mouseMoveEvent(QMouseEvent* event) {
  if (m_onTap) setCursor(cellAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LogicNetworkView::dragEnterEvent(QDragEnterEvent* event) {
  if (!m_onDrop || !logicBlockFromMime(event->mimeData())) return event->ignore();
  event->acceptProposedAction();
  hoverAt(event);
}

void LogicNetworkView::dragMoveEvent(QDragMoveEvent* event) {
  hoverAt(event);
}

void LogicNetworkView::dragLeaveEvent(QDragLeaveEvent*) {
  setHover(std::nullopt);
}

void LogicNetworkView::dropEvent(QDropEvent* event) {
  // The zone is worked out again from the drop's own position and not taken from the last hover.
  const auto zone = acceptingZone(event);
  setHover(std::nullopt);
  if (!zone) return event->ignore();
  event->acceptProposedAction();
  const BlockDrop onDrop = m_onDrop;  // the callback may give this view new contents
  // The type can be read without a check, since acceptingZone() gives a zone only after reading
  // one from the same data.
  onDrop(*zone, *logicBlockFromMime(event->mimeData()));
}

// The zone under a dragged block type that takes it, if any.
std::optional<int> LogicNetworkView::acceptingZone(const QDropEvent* event) const {
  const auto type = logicBlockFromMime(event->mimeData());
  const auto zone = m_layout.zoneAt(logicalPoint(event->position()));
  if (!m_onDrop || !type || !zone || !logic::zoneAccepts(zone->zone, *type)) return std::nullopt;
  return zone->zone;
}

void LogicNetworkView::hoverAt(QDragMoveEvent* event) {
  const auto zone = acceptingZone(event);
  if (zone)
    event->acceptProposedAction();
  else
    event->ignore();
  setHover(zone);
}

void LogicNetworkView::setHover(std::optional<int> zone) {
  // Drag moves come in quick succession; only a change of zone is worth a repaint.
  if (zone == m_hover) return;
  m_hover = zone;
  update();
}

}  // namespace velmora
