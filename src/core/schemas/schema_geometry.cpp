/*
 * Converts between a component's stored fractions and the pixels where its tile is drawn. Dragging
 * and snapping both start from tileTopLeft(), the clamped corner the user sees, and turn the
 * result back into fractions, one axis at a time.
 */
#include "core/schemas/schema_geometry.h"

#include <algorithm>
#include <cmath>

namespace velmora::schema {

namespace {

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. With
// extent 600, fraction 0.9 gives 540, cut to 528.
double corner(double fraction, double extent) {
  return std::clamp(fraction * extent, 0.0, std::max(0.0, extent - kTileReach));
}

double dragged(double stored, double drawn, double movement, double extent) {
  if (extent <= 0) return stored;
  return std::clamp((drawn + movement) / extent, 0.0, 1.0);
}

double snapped(double stored, double drawn, double extent, double step) {
  const double edge = std::max(0.0, extent - kTileReach);
  if (extent <= 0 || step <= 0 || drawn >= edge) return stored;
  // Rounding can pass the edge: with extent 610 and step 20, 535 rounds to 540 and is cut to 538.
  return std::min(std::round(drawn / step) * step, edge) / extent;
}

}  // namespace

QPointF tileTopLeft(const SchemaComponent& component, const QSizeF& canvas) {
  return {corner(component.x, canvas.width()), corner(component.y, canvas.height())};
}

QPointF draggedTo(const SchemaComponent& component, const QPointF& movement, const QSizeF& canvas) {
  const QPointF drawn = tileTopLeft(component, canvas);
  return {dragged(component.x, drawn.x(), movement.x(), canvas.width()),
          dragged(component.y, drawn.y(), movement.y(), canvas.height())};
}

QPointF snappedToGrid(const SchemaComponent& component, const QSizeF& canvas, double step) {
  const QPointF drawn = tileTopLeft(component, canvas);
  return {snapped(component.x, drawn.x(), canvas.width(), step),
          snapped(component.y, drawn.y(), canvas.height(), step)};
}

}  // namespace velmora::schema
