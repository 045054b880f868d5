/*
 * Draws a checkable button as a track with a knob and a caption beside it. QAbstractButton
 * supplies the state, the click handling and the signals; the code here adds size, hit area and
 * painting. paintTrack() and trackSize() need no instance, so paintEvent() and a table cell can
 * draw the same switch.
 */
#include "ui/widgets/toggle_switch.h"

#include "ui/theme/theme.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace velmora {

namespace {

constexpr double kTrackWidth = 40;
constexpr double kTrackHeight = 22;
constexpr double kGap = 12;
constexpr double kTextSize = 14;

}  // namespace

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const {
  const QFontMetrics metrics(theme::font(kTextSize));
  return {theme::px(kTrackWidth + kGap) + metrics.horizontalAdvance(text()) + 2,
          std::max(theme::px(kTrackHeight) + 4, metrics.height())};
}

bool ToggleSwitch::hitButton(const QPoint& pos) const {
  // The caption belongs to the target too, not the track alone.
  return rect().contains(pos);
}

void ToggleSwitch::paintTrack(QPainter& p, const QRectF& track, bool on, bool enabled) {
  // The painter belongs to the caller, so its opacity, pen and brush are put back at the end.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double radius = track.height() / 2;
  p.setPen(on ? Qt::NoPen : QPen(theme::kOutline.lighter(150), 1.5));
  p.setBrush(on ? theme::kPrimary : theme::kSurfaceHigh);
  if (!enabled) p.setOpacity(0.4);
  p.drawRoundedRect(track, radius, radius);
  // The knob keeps 3 pixels from the edge. In a track of 40 by 22 it measures 16 and starts 3 from
  // the left when off, 21 when on.
  const double knob = track.height() - 6;
  const double x = on ? track.right() - 3 - knob : track.left() + 3;
  p.setPen(Qt::NoPen);
  p.setBrush(on ? theme::kOnPrimary : theme::kTextDim);
  p.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
  p.restore();
}

QSizeF ToggleSwitch::trackSize() {
  return {double(theme::px(kTrackWidth)), double(theme::px(kTrackHeight))};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The track starts at x = 1 so that the focus ring, 1 pixel outside it, starts at 0.
  const QRectF track(QPointF(1, (height() - trackSize().height()) / 2.0), trackSize());
  const double radius = track.height() / 2;
  paintTrack(p, track, isChecked(), isEnabled());
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(theme::kPrimary, 1));
    p.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
  }
  p.setOpacity(isEnabled() ? 1.0 : 0.5);
  p.setFont(theme::font(kTextSize));
  p.setPen(theme::kText);
  p.drawText(QRectF(track.right() + theme::px(kGap), 0, width() - track.right() - theme::px(kGap), height()),
             Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace velmora
