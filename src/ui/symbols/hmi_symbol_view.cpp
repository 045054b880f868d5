/*
 * Holds the inputs of one symbol, derives a painter state from them and repaints only when that
 * state calls for it. New inputs first start or stop the endless animation, and then rebuild()
 * derives the state at the animation's phase; each animation step comes back to rebuild() as well.
 * Painting reads only the stored state.
 */
#include "ui/symbols/hmi_symbol_view.h"

#include "ui/symbols/hmi_painter.h"

#include <QPainter>
#include <QVariantAnimation>

namespace velmora {

namespace {
constexpr int kAnimationPeriodMs = 1600;
}

HmiSymbolView::HmiSymbolView(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this)) {
  // The symbol takes whatever room its tile leaves it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_state = HmiSymbols::deriveState(m_element, m_value, m_lamps, 0.0);
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  m_animation->setDuration(kAnimationPeriodMs);
  m_animation->setLoopCount(-1);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this] {
    // A stopped animation still reports a new value when its time is reset in updateAnimation();
    // that report is ignored, as setState() rebuilds right after.
    if (m_animation->state() != QAbstractAnimation::Stopped) rebuild();
  });
}

void HmiSymbolView::setState(const HmiWidget& element, std::optional<double> value,
                             std::optional<QList<bool>> lamps, bool animate) {
  m_element = element;
  m_value = value;
  m_lamps = std::move(lamps);
  m_animate = animate;
  // This must come before rebuild(), which reads the phase from the animation's new state.
  updateAnimation();
  rebuild();
}

int HmiSymbolView::repaintCount() const {
  return m_repaintCount;
}

void HmiSymbolView::updateAnimation() {
  const bool moving =
      m_animate && HmiSymbols::isMovingKind(m_element.kind) && HmiSymbols::isOn(m_element, m_value);
  // An animation that already runs is left alone, so a new value does not throw the movement back
  // to its start.
  if (moving && m_animation->state() != QAbstractAnimation::Running) {
    m_animation->start();
  } else if (!moving && m_animation->state() != QAbstractAnimation::Stopped) {
    m_animation->stop();
    m_animation->setCurrentTime(0);
  }
}

void HmiSymbolView::rebuild() {
  const double phase =
      m_animation->state() != QAbstractAnimation::Stopped ? m_animation->currentValue().toDouble() : 0.0;
  HmiSymbolState next = HmiSymbols::deriveState(m_element, m_value, m_lamps, phase);
  if (HmiPainter(next).shouldRepaint(HmiPainter(m_state))) {
    m_state = std::move(next);
    update();
  }
}

void HmiSymbolView::paintEvent(QPaintEvent*) {
  ++m_repaintCount;
  QPainter painter(this);
  HmiPainter(m_state).paint(painter, size());
}

}  // namespace velmora
