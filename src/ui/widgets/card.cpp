/*
 * Builds parentless widgets with their look already set: a framed box with its layout, a push
 * button and a flat icon button. The caller gives each a place in a layout and connects the
 * buttons.
 */
#include "ui/widgets/card.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

QFrame* makeCard(QVBoxLayout*& layout, const QMargins& margins, int spacing) {
  auto* frame = new QFrame;
  frame->setProperty("card", true);
  // Overwrites whatever `layout` pointed to; the frame owns the new layout, so the pointer is good
  // only as long as the frame lives.
  layout = new QVBoxLayout(frame);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  return frame;
}

QPushButton* makeButton(const QString& name, const QString& icon, const QColor& fill) {
  auto* push = new QPushButton;
  push->setObjectName(name);
  // The default fill is an invalid QColor and stands for "no fill"; the button then gets no style
  // sheet of its own.
  push->setIcon(Icons::icon(icon, fill.isValid() ? theme::kText : theme::kPrimary));
  if (fill.isValid())
    push->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold; }"
                                       "QPushButton:disabled { background: %2; color: %3; }")
                            .arg(fill.name(), theme::kSurfaceHigh.name(QColor::HexArgb),
                                 theme::kTextFaint.name(QColor::HexArgb)));
  return push;
}

QToolButton* makeIconButton(const QString& icon, const QColor& colour, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(Icons::icon(icon, colour));
  button->setAutoRaise(true);
  return button;
}

}  // namespace velmora
