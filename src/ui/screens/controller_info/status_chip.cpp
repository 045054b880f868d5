/*
 * Draws a dot with text beside it and reports a size to match. Setting the text asks the layout
 * for new space, while setting the state only repaints, because the size hint depends on text and
 * font alone.
 */
#include "ui/screens/controller_info/status_chip.h"

#include "ui/theme/theme.h"

#include <QEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr double kDot = 10;
constexpr double kGap = 6;
constexpr double kTextSize = 13;

}  // namespace

StatusChip::StatusChip(QWidget* parent) : QWidget(parent), m_colour(theme::kTextDim) {}

void StatusChip::setText(const QString& text) {
  m_text = text;
  updateGeometry();
  update();
}

void StatusChip::setState(bool set, const QColor& colour) {
  m_set = set;
  m_colour = colour;
  update();
}

QSize StatusChip::sizeHint() const {
  const QFontMetrics metrics(theme::font(kTextSize));
  return {theme::px(kDot + kGap) + metrics.horizontalAdvance(m_text) + 2,
          std::max(metrics.height(), theme::px(kDot)) + 4};
}

void StatusChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double dot = theme::px(kDot);
  // The pen straddles the outline, so the circle is inset by one on each side to keep the stroke
  // within the dot: with a dot of 10 it spans 1 to 9, and the 1.5 wide pen reaches from 0.25 to
  // 9.75.
  const QRectF circle(1, (height() - dot) / 2.0, dot - 2, dot - 2);
  p.setPen(QPen(m_colour, 1.5));
  p.setBrush(m_set ? QBrush(m_colour) : Qt::NoBrush);
  p.drawEllipse(circle);
  p.setFont(theme::font(kTextSize));
  p.setPen(m_colour);
  p.drawText(QRectF(dot + theme::px(kGap), 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

void StatusChip::changeEvent(QEvent* event) {
  // The text scale changes the font size.
  if (event->type() == QEvent::StyleChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace velmora
