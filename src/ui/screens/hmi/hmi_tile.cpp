/*
 * Shows one element as a tile and turns pointer input into signals that carry the element's index;
 * it writes no values itself. setElement brings in the data, applies the hmi rules and stores the
 * results that paintEvent and the pointer handlers use. A press begins in mousePressEvent and ends
 * through endPress, the long-press timer or a drag, and m_pressed is cleared in each case so that
 * the rest of the gesture is ignored. With the editor's handle shown, tiles under the same parent
 * can be dropped on each other, which leads to moveRequested.
 */
#include "ui/screens/hmi/hmi_tile.h"

#include "core/hmi/hmi_symbols.h"
#include "ui/screens/hmi/hmi_slider_row.h"
#include "ui/symbols/hmi_symbol_view.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dotted_placeholder.h"
#include "ui/widgets/read_failure.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace velmora {

namespace {

const QColor kEditAmber = theme::kAmberAccent;
constexpr double kRadius = 12;
constexpr int kPadLeft = 8;
constexpr int kPadTop = 8;
constexpr int kPadRight = 8;
constexpr int kPadBottom = 6;
constexpr int kCornerIcon = 16;

// The lock and the drag handle, made once per size: tiles repaint with every animation frame.
QPixmap cornerIcon(const QString& name, int size, double dpr) {
  // The pixel ratio is part of the key, so a tile on a display with another scale gets its own
  // sharp pixmap. The colour is not, because it is the same for both icons.
  const QString key = QStringLiteral("hmi_tile_%1_%2_%3").arg(name).arg(size).arg(dpr);
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    pixmap = Icons::pixmap(name, theme::kTextFaint, size, dpr);
    QPixmapCache::insert(key, pixmap);
  }
  return pixmap;
}

// placeChildren and paintEvent both measure with these two fonts; the room left for the texts fits
// only while they agree.
QFont labelFont() {
  return theme::font(13, QFont::DemiBold);
}

QFont subtitleFont() {
  return theme::font(10);
}

}  // namespace

HmiTile::HmiTile(QWidget* parent)
    : QWidget(parent),
      m_symbol(new HmiSymbolView(this)),
      m_slider(new HmiSliderRow(this)),
      m_remove(new QToolButton(this)),
      m_placeholder(new DottedPlaceholder(this)),
      m_longPress(new QTimer(this)) {
  // The symbol only draws; the tile takes its pointer events.
  m_symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_slider->hide();
  m_placeholder->hide();
  m_remove->setObjectName(QStringLiteral("removeElementButton"));
  m_remove->setIcon(Icons::icon(QStringLiteral("close"), theme::kTextDim));
  m_remove->setAutoRaise(true);
  m_remove->setToolTip(tr("Remove"));
  theme::setStyleProperty(m_remove, "small", QStringLiteral("true"));
  m_remove->hide();
  // The handlers read m_index when they fire, so a tile that was given another element reports its
  // current index.
  connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(m_index); });
  connect(m_slider, &HmiSliderRow::dragged, this,
          [this](double value) { Q_EMIT sliderDragged(m_index, value); });
  connect(m_slider, &HmiSliderRow::released, this,
          [this](double value) { Q_EMIT sliderReleased(m_index, value); });

  m_longPress->setSingleShot(true);
  m_longPress->setInterval(kLongPressMs);
  connect(m_longPress, &QTimer::timeout, this, [this] {
    // The long press wins over the tap: a held push button comes up first.
    if (m_momentaryDown) Q_EMIT momentaryPressed(m_index, false);
    m_momentaryDown = false;
    // The release that follows then finds no press and does not count as a tap as well.
    m_pressed = false;
    Q_EMIT longPressed(m_index);
  });
  m_dropFade.setDuration(120);
  connect(&m_dropFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_dropLevel = value.toDouble();
    update();
  });
}

// Takes over the element and everything derived from it. It compares with the stored state first,
// so a call that changes nothing visible causes neither a new layout nor a repaint of the tile
// itself.
void HmiTile::setElement(int index, const HmiWidget& element, const hmi::TagValues& values,
                         const hmi::TagFailures& failures, const hmi::Access& access) {
  const std::optional<double> value = hmi::tileValue(element, values, access.editMode);
  m_symbol->setState(element, value, hmi::tileLamps(element, values, access.editMode), !access.editMode);

  const bool editor = access.editMode && access.programmer;
  const QColor colour = QColor::fromRgba(HmiSymbols::colorOf(element));
  const QString label = hmi::displayLabel(element);
  const std::optional<hmi::TileFailure> failure = hmi::tileFailure(element, failures, access.editMode);
  const QString subtitle = failure ? read_failure::text() : hmi::tileSubtitle(element, value);
  const bool lock = hmi::showsLock(element, access);
  const bool isSlider = element.kind == HmiWidgetKind::slider;
  // Must be worked out before the members below are overwritten. For a failure only its presence
  // counts here, since tag and reason appear in the tooltip alone, which is compared in full next.
  const bool changed = colour != m_colour || label != m_label || subtitle != m_subtitle || lock != m_lock ||
                       editor != m_handle || access.editMode != m_access.editMode ||
                       failure.has_value() != m_failure.has_value();
  if (failure != m_failure)
    setToolTip(failure ? read_failure::tip(failure->tag, failure->reason) : QString());
  m_failure = failure;
  // isHidden tells whether the child itself was hidden, whereas isVisible would also be false
  // while the tile's window is not shown.
  const bool relayout = isSlider != !m_slider->isHidden() || editor != !m_remove->isHidden();
  m_index = index;
  m_element = element;
  m_access = access;
  m_colour = colour;
  m_label = label;
  m_subtitle = subtitle;
  m_lock = lock;
  m_handle = editor;
  setAcceptDrops(editor);

  if (isSlider) {
    m_slider->setColour(colour);
    // The range goes in before the value, because setValue clamps to it: going from 0..10 to
    // 0..100, a value of 50 set first would end up as 10.
    m_slider->setRange(hmi::sliderRange(element));
    m_slider->setValue(hmi::sliderPosition(element, value));
    m_slider->setEnabled(hmi::mayWrite(element, access));
  }
  if (relayout) {
    m_slider->setVisible(isSlider);
    m_remove->setVisible(editor);
    placeChildren();
  }
  if (changed) update();
}

void HmiTile::resizeEvent(QResizeEvent*) {
  placeChildren();
}

// Gives the symbol whatever height is left. With texts 30 high, a tile of 180 leaves 180 - 8 - 6 -
// 30 - 2 = 134, or 108 when a slider takes its 26. The 2 stays free above the label, and the lower
// bound of 0 keeps tiny tiles from getting negative sizes.
void HmiTile::placeChildren() {
  const int textHeight = QFontMetrics(labelFont()).height() + QFontMetrics(subtitleFont()).height();
  const int sliderHeight = m_slider->isHidden() ? 0 : HmiSliderRow::kHeight;
  const int innerWidth = std::max(0, width() - kPadLeft - kPadRight);
  const int symbolHeight = std::max(0, height() - kPadTop - kPadBottom - textHeight - sliderHeight - 2);
  m_symbol->setGeometry(kPadLeft, kPadTop, innerWidth, symbolHeight);
  m_slider->setGeometry(kPadLeft, kPadTop + symbolHeight, innerWidth, sliderHeight);
  const QSize button = m_remove->sizeHint();
  m_remove->setGeometry(width() - button.width() - 2, 2, button.width(), button.height());
  m_placeholder->setGeometry(rect());
}

void HmiTile::paintEvent(QPaintEvent* event) {
  if (!m_placeholder->isHidden()) return;  // the tile is being dragged: its place shows the placeholder
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Edit mode outranks a read failure, which outranks the element's own colour.
  const QColor base = theme::withAlpha(m_access.editMode ? kEditAmber
                                       : m_failure       ? read_failure::colour()
                                                         : m_colour,
                                       0.5);
  // Grows from 1 to 2 as a drop hover fades in. The box is inset by half of it, as a pen draws to
  // both sides of its path and the outer half would be cut off.
  const double borderWidth = 1 + m_dropLevel;
  const QRectF box =
      QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
  QPainterPath path;
  path.addRoundedRect(box, kRadius, kRadius);
  p.fillPath(path, theme::kHover);
  p.setPen(QPen(theme::mix(base, kEditAmber, m_dropLevel), borderWidth));
  p.drawPath(path);

  const int innerWidth = width() - kPadLeft - kPadRight;
  const QFontMetrics labelMetrics(labelFont());
  const QFontMetrics subtitleMetrics(subtitleFont());
  const int subtitleTop = height() - kPadBottom - subtitleMetrics.height();
  const int labelTop = subtitleTop - labelMetrics.height();
  const int icon = theme::px(kCornerIcon);
  const double dpr = devicePixelRatioF();
  // Drawn before the early return, since the lock overlaps the symbol's area and an animation
  // frame repaints it.
  if (m_lock) p.drawPixmap(6, 6, cornerIcon(QStringLiteral("lock"), icon, dpr));
  // An animation frame repaints the symbol's area only: the texts below it stay as they are.
  if (event->rect().bottom() < labelTop) return;
  p.setFont(labelFont());
  p.setPen(theme::kText);
  p.drawText(QRect(kPadLeft, labelTop, innerWidth, labelMetrics.height()), Qt::AlignCenter,
             labelMetrics.elidedText(m_label, Qt::ElideRight, innerWidth));
  p.setFont(subtitleFont());
  p.setPen(m_failure ? read_failure::colour() : theme::kTextHint);
  p.drawText(QRect(kPadLeft, subtitleTop, innerWidth, subtitleMetrics.height()), Qt::AlignCenter,
             subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, innerWidth));

  if (m_handle)
    p.drawPixmap(width() - icon - 6, height() - icon - 4,
                 cornerIcon(QStringLiteral("drag_indicator"), icon, dpr));
}

// A push button goes down on the press itself, not on the release. The matching false comes from
// endPress or from the long-press timer, which may be running at the same time.
void HmiTile::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_pressed = true;
  m_pressPos = event->position().toPoint();
  if (hmi::longPressEntersEditMode(m_access)) m_longPress->start();
  if (hmi::tapAction(m_element, m_access) == hmi::TapAction::momentary) {
    m_momentaryDown = true;
    Q_EMIT momentaryPressed(m_index, true);
  }
}

void HmiTile::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return QWidget::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  // manhattanLength adds both axes, so 6 to the right and 4 down count as 10.
  const bool moved = (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
  if (m_handle && moved) {
    // Cleared before the drag starts, because the drag takes over the pointer and its end must not
    // be read as a tap.
    m_pressed = false;
    startDrag();
    return;
  }
  // Leaving the tile cancels the press for good: coming back with the button held does not revive
  // it.
  if (!rect().contains(pos)) {
    endPress(true);
    return;
  }
  // Movement within the tile rules out a long press, but the release still counts as a tap.
  if (moved) m_longPress->stop();
}

void HmiTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pressed || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  endPress(!rect().contains(event->position().toPoint()));
}

void HmiTile::endPress(bool cancelled) {
  m_longPress->stop();
  m_pressed = false;
  // Goes by what was sent on the press and does not ask tapAction again, whose answer may have
  // changed since. A cancelled press also has to bring the button up, hence the place before the
  // test of cancelled.
  if (m_momentaryDown) {
    m_momentaryDown = false;
    Q_EMIT momentaryPressed(m_index, false);
    return;
  }
  if (cancelled) return;
  switch (hmi::tapAction(m_element, m_access)) {
    case hmi::TapAction::toggle:
      Q_EMIT toggleRequested(m_index);
      break;
    case hmi::TapAction::openEditor:
      Q_EMIT editRequested(m_index);
      break;
    // A tap without an action still tells the user why: the lock is reported first, a read failure
    // only when there is no lock.
    default:
      if (hmi::showsLock(m_element, m_access))
        Q_EMIT lockedTapped(m_index);
      else if (m_failure)
        Q_EMIT readFailureTapped(m_index);
      break;
  }
}

void HmiTile::startDrag() {
  // Taken before the children are hidden, so the dragged image shows the complete tile.
  const QPixmap image = grab();
  QPixmap faded(image.size());
  // The image is measured in device pixels: at a ratio of 2 a tile 180 wide gives 360, and without
  // the same ratio the copy would appear twice as large.
  faded.setDevicePixelRatio(image.devicePixelRatio());
  faded.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is handed to the drag.
    QPainter painter(&faded);
    painter.setOpacity(0.85);
    painter.drawPixmap(0, 0, image);
  }
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kMimeType), QByteArray::number(m_index));
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  drag->setPixmap(faded);
  // Keeps the spot where the tile was grabbed under the pointer.
  drag->setHotSpot(m_pressPos);

  for (QWidget* child : {static_cast<QWidget*>(m_symbol), static_cast<QWidget*>(m_remove)}) child->hide();
  const bool sliderShown = !m_slider->isHidden();
  m_slider->hide();
  m_placeholder->show();
  m_placeholder->raise();
  // exec runs its own event loop until the drop, and the tile may be deleted during it. Members
  // may be touched afterwards only if the guard still holds.
  QPointer<HmiTile> self(this);
  drag->exec(Qt::MoveAction);
  if (!self) return;
  m_placeholder->hide();
  m_symbol->show();
  // Goes by m_handle as it is now, since setElement may have run during the drag.
  m_remove->setVisible(m_handle);
  m_slider->setVisible(sliderShown && m_element.kind == HmiWidgetKind::slider);
  update();
}

// Returns the index startDrag wrote as text, or -1 for a drop this tile has to refuse: no editor
// handle, no data of this type, a source under another parent, or data that is not a number.
int HmiTile::draggedFrom(const QDropEvent* event) const {
  const QByteArray data = event->mimeData()->data(QString::fromLatin1(kMimeType));
  if (!m_handle || data.isEmpty()) return -1;
  // Only tiles of this grid are moved here.
  const auto* source = qobject_cast<const HmiTile*>(event->source());
  if (event->source() && (!source || source->parentWidget() != parentWidget())) return -1;
  bool ok = false;
  const int from = data.toInt(&ok);
  return ok ? from : -1;
}

// Starts from the present level, so a pointer that leaves at 0.4 fades from 0.4 to 0 without a
// jump. A fade already running to the same target is left alone.
void HmiTile::setDropHover(bool hover) {
  const double target = hover ? 1.0 : 0.0;
  if (m_dropFade.endValue().toDouble() == target && m_dropFade.state() == QAbstractAnimation::Running) return;
  m_dropFade.stop();
  m_dropFade.setStartValue(m_dropLevel);
  m_dropFade.setEndValue(target);
  m_dropFade.start();
}

void HmiTile::dragEnterEvent(QDragEnterEvent* event) {
  const int from = draggedFrom(event);
  if (from < 0) return event->ignore();
  event->acceptProposedAction();
  // A tile accepts itself as a target but shows no highlight, as dropping it there moves nothing.
  if (from != m_index) setDropHover(true);
}

void HmiTile::dragLeaveEvent(QDragLeaveEvent*) {
  setDropHover(false);
}

void HmiTile::dropEvent(QDropEvent* event) {
  const int from = draggedFrom(event);
  // Qt sends no leave event after a drop, so the highlight is taken back here, for refused drops
  // too.
  setDropHover(false);
  if (from < 0) return event->ignore();
  event->acceptProposedAction();
  if (from != m_index) Q_EMIT moveRequested(from, m_index);
}

}  // namespace velmora
