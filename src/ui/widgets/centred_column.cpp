/*
 * Nests a width-limited column between two stretches in a resizable scroll area, so the content
 * follows the viewport while the column stops at its maximum. The unscaled width is kept so that a
 * style change can work out the maximum again.
 */
#include "ui/widgets/centred_column.h"

#include "ui/theme/theme.h"
#include "ui/widgets/spacing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

CentredColumn::CentredColumn(double width, int spacing, QWidget* parent)
    : QScrollArea(parent), m_width(width), m_column(new QWidget), m_layout(new QVBoxLayout(m_column)) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* centre = new QHBoxLayout(content);
  centre->setContentsMargins(spacing::kColumnScreenPadding);
  m_column->setMaximumWidth(theme::px(m_width));
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(spacing);
  centre->addStretch();
  // Factor 100 against the stretches' 0: the column takes the width first, and the sides share
  // only what exceeds its maximum.
  centre->addWidget(m_column, 100);
  centre->addStretch();
  setWidget(content);
}

void CentredColumn::changeEvent(QEvent* event) {
  // A new style sheet comes with a new text scale; the column grows with it.
  if (event->type() == QEvent::StyleChange) m_column->setMaximumWidth(theme::px(m_width));
  QScrollArea::changeEvent(event);
}

}  // namespace velmora
