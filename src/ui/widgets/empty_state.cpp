/*
 * Stacks an optional icon, a wrapped text and an action button between two stretches that hold the
 * group at the middle of the height. The button starts hidden, and setActionText() decides whether
 * it shows.
 */
#include "ui/widgets/empty_state.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

EmptyState::EmptyState(const QString& iconName, QWidget* parent)
    : QWidget(parent), m_text(new QLabel), m_action(new QPushButton) {
  // Claims the free height of the surrounding layout, which gives the stretches something to
  // split.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  column->addStretch();
  if (!iconName.isEmpty())
    column->addWidget(new IconLabel(iconName, theme::kTextFaint, 48), 0, Qt::AlignHCenter);
  m_text->setObjectName(QStringLiteral("emptyStateText"));
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setWordWrap(true);
  theme::setTextSize(m_text, 15);
  theme::setTone(m_text, QStringLiteral("faint"));
  // No alignment here, unlike the icon and the button: the label spans the whole column and wraps
  // at its width.
  column->addWidget(m_text);
  m_action->setObjectName(QStringLiteral("emptyStateAction"));
  m_action->hide();
  column->addWidget(m_action, 0, Qt::AlignHCenter);
  column->addStretch();
}

void EmptyState::setText(const QString& text) {
  m_text->setText(text);
}

QString EmptyState::text() const {
  return m_text->text();
}

void EmptyState::setActionText(const QString& text) {
  m_action->setText(text);
  m_action->setHidden(text.isEmpty());
}

}  // namespace velmora
