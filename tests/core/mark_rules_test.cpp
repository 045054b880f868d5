// The geometry of plan marks: sizes by page width, hit tests and grips per kind, moving and
// resizing kept on the page, pasting a copied region, the shortest drag, the copied region's
// pixels, and the typed page list with its clamps and junk.

#include "core/plans/mark_rules.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::plans;

namespace {

PlanAnnotation mark(const char* type, double x1, double y1, double x2, double y2, double scale = 1.0) {
  PlanAnnotation a;
  a.type = QString::fromLatin1(type);
  a.x1 = x1;
  a.y1 = y1;
  a.x2 = x2;
  a.y2 = y2;
  a.scale = scale;
  return a;
}

const QSizeF kPage(1000, 800);  // pixels on screen

}  // namespace

TEST(MarkRules, SizesGrowPastFifteenHundredPixels) {
  EXPECT_EQ(markSizes(1500).lineWidth, 2.5);
  EXPECT_EQ(markSizes(1500).selectionHalf, 22);
  EXPECT_EQ(markSizes(1501).lineWidth, 3.5);
  EXPECT_EQ(markSizes(1501).fontSize, 22);
  EXPECT_EQ(markSizes(1501).symbolSize, 44);
  EXPECT_EQ(markSizes(1501).selectionHalf, 34);
}

TEST(MarkRules, TheTopmostMarkWithinReachIsHit) {
  const QList<PlanAnnotation> marks = {
      mark("rect", 0.6, 0.6, 0.4, 0.4),    // corners in any order; 400…600 × 320…480 px
      mark("line", 0.1, 0.1, 0.3, 0.1),    // 100…300 px at y 80
      mark("text", 0.8, 0.2, 0.8, 0.2),    // anchor 800, 160
      mark("symbol", 0.5, 0.5, 0.5, 0.5),  // on top of the rectangle's middle
      mark("image", 0.0, 0.9, 0.1, 1.0),
      mark("scribble", 0.2, 0.2, 0.2, 0.2),  // an unknown kind is never hit
  };
  const struct {
    QPointF px;
    std::optional<int> hit;
  } cases[] = {
      {{500, 400}, 3},  // the symbol above the rectangle
      {{420, 330}, 0},  // inside the rectangle
      {{384, 400}, 0},  // on the border enlarged by 16
      {{383.9, 400}, std::nullopt},
      {{200, 95.9}, 1},           // 15.9 px from the line
      {{200, 96}, std::nullopt},  // 16 px: not less than 16
      {{310, 80}, 1},             // beyond the end, 10 px from it
      {{839.9, 199.9}, 2},        // within 40 px of the anchor both ways
      {{840, 160}, std::nullopt},
      {{50, 780}, 4},
      {{200, 160}, std::nullopt},
  };
  for (const auto& c : cases) {
    const QPointF pointer(c.px.x() / kPage.width(), c.px.y() / kPage.height());
    EXPECT_EQ(hitMark(marks, pointer, kPage), c.hit) << c.px.x() << "," << c.px.y();
  }
  // A line of no length is its start point.
  EXPECT_EQ(hitMark({mark("line", 0.5, 0.5, 0.5, 0.5)}, {0.51, 0.5}, kPage), 0);
}

TEST(MarkRules, GripsAreTheCornersOfTheBoxInTheirOrder) {
  const PlanAnnotation rect = mark("rect", 0.6, 0.5, 0.2, 0.25);  // 200…600 × 200…400 px
  const auto at = [](double x, double y) { return QPointF(x / kPage.width(), y / kPage.height()); };
  EXPECT_EQ(gripAt(rect, at(210, 190), kPage), Grip::topLeft);
  EXPECT_EQ(gripAt(rect, at(590, 210), kPage), Grip::topRight);
  EXPECT_EQ(gripAt(rect, at(200, 417.9), kPage), Grip::bottomLeft);
  EXPECT_EQ(gripAt(rect, at(617, 383), kPage), Grip::bottomRight);
  EXPECT_EQ(gripAt(rect, at(218, 200), kPage), std::nullopt);  // 18 px: out of reach
  EXPECT_EQ(gripAt(rect, at(400, 300), kPage), std::nullopt);
  // A text's box is the selection square around its anchor, grown with its scale.
  const PlanAnnotation text = mark("text", 0.5, 0.5, 0.5, 0.5, 2.0);  // half 44 px around 500, 400
  EXPECT_EQ(markBox(text, kPage), QRectF(456, 356, 88, 88));
  EXPECT_EQ(gripAt(text, at(545, 445), kPage), Grip::bottomRight);
}

TEST(MarkRules, MovingKeepsTheShapeOnThePage) {
  const PlanAnnotation rect = mark("rect", 0.7, 0.2, 0.9, 0.4);
  const PlanAnnotation right = moved(rect, 0.5, 0.0);  // stops where its right side reaches 1
  EXPECT_DOUBLE_EQ(right.x1, 0.8);
  EXPECT_DOUBLE_EQ(right.x2, 1.0);
  EXPECT_DOUBLE_EQ(right.x2 - right.x1, 0.2);
  const PlanAnnotation up = moved(rect, 0.0, -0.5);
  EXPECT_DOUBLE_EQ(up.y1, 0.0);
  EXPECT_DOUBLE_EQ(up.y2, 0.2);
  const PlanAnnotation free = moved(rect, -0.1, 0.1);
  EXPECT_DOUBLE_EQ(free.x1, 0.6);
  EXPECT_DOUBLE_EQ(free.y2, 0.5);
}

TEST(MarkRules, ResizingByKindAndGrip) {
  const struct {
    const char* name;
    PlanAnnotation before;
    Grip grip;
    QPointF by;
    PlanAnnotation after;
  } cases[] = {
      {"rect top left",
       mark("rect", 0.2, 0.2, 0.6, 0.6),
       Grip::topLeft,
       {-0.1, 0.05},
       mark("rect", 0.1, 0.25, 0.6, 0.6)},
      {"rect top right",
       mark("rect", 0.2, 0.2, 0.6, 0.6),
       Grip::topRight,
       {0.1, -0.1},
       mark("rect", 0.2, 0.1, 0.7, 0.6)},
      {"image bottom left past the edge",
       mark("image", 0.2, 0.2, 0.6, 0.6),
       Grip::bottomLeft,
       {-0.5, 0.6},
       mark("image", 0.0, 0.2, 0.6, 1.0)},
      {"rect bottom right",
       mark("rect", 0.2, 0.2, 0.6, 0.6),
       Grip::bottomRight,
       {0.1, 0.1},
       mark("rect", 0.2, 0.2, 0.7, 0.7)},
      {"line start",
       mark("line", 0.2, 0.2, 0.6, 0.6),
       Grip::bottomLeft,
       {0.1, 0.1},
       mark("line", 0.3, 0.3, 0.6, 0.6)},
      {"line end",
       mark("line", 0.2, 0.2, 0.6, 0.6),
       Grip::topRight,
       {0.1, -0.1},
       mark("line", 0.2, 0.2, 0.7, 0.5)},
      {"text grows",
       mark("text", 0.5, 0.5, 0.5, 0.5),
       Grip::bottomRight,
       {0.1, 0.1},
       mark("text", 0.5, 0.5, 0.5, 0.5, 1.6)},
      {"text grows at most to 5",
       mark("text", 0.5, 0.5, 0.5, 0.5, 4.5),
       Grip::bottomRight,
       {0.3, 0.3},
       mark("text", 0.5, 0.5, 0.5, 0.5, 5.0)},
      {"symbol shrinks at least to 0.3",
       mark("symbol", 0.5, 0.5, 0.5, 0.5),
       Grip::topLeft,
       {-0.5, -0.5},
       mark("symbol", 0.5, 0.5, 0.5, 0.5, 0.3)},
  };
  for (const auto& c : cases) {
    const PlanAnnotation after = resized(c.before, c.grip, c.by.x(), c.by.y());
    EXPECT_NEAR(after.x1, c.after.x1, 1e-9) << c.name;
    EXPECT_NEAR(after.y1, c.after.y1, 1e-9) << c.name;
    EXPECT_NEAR(after.x2, c.after.x2, 1e-9) << c.name;
    EXPECT_NEAR(after.y2, c.after.y2, 1e-9) << c.name;
    EXPECT_NEAR(after.scale, c.after.scale, 1e-9) << c.name;
  }
}

TEST(MarkRules, StampsShortDragsAndCopiedRegions) {
  const PlanAnnotation centred = stampAt({0.5, 0.5}, {0.2, 0.1}, "iVBOR");
  EXPECT_EQ(centred.type, "image");
  EXPECT_DOUBLE_EQ(centred.x1, 0.4);
  EXPECT_DOUBLE_EQ(centred.y2, 0.55);
  EXPECT_EQ(centred.image, "iVBOR");
  const PlanAnnotation corner = stampAt({0.95, 0.02}, {0.2, 0.2}, "x");  // kept on the page
  EXPECT_DOUBLE_EQ(corner.x1, 0.85);
  EXPECT_DOUBLE_EQ(corner.x2, 1.0);
  EXPECT_DOUBLE_EQ(corner.y1, 0.0);
  EXPECT_DOUBLE_EQ(corner.y2, 0.2);

  EXPECT_FALSE(drawsMark({0.5, 0.5}, {0.503, 0.503}));  // 0.0042
  EXPECT_TRUE(drawsMark({0.5, 0.5}, {0.5, 0.506}));

  // A4 landscape: 842 × 595 points, rendered at three times.
  EXPECT_EQ(regionPixels(QRectF(QPointF(0.5, 0.5), QPointF(0.25, 0.25)), {842, 595}),
            QRect(632, 446, 632, 446));
  EXPECT_EQ(regionPixels({0.1, 0.1, 0.005, 0.3}, {842, 595}), std::nullopt);
  EXPECT_EQ(regionPixels({0.1, 0.1, 0.3, 0.009}, {842, 595}), std::nullopt);
}

TEST(MarkRules, PageListsTakeNumbersAndRangesWithinTheDocument) {
  const struct {
    const char* text;
    QList<int> pages;
  } cases[] = {
      {"3, 1-2, 2, 9", {1, 2, 3}},
      {"4-2", {}},
      {"1-999999999", {1, 2, 3, 4, 5}},  // clamped before it is walked
      {" 5 ,, ", {5}},
      {"0, 6, -1", {}},
      {"2-3-5", {2, 3}},  // pieces after the second are passed over
      {"a, 2-b, 1.5, 4", {4}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parsePageList(QString::fromLatin1(c.text), 5), c.pages) << c.text;
}
