#pragma once

// Draws the symbols a plan mark stamps onto a page. The functions only draw: they keep no state
// and touch no widget, so the page renderer may call them on any thread with a painter on a QImage.

#include "core/plans/plan_symbols.h"

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace velmora {

// The outline width for a symbol of the given size: 6 % of the size, at least 1.2 and at most
// 6 pixels, so small symbols stay visible and big ones do not turn heavy.
double symbolPenWidth(double size);

// Draws the symbol centred on `centre` in the colour. `size` is the full height of the symbol's
// box in pixels; a valve's actuator stands a little above it. The painter's state is left as it
// was found.
void paintSchemaSymbol(QPainter& painter, plans::SchemaSymbol symbol, QPointF centre, const QColor& colour,
                       double size);
void paintPlanSymbol(QPainter& painter, plans::PlanSymbol symbol, QPointF centre, const QColor& colour,
                     double size);

}  // namespace velmora
