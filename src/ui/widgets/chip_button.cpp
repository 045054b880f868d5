/*
 * Makes a checkable, text-only tool button marked for the chip style; it has no parent or text
 * yet, so the caller supplies both.
 */
#include "ui/widgets/chip_button.h"

#include "ui/theme/theme.h"

#include <QToolButton>

namespace velmora {

QToolButton* chipButton(const QString& objectName) {
  auto* button = new QToolButton;
  button->setObjectName(objectName);
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  theme::setStyleProperty(button, "chip", true);
  return button;
}

}  // namespace velmora
