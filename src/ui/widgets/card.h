#pragma once

#include "ui/widgets/spacing.h"

#include <QColor>
#include <QMargins>
#include <QString>

class QFrame;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

// A rounded card of the form screens (styled by the "card" property); its contents go into
// `layout`.
QFrame* makeCard(QVBoxLayout*& layout, const QMargins& margins = spacing::kCardPadding,
                 int spacing = spacing::kCardGap);

// A push button with a primary-coloured icon, or, with a fill colour, a filled button with white
// text and icon (greyed while disabled).
QPushButton* makeButton(const QString& name, const QString& icon, const QColor& fill = {});

// A flat icon button of a card (edit, copy, delete).
QToolButton* makeIconButton(const QString& icon, const QColor& colour, const char* name);

}  // namespace velmora
