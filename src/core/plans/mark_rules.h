#pragma once

// The geometry of the marks drawn on plan pages: their sizes on a page of a given width, which
// mark a pointer hits, the grips of the selected one, moving and resizing within the page, where a
// copied region is pasted, which pages a typed page list names, and which part of a page a region
// copy renders.
//
// Mark coordinates are fractions of the page (0 … 1 from the top left); a page's size on screen or
// in an output image is in pixels.

#include "core/model/documents.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace velmora::plans {

enum class Grip { topLeft, topRight, bottomLeft, bottomRight };

// Pages wider than 1500 pixels get the large sizes.
struct MarkSizes {
  double lineWidth;
  double fontSize;       // × the mark's scale
  double symbolSize;     // × the mark's scale
  double selectionHalf;  // half the side of a text's or symbol's selection box, × its scale
};
MarkSizes markSizes(double pageWidth);

// How near (in pixels) a pointer must be to a mark, and to a grip's corner.
inline constexpr double kHitTolerance = 16;
inline constexpr double kGripReach = 18;
// A drag shorter than this (in page fractions) draws nothing.
inline constexpr double kShortestDrag = 0.005;
// A region narrower or lower than this is not copied.
inline constexpr double kSmallestRegion = 0.01;
inline constexpr double kMinScale = 0.3;
inline constexpr double kMaxScale = 5.0;

// The mark's box in pixels: for a text or symbol the square of the selection size around its
// anchor, for the others the bounding box of its two points.
QRectF markBox(const PlanAnnotation& mark, const QSizeF& page);

// The last mark of the list the pointer (page fractions) hits, or none.
std::optional<int> hitMark(const QList<PlanAnnotation>& marks, const QPointF& pointer, const QSizeF& page);

// The corner of the mark's box within reach of the pointer, tested top left, top right, bottom
// left, bottom right.
std::optional<Grip> gripAt(const PlanAnnotation& mark, const QPointF& pointer, const QSizeF& page);

// Moved by (dx, dy) as far as the page allows: its shape never changes.
PlanAnnotation moved(PlanAnnotation mark, double dx, double dy);
// Resized by dragging a grip by (dx, dy): the grip's corner of a rectangle or image, the nearer end
// of a line, the scale of a text or symbol (3 × (dx + dy), kept from kMinScale to kMaxScale).
PlanAnnotation resized(PlanAnnotation mark, Grip grip, double dx, double dy);

// An image mark of the stamp's size centred on the point, kept on the page.
PlanAnnotation stampAt(const QPointF& point, const QSizeF& stampSize, const QString& image);

// Whether a drag from start to end draws (it is longer than kShortestDrag).
bool drawsMark(const QPointF& start, const QPointF& end);

// The pixels of a page rendered at three times its size in points that a region (page fractions)
// covers; none when the region is narrower or lower than kSmallestRegion.
std::optional<QRect> regionPixels(const QRectF& region, const QSizeF& pagePoints);

// The pages a typed list names ("1,3,5-8"), in order, each once: whole numbers and ranges of whole
// numbers, within 1 … pageCount; anything else is passed over.
QList<int> parsePageList(const QString& text, int pageCount);

}  // namespace velmora::plans
