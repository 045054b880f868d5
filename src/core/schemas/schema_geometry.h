#pragma once

#include "core/model/documents.h"

#include <QPointF>
#include <QSizeF>

namespace velmora::schema {

// A component's tile on the editor's canvas, in pixels.
inline constexpr double kTileWidth = 72;
inline constexpr double kTileHeight = 88;
// How far from the right and bottom edges a tile's corner stays: the tile's width in both
// directions, so a tile may reach 16 pixels below the bottom edge.
inline constexpr double kTileReach = 72;

// The tile's top-left corner: x × width kept within 0 … width − 72 and y × height within
// 0 … height − 72. On a canvas narrower or lower than that the corner stays at 0.
QPointF tileTopLeft(const SchemaComponent& component, const QSizeF& canvas);

// The component's x and y after its tile moved by the movement from where it is drawn, each kept
// within 0 … 1. Along an axis where the canvas has no size yet the stored value stays.
QPointF draggedTo(const SchemaComponent& component, const QPointF& movement, const QSizeF& canvas);

// The component's x and y with its tile's corner on the nearest point of a grid of `step` pixels;
// a corner at the right or bottom edge stays there. Along an axis without a size the stored value
// stays.
QPointF snappedToGrid(const SchemaComponent& component, const QSizeF& canvas, double step);

}  // namespace velmora::schema
