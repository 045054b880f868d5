/*
 * Builds a tappable row from one horizontal line: the leading widget, a column of two texts, then
 * whatever is appended. The constructor lays out the fixed part, and addButton() and addChevron()
 * append to the same line, so the order of their calls is the order on screen.
 */
#include "ui/widgets/list_card.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/spacing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

ListCard::ListCard(QWidget* leading, const QString& name, const QString& details, QWidget* parent)
    : TapRow(parent), m_line(new QHBoxLayout(this)) {
  setProperty("card", true);
  m_line->setContentsMargins(16, 12, 10, 12);
  m_line->setSpacing(spacing::kIconGap);
  m_line->addWidget(leading, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::kLineGap);
  auto* title = new ElidedLabel(name.isEmpty() ? tr("(unnamed)") : name);
  title->setObjectName(QStringLiteral("cardName"));
  theme::setTextSize(title, 16);
  theme::setBold(title);
  texts->addWidget(title);
  auto* subtitle = new QLabel(details);
  subtitle->setObjectName(QStringLiteral("cardDetails"));
  theme::setTextSize(subtitle, 13);
  theme::setTone(subtitle, QStringLiteral("dim"));
  texts->addWidget(subtitle);
  // The texts alone have a stretch factor, so they take the spare width and push later buttons or
  // the chevron to the end.
  m_line->addLayout(texts, 1);
}

QToolButton* ListCard::addButton(const QString& icon, const QColor& colour, const char* name,
                                 const QString& toolTip, const std::function<void()>& clicked) {
  QToolButton* button = makeIconButton(icon, colour, name);
  button->setToolTip(toolTip);
  // The button is also the context of the connection, so the callback goes away with it; whatever
  // the callback captures must live as long.
  connect(button, &QToolButton::clicked, button, clicked);
  m_line->addWidget(button);
  return button;
}

void ListCard::addChevron() {
  m_line->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::kTextDim, 24), 0, Qt::AlignVCenter);
}

}  // namespace velmora
