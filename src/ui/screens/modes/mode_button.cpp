/*
 * Paints a push button by hand from its colour and its active and enabled states, taking only the
 * width from the base class's size hints.
 */
#include "ui/screens/modes/mode_button.h"

#include "ui/theme/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kHeight = 46;
constexpr double kRadius = 8;
constexpr double kBorder = 2;

}  // namespace

ModeButton::ModeButton(const QString& text, const QColor& colour, QWidget* parent)
    : QPushButton(text, parent), m_colour(colour) {
  setCursor(Qt::PointingHandCursor);
}

void ModeButton::setActive(bool active) {
  if (active == m_active) return;
  m_active = active;
  update();
}

// The active state is tested first, so an active button keeps its full colour even while disabled
// and only its text is dimmed.
QColor ModeButton::fill() const {
  if (m_active) return m_colour;
  return theme::withAlpha(m_colour, isEnabled() ? 0.75 : 0.55);
}

QSize ModeButton::sizeHint() const {
  return {QPushButton::sizeHint().width(), theme::px(kHeight)};
}

QSize ModeButton::minimumSizeHint() const {
  return {QPushButton::minimumSizeHint().width(), theme::px(kHeight)};
}

void ModeButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the box shrinks by half the border: at 100 pixels wide it
  // runs from 1 to 99 and the frame covers 0 to 100 without being cut off.
  const QRectF box = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
  QPainterPath path;
  path.addRoundedRect(box, kRadius, kRadius);
  p.fillPath(path, fill());
  if (m_active) p.strokePath(path, QPen(theme::kText, kBorder));
  p.setPen(isEnabled() ? theme::kText : theme::withAlpha(theme::kText, 0.7));
  p.setFont(theme::font(14, QFont::Bold));
  p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace velmora
