/*
 * Keeps one tile's on/off state in its own copy of the symbol and paints everything from its
 * fields. A click runs toggle(), which flips the flag and starts the colour animation. The
 * animation writes each intermediate colour into the background field and asks for a repaint, so
 * paintEvent() draws without knowing whether a fade is running.
 */
#include "ui/screens/simulation/dummy_tile.h"

#include "ui/screens/hvac/hvac_icons.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kIconSize = 48;
constexpr int kFadeMs = 200;

QColor tileColour(bool on) {
  return on ? theme::kDummyOn : theme::kSurface;
}

}  // namespace

DummyTile::DummyTile(const HvacSymbol& dummy, QWidget* parent)
    : QAbstractButton(parent), m_dummy(dummy), m_background(tileColour(dummy.simulatedOn)) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(dummy.label);
  m_fade.setDuration(kFadeMs);
  connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_background = value.value<QColor>();
    update();
  });
  connect(this, &QAbstractButton::clicked, this, &DummyTile::toggle);
}

QString DummyTile::stateText() const {
  // The same in both languages.
  return isOn() ? QStringLiteral("ON") : QStringLiteral("OFF");
}

void DummyTile::toggle() {
  m_dummy.simulatedOn = !m_dummy.simulatedOn;
  m_fade.stop();
  // The fade starts from the colour on screen, not from the full on or off colour, so a second tap
  // halfway through turns back without a jump.
  m_fade.setStartValue(m_background);
  m_fade.setEndValue(tileColour(isOn()));
  m_fade.start();
  update();
}

QSize DummyTile::sizeHint() const {
  return {theme::px(200), theme::px(140)};
}

void DummyTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double radius = theme::px(12);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), radius, radius);
  p.fillPath(path, m_background);

  const int icon = theme::px(kIconSize);
  const int gap = theme::px(6);
  const QFont labelFont = theme::font(14, QFont::Bold);
  const QFont stateFont = theme::font(12);
  const int labelHeight = QFontMetrics(labelFont).height();
  const int stateHeight = QFontMetrics(stateFont).height();
  // Icon, two text lines and two gaps are centred as one block. With a height of 140, an icon of
  // 48, text heights of 20 and 16 and gaps of 6, y starts at (140 - 48 - 20 - 16 - 12) / 2 = 22.
  int y = (height() - icon - labelHeight - stateHeight - 2 * gap) / 2;
  const qreal dpr = devicePixelRatioF();
  p.drawPixmap(QRect((width() - icon) / 2, y, icon, icon),
               Icons::pixmap(HvacIcons::iconName(m_dummy.icon), theme::kText, icon, dpr));
  y += icon + gap;
  p.setPen(theme::kText);
  p.setFont(labelFont);
  const QRect labelBox(gap, y, width() - 2 * gap, labelHeight);
  p.drawText(labelBox, Qt::AlignCenter,
             QFontMetrics(labelFont).elidedText(m_dummy.label, Qt::ElideRight, labelBox.width()));
  y += labelHeight + gap;
  p.setPen(theme::kTextDim);
  p.setFont(stateFont);
  p.drawText(QRect(gap, y, width() - 2 * gap, stateHeight), Qt::AlignCenter, stateText());
}

}  // namespace velmora
