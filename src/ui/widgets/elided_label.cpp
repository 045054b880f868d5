/*
 * Keeps the full text apart from the one QLabel shows, and cuts the shown text again when the full
 * text, size, font or style changes.
 */
#include "ui/widgets/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace velmora {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
  m_full = text;
  elide();
  updateGeometry();
}

QSize ElidedLabel::sizeHint() const {
  // Measured from the full text, not the shown one; otherwise a label once cut would go on asking
  // for the cut width.
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(m_full) + contentsMargins().left() + contentsMargins().right(),
          QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void ElidedLabel::elide() {
  const QString shown = QFontMetrics(font()).elidedText(m_full, Qt::ElideRight, contentsRect().width());
  // QLabel is touched only when the cut differs, which spares needless layout work during a
  // resize.
  if (shown != text()) QLabel::setText(shown);
  setToolTip(shown == m_full ? QString() : m_full);
}

}  // namespace velmora
