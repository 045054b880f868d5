#include "core/schemas/schema_geometry.h"

#include <algorithm>

namespace velmora::schema {

namespace {

double corner(double fraction, double extent) {
  return std::clamp(fraction * extent, 0.0, std::max(0.0, extent - kTileReach));
}

double dragged(double stored, double drawn, double movement, double extent) {
  if (extent <= 0) return stored;
  return std::clamp((drawn + movement) / extent, 0.0, 1.0);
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

}  // namespace velmora::schema
