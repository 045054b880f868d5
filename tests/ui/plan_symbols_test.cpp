// The schema and plan symbol painters: pen width, where each symbol's ink lies, filled and open
// parts, line ends, letter placement, painting off the UI thread, and the preview tile.

#include "ui/symbols/plan_symbol_painter.h"
#include "ui/symbols/plan_symbol_preview.h"

#include "core/model/enum_names.h"
#include "support/await.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <cstring>

using namespace velmora;
using plans::PlanSymbol;
using plans::SchemaSymbol;

namespace {

constexpr int kImageSide = 300;
const QPointF kCentre(kImageSide / 2.0, kImageSide / 2.0);
const QColor kInk(0x20, 0x60, 0xC0);

void paintSymbol(QPainter& p, SchemaSymbol s, QPointF at, double size) {
  paintSchemaSymbol(p, s, at, kInk, size);
}
void paintSymbol(QPainter& p, PlanSymbol s, QPointF at, double size) {
  paintPlanSymbol(p, s, at, kInk, size);
}

template <typename Symbol>
QImage renderSymbol(Symbol symbol, double size) {
  QImage image(kImageSide, kImageSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintSymbol(p, symbol, kCentre, size);
  return image;
}

int alphaAt(const QImage& image, double dx, double dy) {
  return qAlpha(image.pixel(QPoint(int(std::floor(kCentre.x() + dx)), int(std::floor(kCentre.y() + dy)))));
}

// The box of the pixels at least a quarter covered, optionally only those within `radius` of the
// centre.
QRect inkBox(const QImage& image, double radius = 1e9) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) < 64) continue;
      if (std::hypot(x + 0.5 - kCentre.x(), y + 0.5 - kCentre.y()) > radius) continue;
      box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Where a symbol's geometry reaches, in half-heights from the centre. The pen adds half its width
// beyond each edge except those named in `bare` ("l", "t", "r", "b"): ends of flat-capped lines
// and filled areas.
struct Extent {
  double left, top, right, bottom;
  const char* bare = "";
};

// The ink's box against the geometry, within a pixel of smoothing.
::testing::AssertionResult inkMatches(const QImage& image, const Extent& e, double size) {
  const QRect box = inkBox(image);
  if (box.isEmpty()) return ::testing::AssertionFailure() << "nothing painted";
  const double h = size / 2.0;
  const auto pen = [&](char edge) { return std::strchr(e.bare, edge) ? 0.0 : symbolPenWidth(size) / 2.0; };
  const double actual[] = {box.left() - kCentre.x(), box.top() - kCentre.y(), box.right() + 1 - kCentre.x(),
                           box.bottom() + 1 - kCentre.y()};
  const double expected[] = {e.left * h - pen('l'), e.top * h - pen('t'), e.right * h + pen('r'),
                             e.bottom * h + pen('b')};
  for (int i = 0; i < 4; ++i) {
    if (std::abs(actual[i] - expected[i]) > 1.0)
      return ::testing::AssertionFailure()
             << "ink box (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
             << ") px from the centre, expected (" << expected[0] << ", " << expected[1] << ", "
             << expected[2] << ", " << expected[3] << ")";
  }
  return ::testing::AssertionSuccess();
}

// Every symbol's outer reach, worked out from its drawing. All stay within the box of size × size
// but the valves with an actuator, whose motor box stands 0.1 h above it.
const std::pair<SchemaSymbol, Extent> kSchemaExtents[] = {
    {SchemaSymbol::valve2way, {-1, -0.6, 1, 0.6, "lr"}},
    {SchemaSymbol::valveControl, {-1, -1.1, 1, 0.55, "lr"}},
    {SchemaSymbol::valve3way, {-1, -1.1, 1, 1, "lrb"}},
    {SchemaSymbol::ballValve, {-1, -0.6, 1, 0.6, "lr"}},
    {SchemaSymbol::shutoffDamper, {-0.7, -0.7, 0.7, 0.7}},
    {SchemaSymbol::checkValve, {-1, -0.6, 1, 0.6, "lr"}},
    {SchemaSymbol::strainer, {-1, -0.6, 1, 0.6, "lr"}},
    {SchemaSymbol::safetyValve, {-1, -0.9, 1, 0.5, "lr"}},
    {SchemaSymbol::balancingValve, {-1, -1.03, 1, 0.55, "lr"}},
    {SchemaSymbol::pump, {-0.7, -0.7, 0.7, 0.7}},
    {SchemaSymbol::doublePump, {-0.85, -0.5, 0.85, 0.5}},
    {SchemaSymbol::manometer, {-0.55, -0.55, 0.55, 1, "b"}},
    {SchemaSymbol::thermometer, {-0.55, -0.55, 0.55, 1, "b"}},
    {SchemaSymbol::tempSensor, {-0.7, -0.7, 0.7, 0.7}},
    {SchemaSymbol::pressureSensor, {-0.7, -0.7, 0.7, 0.7}},
    {SchemaSymbol::heatingCoil, {-0.9, -0.6, 0.9, 0.6}},
    {SchemaSymbol::coolingCoil, {-0.9, -0.6, 0.9, 0.6}},
    {SchemaSymbol::fan, {-0.8, -0.8, 0.8, 0.8}},
    {SchemaSymbol::filter, {-0.9, -0.6, 0.9, 0.6}},
    {SchemaSymbol::rotaryHX, {-0.7, -0.9, 0.7, 0.9}},
    {SchemaSymbol::airVent, {-0.32, -0.82, 0.32, 1, "b"}},
    {SchemaSymbol::drain, {-0.4, -1, 0.4, 0.6, "t"}},
};

// Plan lines end round, so only the filled junction has bare edges.
const std::pair<PlanSymbol, Extent> kPlanExtents[] = {
    {PlanSymbol::terminal, {-0.55, -0.55, 0.55, 0.55}},
    {PlanSymbol::junction, {-0.32, -0.32, 0.32, 0.32, "ltrb"}},
    {PlanSymbol::motor, {-0.85, -0.85, 0.85, 0.85}},
    {PlanSymbol::coil, {-0.9, -1, 0.9, 1}},
    {PlanSymbol::contactNO, {0, -1, 0.64, 1}},
    {PlanSymbol::contactNC, {0, -1, 0.68, 1}},
    {PlanSymbol::fuse, {-0.45, -1, 0.45, 1}},
    {PlanSymbol::breaker, {0, -1, 0.64, 1}},
    {PlanSymbol::sensor, {-0.85, -0.85, 0.85, 0.85}},
    {PlanSymbol::lamp, {-0.8, -0.8, 0.8, 0.8}},
    {PlanSymbol::ground, {-0.7, -1, 0.7, 0.6}},
    {PlanSymbol::button, {0, -1, 0.64, 1}},
    {PlanSymbol::module, {-0.95, -0.75, 0.95, 1}},
    {PlanSymbol::transformer, {-0.55, -1, 0.55, 1}},
};

static_assert(std::size(kSchemaExtents) == EnumNames<SchemaSymbol>::names.size());
static_assert(std::size(kPlanExtents) == EnumNames<PlanSymbol>::names.size());

}  // namespace

TEST(PlanSymbolPainter, PenWidthIsSixPercentClamped) {
  const std::pair<double, double> cases[] = {{1, 1.2},  {10, 1.2},  {20, 1.2}, {50, 3.0},
                                             {75, 4.5}, {100, 6.0}, {200, 6.0}};
  for (const auto& [size, width] : cases) EXPECT_DOUBLE_EQ(symbolPenWidth(size), width) << size;
}

TEST(PlanSymbolPainter, EverySymbolReachesExactlyItsOwnExtent) {
  for (const double size : {40.0, 120.0}) {
    for (const auto& [symbol, extent] : kSchemaExtents)
      EXPECT_TRUE(inkMatches(renderSymbol(symbol, size), extent, size))
          << enumName(symbol).toStdString() << " at " << size;
    for (const auto& [symbol, extent] : kPlanExtents)
      EXPECT_TRUE(inkMatches(renderSymbol(symbol, size), extent, size))
          << enumName(symbol).toStdString() << " at " << size;
  }
}

TEST(PlanSymbolPainter, OnlyTheMarkedPartsAreFilled) {
  constexpr double size = 100;
  constexpr double h = size / 2;
  // Inside the right triangle of the valve body, clear of its edges.
  EXPECT_EQ(alphaAt(renderSymbol(SchemaSymbol::ballValve, size), 0.2 * h, 0), 255);
  EXPECT_EQ(alphaAt(renderSymbol(SchemaSymbol::valve2way, size), 0.2 * h, 0), 0);
  const QImage pump = renderSymbol(SchemaSymbol::pump, size);
  EXPECT_EQ(alphaAt(pump, 0, 0), 255);
  EXPECT_EQ(alphaAt(pump, 0, 0.5 * h), 0);
  const QImage junction = renderSymbol(PlanSymbol::junction, size);
  EXPECT_EQ(junction.pixelColor(kCentre.toPoint()), kInk);
  const QImage terminal = renderSymbol(PlanSymbol::terminal, size);
  EXPECT_EQ(alphaAt(terminal, 0, 0), 0);
  EXPECT_EQ(alphaAt(terminal, 0.55 * h, 0), 255);
}

TEST(PlanSymbolPainter, OutlinesTakeThePenWidth) {
  // A horizontal cut through the terminal's ring is as wide as the pen.
  for (const double size : {50.0, 200.0}) {
    const QImage image = renderSymbol(PlanSymbol::terminal, size);
    int run = 0;
    for (int dx = 0; dx < kImageSide / 2; ++dx) run += alphaAt(image, dx, 0) >= 128 ? 1 : 0;
    EXPECT_NEAR(run, symbolPenWidth(size), 1.0) << size;
  }
}

TEST(PlanSymbolPainter, PlanLinesEndRoundAndSchemaLinesEndFlat) {
  constexpr double size = 100;  // pen 6
  constexpr double h = size / 2;
  // The fuse's wire and the drain's pipe both start at the top of the box.
  EXPECT_GT(alphaAt(renderSymbol(PlanSymbol::fuse, size), 0, -h - 2), 128);
  EXPECT_EQ(alphaAt(renderSymbol(SchemaSymbol::drain, size), 0, -h - 2), 0);
}

TEST(PlanSymbolPainter, LettersSitOnTheSymbolCentre) {
  struct Case {
    const char* name;
    QImage (*draw)(double);
    double innerRadius;  // in half-heights: inside the ring
  };
  const Case cases[] = {
      {"tempSensor", [](double s) { return renderSymbol(SchemaSymbol::tempSensor, s); }, 0.7},
      {"motor", [](double s) { return renderSymbol(PlanSymbol::motor, s); }, 0.85},
  };
  for (const Case& c : cases) {
    for (const double size : {60.0, 160.0}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size));
      const double letter = 0.5 * size;
      const QImage image = c.draw(size);
      const QRect box = inkBox(image, c.innerRadius * size / 2 - symbolPenWidth(size) / 2 - 2);
      ASSERT_FALSE(box.isEmpty());
      // The letter is in the symbol's colour.
      int solid = 0;
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
          if (qAlpha(image.pixel(x, y)) < 255) continue;
          ++solid;
          EXPECT_EQ(image.pixelColor(x, y), kInk) << x << ", " << y;
        }
      }
      EXPECT_GT(solid, 0);
      const QPointF middle = QRectF(box).center();
      EXPECT_NEAR(middle.x(), kCentre.x(), 0.06 * letter + 1);
      EXPECT_NEAR(middle.y(), kCentre.y(), 0.06 * letter + 1);
      // A capital is about 0.7 of the font's pixel size high.
      EXPECT_NEAR(box.height() / letter, 0.7, 0.1);
    }
  }
}

namespace {

// Every symbol of both libraries on one sheet, in rows.
QImage symbolSheet() {
  QImage image(12 * 50, 4 * 50, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  int i = 0;
  for (const SchemaSymbol s : enumValues<SchemaSymbol>()) {
    paintSchemaSymbol(p, s, QPointF(25 + 50 * (i % 12), 25 + 50 * (i / 12)), kInk, 36);
    ++i;
  }
  for (const PlanSymbol s : enumValues<PlanSymbol>()) {
    paintPlanSymbol(p, s, QPointF(25 + 50 * (i % 12), 25 + 50 * (i / 12)), kInk, 36);
    ++i;
  }
  return image;
}

}  // namespace

TEST(PlanSymbolPainter, PaintsTheSameOnAWorkerThread) {
  const QImage here = symbolSheet();
  const QImage there = QtConcurrent::run(symbolSheet).result();
  EXPECT_FALSE(inkBox(here).isEmpty());
  EXPECT_EQ(there, here);
}

TEST(PlanSymbolPainter, LeavesThePainterAsFound) {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  const QPen pen(Qt::red, 2.5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
  p.setPen(pen);
  p.setBrush(Qt::green);
  p.translate(3, 4);
  const QFont font = p.font();
  paintSchemaSymbol(p, SchemaSymbol::tempSensor, QPointF(50, 50), kInk, 60);
  paintPlanSymbol(p, PlanSymbol::junction, QPointF(50, 50), kInk, 60);
  EXPECT_EQ(p.pen(), pen);
  EXPECT_EQ(p.brush(), QBrush(Qt::green));
  EXPECT_EQ(p.transform(), QTransform::fromTranslate(3, 4));
  EXPECT_EQ(p.font(), font);
  EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
}

namespace {

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// A shown tile repaints after each change of colour or symbol and stays put for an unchanged one;
// each change also shows in its picture.
template <typename Symbol>
void checkRepaints(Symbol first, Symbol second) {
  SymbolPreview<Symbol> preview(first, kInk);
  EXPECT_EQ(preview.size(), QSize(44, 44));
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  PaintCounter counter;
  preview.installEventFilter(&counter);
  QCoreApplication::processEvents();
  const QImage before = preview.grab().toImage();  // grabbing paints too
  const int painted = counter.count;

  preview.setColour(kInk);
  preview.setSymbol(first);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.count, painted);

  preview.setColour(Qt::red);
  WAIT_TRUE(counter.count > painted);
  const QImage recoloured = preview.grab().toImage();
  EXPECT_NE(recoloured, before);

  const int repainted = counter.count;
  preview.setSymbol(second);
  WAIT_TRUE(counter.count > repainted);
  EXPECT_NE(preview.grab().toImage(), recoloured);
}

}  // namespace

TEST(PlanSymbolPreview, DrawsItsSymbolCentredAtEightTenthsOfItsSide) {
  PlanSymbolPreview preview(PlanSymbol::terminal, kInk);
  QImage shown(44, 44, QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  preview.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
  QImage expected(44, 44, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    QPainter p(&expected);
    paintPlanSymbol(p, PlanSymbol::terminal, QPointF(22, 22), kInk, 0.8 * 44);
  }
  EXPECT_EQ(shown, expected);
}

TEST(PlanSymbolPreview, RepaintsWhenColourOrSymbolChanges) {
  {
    SCOPED_TRACE("schema");
    checkRepaints(SchemaSymbol::pump, SchemaSymbol::fan);
  }
  {
    SCOPED_TRACE("plan");
    checkRepaints(PlanSymbol::terminal, PlanSymbol::fuse);
  }
}
