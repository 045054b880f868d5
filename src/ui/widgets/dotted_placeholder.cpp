/*
 * Paints a faint amber rounded box with a dashed border and a centred icon, worked out afresh from
 * the current size on each paint event.
 */
#include "ui/widgets/dotted_placeholder.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

DottedPlaceholder::DottedPlaceholder(QWidget* parent) : QWidget(parent) {}

void DottedPlaceholder::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double radius = theme::px(12);
  QPainterPath box;
  // The 1.5 px pen is centred on the path and reaches 0.75 px outwards, so the 1 px inset keeps
  // the border from being clipped.
  box.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
  QColor fill = theme::kAmber;
  fill.setAlphaF(0.06);
  QColor border = theme::kAmber;
  border.setAlphaF(0.40);
  p.fillPath(box, fill);
  QPen pen(border, 1.5, Qt::DashLine);
  p.setPen(pen);
  p.drawPath(box);
  const int iconSize = theme::px(20);
  p.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2,
               Icons::pixmap(QStringLiteral("open_with"), theme::kTextFaint, iconSize, devicePixelRatioF()));
}

}  // namespace velmora
