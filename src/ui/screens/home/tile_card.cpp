/*
 * Paints one clickable card and turns mouse and key input into its clicked signal. Setters and
 * hover events store state and ask for a repaint, and paintEvent() draws from that state alone.
 * The alert has two parts: the flag that was set, and a level from 0 to 1 that follows it by
 * animation and drives the glow, colours, border and font weight.
 */
#include "ui/screens/home/tile_card.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace velmora {

TileCard::TileCard(const QString& iconName, QWidget* parent) : QWidget(parent), m_icon(iconName) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  m_fade.setDuration(200);
  connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_alertLevel = v.toDouble();
    update();
  });
}

void TileCard::setCaption(const QString& caption) {
  m_caption = caption;
  setAccessibleName(caption);
  update();
}

void TileCard::setAlert(bool alert) {
  if (alert == m_alert) return;
  m_alert = alert;
  m_fade.stop();
  // Starting from the current level lets a change in mid-fade turn back without a jump: cleared at
  // 0.4, the tile fades from 0.4 to 0.
  m_fade.setStartValue(m_alertLevel);
  m_fade.setEndValue(alert ? 1.0 : 0.0);
  if (isVisible())
    m_fade.start();
  else
    m_alertLevel = alert ? 1.0 : 0.0;
}

QSize TileCard::sizeHint() const {
  return {theme::px(190), theme::px(130)};
}

QSize TileCard::minimumSizeHint() const {
  return {theme::px(140), theme::px(110)};
}

void TileCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double t = m_alertLevel;
  const int margin = theme::px(6);
  const QRectF card = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
  const double radius = theme::px(14);

  if (t > 0) {  // red glow around the card
    // Draws from the widget's edge inwards, each ring more opaque than the last. With a margin of
    // 6 and t = 1 the alpha rises from about 0.017 to 0.10, and as the fills overlap, the glow is
    // strongest next to the card.
    for (int i = margin; i > 0; --i) {
      QColor glow = theme::kAlertRed;
      glow.setAlphaF(0.10 * t * (margin - i + 1) / margin);
      QPainterPath halo;
      halo.addRoundedRect(card.adjusted(-i, -i, i, i), radius + i, radius + i);
      p.fillPath(halo, glow);
    }
  }
  QColor background = theme::mix(theme::kSurface, theme::kAlert, t);
  if (m_hover) background = background.lighter(118);
  QPainterPath path;
  path.addRoundedRect(card, radius, radius);
  p.fillPath(path, background);
  if (t > 0) {
    QColor border = theme::kAlertRed;
    border.setAlphaF(t);
    p.setPen(QPen(border, 2));
    p.drawPath(path);
  } else if (hasFocus()) {
    p.setPen(QPen(theme::kPrimary, 1.5));
    p.drawPath(path);
  }

  const int iconSize = theme::px(48);
  const int gap = theme::px(10);
  const int padding = theme::px(12);
  const QRect textRect = card.toRect().adjusted(padding, 0, -padding, 0);
  // What is left for the caption: a card 118 high with icon 48, gap 10 and padding 12 leaves 36.
  const int textHeight = int(card.height()) - iconSize - gap - 2 * padding;
  // A long caption is set smaller rather than run into the card's edge: every word within the
  // width, all lines within the height.
  const QStringList words = m_caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QFont captionFont;
  QRect bounding;
  // Takes the first size that fits; if none does, the last one tried, 11, stays. Words are
  // measured singly because wrapping breaks between words and would let a long one overrun the
  // width.
  for (int size = 16; size >= 11; --size) {
    captionFont = theme::font(size, t > 0.5 ? QFont::Bold : QFont::Medium);
    const QFontMetrics fm(captionFont);
    bounding =
        fm.boundingRect(QRect(0, 0, textRect.width(), 1000), Qt::AlignHCenter | Qt::TextWordWrap, m_caption);
    const bool wordsFit = std::all_of(words.cbegin(), words.cend(), [&](const QString& word) {
      return fm.horizontalAdvance(word) <= textRect.width();
    });
    if (wordsFit && bounding.height() <= textHeight) break;
  }
  const int blockHeight = iconSize + gap + bounding.height();
  const int top = int(card.top() + (card.height() - blockHeight) / 2);
  const QColor iconColour = theme::mix(theme::kCyan, theme::kText, t);
  p.drawPixmap(int(card.center().x()) - iconSize / 2, top,
               Icons::pixmap(m_icon, iconColour, iconSize, devicePixelRatioF()));
  p.setFont(captionFont);
  p.setPen(theme::kText);
  p.drawText(QRect(textRect.left(), top + iconSize + gap, textRect.width(), bounding.height()),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_caption);
}

// A tile opens like a button: the left button pressed on it and released on it. A right click, or
// a press dragged off the tile before its release, leaves it closed.
void TileCard::mousePressEvent(QMouseEvent* event) {
  // Pressing another button while the left one is held also clears the flag, so that click opens
  // nothing.
  m_pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void TileCard::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that got the press, even with the pointer elsewhere, hence
  // the test of the position.
  const bool opens =
      m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressed = false;
  if (opens) Q_EMIT clicked();
}

void TileCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
    Q_EMIT clicked();
  else
    QWidget::keyPressEvent(event);
}

void TileCard::enterEvent(QEnterEvent*) {
  m_hover = true;
  update();
}

void TileCard::leaveEvent(QEvent*) {
  m_hover = false;
  update();
}

void TileCard::changeEvent(QEvent* event) {
  // The size hints call theme::px each time; this makes the layout ask for them again.
  if (event->type() == QEvent::StyleChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace velmora
