/*
 * Converts marks between page fractions, in which they are stored, and the pixels in which the
 * pointer's nearness is judged. Hit testing finds a mark, the grip test picks a corner of its box,
 * and moving or resizing takes pointer deltas in fractions and hands back a changed copy, so the
 * caller decides what to store. Nothing here keeps state between calls. Edited coordinates are
 * held within 0 … 1, which the later calls build on. Page lists and copied regions are likewise
 * cut down to what the page or document can supply.
 */
#include "core/plans/mark_rules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace velmora::plans {
namespace {

// These two types are placed by (x1, y1) alone and sized by their scale, so boxes, hits and
// resizing treat them apart from the marks with two corners.
bool isPointMark(const PlanAnnotation& mark) {
  return mark.type == QLatin1String("text") || mark.type == QLatin1String("symbol");
}

double clamp01(double value) {
  return std::clamp(value, 0.0, 1.0);
}

// The distance from p to the segment a–b; a segment of no length is its start point.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  const QPointF ab = b - a;
  const double lengthSquared = QPointF::dotProduct(ab, ab);
  // t is the place of p's projection along the segment, 0 at a and 1 at b, and clamping it makes
  // points beyond an end measure to that end. With a (0,0), b (10,0) and p (13,4), 130 / 100 is
  // cut from 1.3 to 1, and the distance is 5. The test for zero keeps a segment without length
  // from dividing by zero.
  const double t =
      lengthSquared == 0 ? 0.0 : std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
  const QPointF nearest = a + t * ab;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Empty text, fractions and numbers too big for an int all make toInt fail and give none, so
// callers need only one check.
std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

MarkSizes markSizes(double pageWidth) {
  return pageWidth > 1500 ? MarkSizes{3.5, 22, 44, 34} : MarkSizes{2.5, 14, 28, 22};
}

QRectF markBox(const PlanAnnotation& mark, const QSizeF& page) {
  const QPointF p1(mark.x1 * page.width(), mark.y1 * page.height());
  if (isPointMark(mark)) {
    // On a page 1000 pixels wide the half side is 22, so a scale of 1.5 gives a square of 66
    // pixels around the anchor.
    const double half = markSizes(page.width()).selectionHalf * mark.scale;
    return QRectF(p1.x() - half, p1.y() - half, 2 * half, 2 * half);
  }
  const QPointF p2(mark.x2 * page.width(), mark.y2 * page.height());
  // The two points may lie in any order, depending on how the mark was drawn; normalizing keeps
  // width and height from being negative and top left really top left.
  return QRectF(p1, p2).normalized();
}

std::optional<int> hitMark(const QList<PlanAnnotation>& marks, const QPointF& pointer, const QSizeF& page) {
  const QPointF at(pointer.x() * page.width(), pointer.y() * page.height());
  // Walked from the end so that of overlapping marks the last one in the list wins.
  for (qsizetype i = marks.size() - 1; i >= 0; --i) {
    const PlanAnnotation& mark = marks[i];
    const QPointF p1(mark.x1 * page.width(), mark.y1 * page.height());
    const QPointF p2(mark.x2 * page.width(), mark.y2 * page.height());
    bool hit = false;
    if (mark.type == QLatin1String("image") || mark.type == QLatin1String("rect")) {
      // The whole inside counts as a hit, not just the outline, and the tolerance widens the box
      // on each side, so even a rectangle without height can be caught.
      const QRectF box =
          QRectF(p1, p2).normalized().adjusted(-kHitTolerance, -kHitTolerance, kHitTolerance, kHitTolerance);
      hit = at.x() >= box.left() && at.x() <= box.right() && at.y() >= box.top() && at.y() <= box.bottom();
    } else if (mark.type == QLatin1String("line")) {
      hit = distanceToSegment(at, p1, p2) < kHitTolerance;
    } else if (isPointMark(mark)) {
      // 40 pixels each way from the anchor, whatever the mark's scale.
      const double reach = 2.5 * kHitTolerance;
      hit = std::abs(at.x() - p1.x()) < reach && std::abs(at.y() - p1.y()) < reach;
    }
    if (hit) return int(i);
  }
  return std::nullopt;
}

std::optional<Grip> gripAt(const PlanAnnotation& mark, const QPointF& pointer, const QSizeF& page) {
  const QRectF box = markBox(mark, page);
  const QPointF at(pointer.x() * page.width(), pointer.y() * page.height());
  const std::pair<Grip, QPointF> corners[] = {{Grip::topLeft, box.topLeft()},
                                              {Grip::topRight, box.topRight()},
                                              {Grip::bottomLeft, box.bottomLeft()},
                                              {Grip::bottomRight, box.bottomRight()}};
  // The order decides when a box is so small that several corners are in reach: in the middle of a
  // box 10 pixels wide and high, top left is taken.
  for (const auto& [grip, corner] : corners)
    if (std::abs(at.x() - corner.x()) < kGripReach && std::abs(at.y() - corner.y()) < kGripReach) return grip;
  return std::nullopt;
}

PlanAnnotation moved(PlanAnnotation mark, double dx, double dy) {
  // The shift is limited before it is applied, so both points move by the same amount and the
  // shape holds. With x1 0.2 and x2 0.9, a dx of 0.3 is cut to 0.1 and gives 0.3 and 1.0. The
  // clamp needs its lower bound not above its upper one, which holds while the points are at most
  // one page apart.
  dx = std::clamp(dx, -std::min(mark.x1, mark.x2), 1.0 - std::max(mark.x1, mark.x2));
  dy = std::clamp(dy, -std::min(mark.y1, mark.y2), 1.0 - std::max(mark.y1, mark.y2));
  mark.x1 += dx;
  mark.x2 += dx;
  mark.y1 += dy;
  mark.y2 += dy;
  return mark;
}

PlanAnnotation resized(PlanAnnotation mark, Grip grip, double dx, double dy) {
  if (isPointMark(mark)) {
    // The grip plays no part here: dragging right or down enlarges, left or up shrinks. From scale
    // 1, a drag of (0.1, 0.05) gives 1.45.
    mark.scale = std::clamp(mark.scale + 3 * dx + 3 * dy, kMinScale, kMaxScale);
    return mark;
  }
  const bool left = grip == Grip::topLeft || grip == Grip::bottomLeft;
  const bool top = grip == Grip::topLeft || grip == Grip::topRight;
  if (mark.type == QLatin1String("line")) {
    // The left grips move the start, the right ones the end.
    double& x = left ? mark.x1 : mark.x2;
    double& y = left ? mark.y1 : mark.y2;
    x = clamp01(x + dx);
    y = clamp01(y + dy);
    return mark;
  }
  if (mark.type == QLatin1String("rect") || mark.type == QLatin1String("image")) {
    // References pick the corner to change, so the opposite one stays where it is. A grip such as
    // top right mixes the two points: it changes x2 and y1.
    double& x = left ? mark.x1 : mark.x2;
    double& y = top ? mark.y1 : mark.y2;
    x = clamp01(x + dx);
    y = clamp01(y + dy);
  }
  return mark;
}

PlanAnnotation stampAt(const QPointF& point, const QSizeF& stampSize, const QString& image) {
  PlanAnnotation mark;
  mark.type = QStringLiteral("image");
  mark.x1 = clamp01(point.x() - stampSize.width() / 2);
  mark.y1 = clamp01(point.y() - stampSize.height() / 2);
  // Measured from the clamped near corner, so a stamp at the left edge keeps its width: a point at
  // 0.05 with width 0.2 gives 0 to 0.2, not 0 to 0.15.
  mark.x2 = clamp01(mark.x1 + stampSize.width());
  mark.y2 = clamp01(mark.y1 + stampSize.height());
  mark.image = image;
  return mark;
}

bool drawsMark(const QPointF& start, const QPointF& end) {
  // The length is in fractions, so the pixels needed grow with the page: on one 1000 pixels wide,
  // a level drag of 4 pixels draws nothing and one of 6 does.
  return std::hypot(end.x() - start.x(), end.y() - start.y()) > kShortestDrag;
}

std::optional<QRect> regionPixels(const QRectF& region, const QSizeF& pagePoints) {
  const QRectF r = region.normalized();
  if (r.width() < kSmallestRegion || r.height() < kSmallestRegion) return std::nullopt;
  const double width = 3 * pagePoints.width();
  const double height = 3 * pagePoints.height();
  // At least 1, so that the clamps below have a valid range even for a tiny page.
  const int maxWidth = std::max(1, int(std::lround(width)));
  const int maxHeight = std::max(1, int(std::lround(height)));
  // On a page 600 points wide, rendered at 1800 pixels, a region from 0.5 to 0.6 starts at pixel
  // 900 and is 180 wide. A size that rounds to 0 becomes 1.
  return QRect(int(std::lround(r.left() * width)), int(std::lround(r.top() * height)),
               std::clamp(int(std::lround(r.width() * width)), 1, maxWidth),
               std::clamp(int(std::lround(r.height() * height)), 1, maxHeight));
}

QList<int> parsePageList(const QString& text, int pageCount) {
  // The set both sorts and drops repeats: "3,1,3" gives 1 and 3.
  std::set<int> pages;
  for (const QString& raw : text.split(QLatin1Char(','))) {
    const QString part = raw.trimmed();
    if (part.isEmpty()) continue;
    if (!part.contains(QLatin1Char('-'))) {
      const std::optional<int> page = wholeNumber(part);
      if (page && *page >= 1 && *page <= pageCount) pages.insert(*page);
      continue;
    }
    // The hyphen found above guarantees at least two pieces. In "-5" the first is empty and no
    // number, so the part is skipped; "5-3" passes but its loop never runs.
    const QStringList pieces = part.split(QLatin1Char('-'));
    const std::optional<int> from = wholeNumber(pieces[0]);
    const std::optional<int> to = wholeNumber(pieces[1]);
    if (!from || !to) continue;
    // Only the pages the document has are walked: "1-999999999" is as quick as "1-5".
    for (int page = std::max(*from, 1); page <= std::min(*to, pageCount); ++page) pages.insert(page);
  }
  return QList<int>(pages.begin(), pages.end());
}

}  // namespace velmora::plans
