/*
 * Builds the small style labels and size texts that the logic cards and the page header have in
 * common. Badge and chip come from one label builder and differ only in fill opacity, corner
 * radius and geometry. Colours reach the style sheet as text through the two colour helpers.
 */
#include "ui/screens/logic/logic_parts.h"

#include "core/logic/logic_pages.h"
#include "ui/theme/theme.h"

#include <QLabel>

namespace velmora {

namespace {

QLabel* styleLabel(LogicStyle style, double fillOpacity, int radius) {
  auto* label = new QLabel(logicStyleCode(style));
  label->setObjectName(QStringLiteral("styleCode"));
  label->setAlignment(Qt::AlignCenter);
  theme::setTextSize(label, 12);
  theme::setBold(label);
  label->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; }")
          .arg(cssColour(theme::kCyanAccent), cssColour(withOpacity(theme::kCyan, fillOpacity)))
          .arg(theme::px(radius)));
  return label;
}

}  // namespace

// Counting is left to logic::pageSize; only the wording is chosen here, with %n picking the plural
// form for the language. A page of kind none leaves the switch and gets the text without a count.
QString LogicTexts::pageSize(const LogicPage& page, bool header) {
  const logic::PageSize size = logic::pageSize(page);
  switch (size.kind) {
    case logic::PageSize::Kind::networks:
      return tr("%n network(s)", nullptr, size.count);
    case logic::PageSize::Kind::lines:
      return tr("%n line(s)", nullptr, size.count);
    case logic::PageSize::Kind::none:
      break;
  }
  return header ? tr("empty") : tr("no code");
}

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

// Alpha is written as an integer from 0 to 255, not as a fraction: an opacity of 0.2 becomes 51.
QString cssColour(const QColor& colour) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

QLabel* makeStyleBadge(LogicStyle style) {
  QLabel* badge = styleLabel(style, 0.2, 20);
  // The radius of 20 is half the side of 40, which makes the square a circle; change both
  // together.
  badge->setFixedSize(theme::px(40), theme::px(40));
  return badge;
}

QLabel* makeStyleChip(LogicStyle style) {
  QLabel* chip = styleLabel(style, 0.18, 6);
  chip->setContentsMargins(theme::px(10), theme::px(4), theme::px(10), theme::px(4));
  return chip;
}

}  // namespace velmora
