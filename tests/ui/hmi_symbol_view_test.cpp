/*
 * Checks what the HMI symbols draw and when they repaint or animate. The pixel tests build an
 * element with symbolElement(), paint it into an image with render() and compare single points
 * through near(), with over() working out how translucent fills look on the tile. Their sample
 * points repeat the proportions of the drawing, so a change to a symbol's geometry has to be
 * followed here. The later tests work on live views, counting repaints and watching the animation
 * object, and the last one measures the chooser icons in the icon font.
 */
#include "ui/symbols/hmi_symbol_view.h"
#include "ui/theme/icons.h"

#include "core/hmi/hmi_symbols.h"
#include "core/model/enum_names.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QVariantAnimation>

#include <cmath>

using namespace velmora;

namespace {

// render() fills the image with this colour and over() blends against it, so both must use the
// same one. It is opaque, which keeps blended results opaque too.
const QColor kBackground(0x12, 0x16, 0x1F);
// Sample points are computed from this side length and fit only images rendered at the default
// size.
constexpr int kTile = 180;

// With the default range of 0 to 100 a value reads directly as a percentage, so 50.0 is half full.
HmiWidget symbolElement(HmiWidgetKind kind, const TagType& dataType = DataType::boolean, double min = 0.0,
                        double max = 100.0) {
  HmiWidget w;
  w.kind = kind;
  w.dataType = dataType;
  w.min = min;
  w.max = max;
  return w;
}

// The symbol drawn on the dark background of a tile.
QImage render(const HmiWidget& widget, std::optional<double> value, std::optional<QList<bool>> lamps = {},
              QSize size = QSize(kTile, kTile)) {
  HmiSymbolView view;
  view.resize(size);
  // The last argument keeps the animation off, so the same state gives the same image and whole
  // images can be compared.
  view.setState(widget, value, std::move(lamps), false);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(kBackground);
  // DrawChildren without DrawWindowBackground keeps the widget from painting its own background
  // over the filled tile.
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The colour over the tile background, as it shows on the screen.
QColor over(const QColor& colour) {
  // Blends each channel as colour * a + background * (1 - a). White with alpha 0x1F has a = 0.12,
  // so its red becomes about 31 + 16 = 47.
  const double a = colour.alphaF();
  return QColor::fromRgbF(colour.redF() * a + kBackground.redF() * (1 - a),
                          colour.greenF() * a + kBackground.greenF() * (1 - a),
                          colour.blueF() * a + kBackground.blueF() * (1 - a));
}

::testing::AssertionResult near(const QImage& image, QPointF at, const QColor& expected, int tolerance = 12) {
  // toPoint() rounds to the nearest pixel, so (90, 75.6) reads pixel (90, 76). The point must lie
  // inside the image.
  const QColor actual = image.pixelColor(at.toPoint());
  // The largest difference of the three channels decides, so one channel that is off is enough to
  // fail. Alpha is not compared.
  const int diff =
      std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                std::abs(actual.blue() - expected.blue())});
  if (diff <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel at (" << at.x() << ", " << at.y() << ") is " << actual.name().toStdString()
         << ", expected " << expected.name().toStdString();
}

// Searches the view's QObject children, so it depends on the view being the parent of its
// animation.
QVariantAnimation* animationOf(HmiSymbolView& view) {
  return view.findChild<QVariantAnimation*>();
}

}  // namespace

TEST(HmiSymbolView, LampCentreIsWhiteWhenOnAndSlateWhenOff) {
  HmiWidget lamp = symbolElement(HmiWidgetKind::lamp);
  lamp.color = "red";
  // On a 180 pixel tile the bulb's centre is (90, 75.6) and its radius 46.8, which puts the
  // half-way sample at x = 113.4.
  const QPointF centre(kTile / 2.0, 0.42 * kTile);
  const double r = 0.26 * kTile;
  const QImage on = render(lamp, 1.0);
  EXPECT_TRUE(near(on, centre, Qt::white));
  // Half-way out, the bulb's gradient reaches the element colour.
  EXPECT_TRUE(near(on, centre + QPointF(0.5 * r, 0), QColor(0xFF, 0x52, 0x52), 20));
  const QImage off = render(lamp, 0.0);
  EXPECT_TRUE(near(off, centre, over(QColor(0x37, 0x47, 0x4F, 230))));
  // A lamp without a value must look exactly like one that is off, pixel for pixel.
  EXPECT_EQ(render(lamp, std::nullopt), off);
}

TEST(HmiSymbolView, TrafficLightLightsItsLampsFromValueOrList) {
  // Here a = 61.2, so the housing starts at y = 9.36 and is 146.88 high. The lamp centres then
  // fall at y = 41.7, 82.8 and 123.9, from red down to green.
  const double a = std::min(0.42 * kTile, 0.34 * kTile);
  const double top = 0.46 * kTile - 1.2 * a;
  auto lampCentre = [&](int i) { return QPointF(kTile / 2.0, top + (0.22 + 0.28 * i) * 2.4 * a); };
  const QColor colours[] = {QColor(0xFF, 0x52, 0x52), QColor(0xFF, 0xD7, 0x40), QColor(0x69, 0xF0, 0xAE)};
  // lit holds the expected state from top to bottom; an empty initialiser means all three lamps
  // are dark.
  struct Case {
    const char* name;
    HmiWidget element;
    std::optional<double> value;
    std::optional<QList<bool>> lamps;
    std::array<bool, 3> lit;
  };
  const Case cases[] = {
      {"yellow by value",
       symbolElement(HmiWidgetKind::trafficLight, DataType::doubleInt),
       2.0,
       std::nullopt,
       {false, true, false}},
      {"dark without value",
       symbolElement(HmiWidgetKind::trafficLight, DataType::doubleInt),
       std::nullopt,
       std::nullopt,
       {}},
      {"red and yellow from the list",
       symbolElement(HmiWidgetKind::trafficLight),
       std::nullopt,
       QList<bool>{true, true, false},
       {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = render(c.element, c.value, c.lamps);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // A dark lamp lets a lit neighbour's glow shine through, but stays far from its full colour.
      if (c.lit[i]) {
        EXPECT_TRUE(near(image, lampCentre(i), colours[i]));
      } else {
        // A dark lamp passes only if at least one channel is more than 100 away from the lit
        // colour.
        EXPECT_FALSE(near(image, lampCentre(i), colours[i], 100));
      }
    }
  }
}

TEST(HmiSymbolView, ValveIsGreenWhenOpenAndRedWhenClosedWhateverItsColour) {
  HmiWidget valve = symbolElement(HmiWidgetKind::valve);
  // Blue appears in none of the expected colours below, so a valve that followed its element
  // colour would fail.
  valve.color = "blue";
  const double c = kTile / 2.0;
  // Inside the left half of the bow tie, and on the handle beside the stem (horizontal when open).
  const QPointF body(c - c / 3, c);
  // With c = 90 the body sample is (60, 90) and this one (108, 39.8). The open valve's handle
  // covers it; on the closed valve the handle is turned away and the bare background shows.
  const QPointF handleSide(c + 0.2 * c, c - 0.9 * 0.62 * c);
  const QImage open = render(valve, 1.0);
  // The body is translucent, with alpha 140 open and 64 closed, so it is compared after blending.
  // The handle is opaque and compared directly.
  EXPECT_TRUE(near(open, body, over(QColor(0x69, 0xF0, 0xAE, 140))));
  EXPECT_TRUE(near(open, handleSide, QColor(0x69, 0xF0, 0xAE)));
  const QImage closed = render(valve, 0.0);
  EXPECT_TRUE(near(closed, body, over(QColor(0xFF, 0x52, 0x52, 64))));
  EXPECT_TRUE(near(closed, handleSide, kBackground));
}

TEST(HmiSymbolView, BarFillsUpToTheFraction) {
  HmiWidget bar = symbolElement(HmiWidgetKind::analogDisplay, DataType::real);
  const double y = 0.62 * kTile;
  // The track runs from x = 14.4 over 151.2 pixels, so at 50 the fill ends at x = 90. The samples
  // at 45 % and 55 % sit about 7.5 pixels to either side of that edge.
  const double left = 0.08 * kTile, width = 0.84 * kTile;
  const QColor empty = over(QColor(255, 255, 255, 0x1F));
  const QImage half = render(bar, 50.0);
  EXPECT_FALSE(near(half, {left + 0.45 * width, y}, empty, 30));
  EXPECT_TRUE(near(half, {left + 0.55 * width, y}, empty));
  // Below the minimum and with minimum = maximum the bar stays empty; above the maximum it is full.
  EXPECT_TRUE(near(render(bar, -20.0), {left + 0.1 * width, y}, empty));
  // A range from 5 to 5 has no width to take a fraction of. The slider is sampled at the bar's
  // coordinates, so both must keep their track in the same place.
  EXPECT_TRUE(near(render(symbolElement(HmiWidgetKind::slider, DataType::real, 5, 5), 5.0),
                   {left + 0.1 * width, y}, empty));
  EXPECT_TRUE(near(render(bar, 500.0), {left + 0.95 * width, y}, QColor(0x64, 0xFF, 0xDA), 20));
}

TEST(HmiSymbolView, TankLiquidStaysBelowItsLevelAndInsideTheTank) {
  const HmiWidget tank = symbolElement(HmiWidgetKind::tank, DataType::real);
  // This gives wt = 90 and ht = 129.6, so the tank spans x from 45 to 135 and y from 19.8 to
  // 149.4. Half full, the level is near y = 84.6, between the samples at y = 45.7 and 123.5.
  const double wt = std::min(0.5 * kTile, 0.55 * kTile), ht = std::min(0.72 * kTile, 0.9 * kTile);
  const double left = (kTile - wt) / 2, top = 0.47 * kTile - ht / 2, bottom = top + ht;
  const QPointF above(left + 0.85 * wt, top + 0.2 * ht), below(left + 0.85 * wt, bottom - 0.2 * ht);
  const QColor empty = over(QColor(0, 0, 0, 0x42));
  const QImage half = render(tank, 50.0);
  EXPECT_TRUE(near(half, above, empty));
  // The blue channel is enough to tell liquid from an empty tank, where it is only about 23.
  EXPECT_GT(half.pixelColor(below.toPoint()).blue(), 150);
  EXPECT_TRUE(near(render(tank, 0.0), below, empty));
  // Nearly full or nearly empty, the wave would reach past the tank's top or bottom.
  for (const double value : {99.9, 0.1}) {
    SCOPED_TRACE(value);
    const QImage image = render(tank, value);
    // Scans the middle 60 % of the width, three pixels outside the top and bottom edges. The
    // tolerance of 2 catches even a faint trace of liquid.
    for (double x = left + 0.2 * wt; x < left + 0.8 * wt; x += 2) {
      EXPECT_TRUE(near(image, {x, top - 3}, kBackground, 2));
      EXPECT_TRUE(near(image, {x, bottom + 3}, kBackground, 2));
    }
  }
}

TEST(HmiSymbolView, EveryKindPaintsAtAnySize) {
  // Tiny, flat and huge areas: nothing may hang (the conveyor steps along its belt) or crash.
  const QSize sizes[] = {{1, 1}, {3, 400}, {400, 3}, {60, 40}, {kTile, kTile}, {900, 700}};
  for (const HmiWidgetKind kind : enumValues<HmiWidgetKind>()) {
    SCOPED_TRACE(enumName(kind).toStdString());
    const HmiWidget widget = symbolElement(kind, HmiSymbols::defaultDataType(kind));
    for (const QSize size : sizes) {
      for (const std::optional<double> value : {std::optional<double>(), std::optional<double>(60.5)}) {
        const QImage image = render(widget, value, std::nullopt, size);
        // The areas with a side of 10 pixels or less only have to survive painting; the larger
        // ones must also differ from a blank tile, with or without a value.
        if (size.width() > 10 && size.height() > 10) {
          QImage blank(size, image.format());
          blank.fill(kBackground);
          EXPECT_NE(image, blank) << "nothing drawn at " << size.width() << "x" << size.height();
        }
      }
    }
  }
}

TEST(HmiSymbolView, RepaintsOnlyWhenItsStateChanges) {
  HmiSymbolView view;
  view.resize(kTile, kTile);
  const HmiWidget gauge = symbolElement(HmiWidgetKind::gauge, DataType::real);
  view.setState(gauge, 10.0, std::nullopt, true);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.repaintCount() > 0; }));
  // Handles paints that are still pending, so they count towards the baseline and not towards the
  // checks below.
  QCoreApplication::processEvents();
  const int painted = view.repaintCount();

  view.setState(gauge, 10.0, std::nullopt, true);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.repaintCount(), painted);

  view.setState(gauge, 10.5, std::nullopt, true);
  // The count must rise by exactly one. The gauge is in run mode here, so an animation on it would
  // add repaints and break these exact counts.
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.repaintCount() == painted + 1; }));

  // A changed lamp list repaints too, element by element.
  const HmiWidget light = symbolElement(HmiWidgetKind::trafficLight);
  // Switching the same view to another element is a change of state as well, hence painted + 2.
  // Sending an equal list again adds nothing, and changing only the middle lamp brings the third
  // repaint.
  view.setState(light, std::nullopt, QList<bool>{true, false, false}, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.repaintCount() == painted + 2; }));
  view.setState(light, std::nullopt, QList<bool>{true, false, false}, true);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.repaintCount(), painted + 2);
  view.setState(light, std::nullopt, QList<bool>{true, true, false}, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.repaintCount() == painted + 3; }));
}

TEST(HmiSymbolView, AnimatesOnlyMovingKindsThatAreOnInRunMode) {
  // animate is the run mode flag passed to setState(); runs is whether the animation should then
  // be running.
  struct Case {
    HmiWidgetKind kind;
    double value;
    bool animate;
    bool runs;
  };
  // Each moving kind needs both a value that counts as on and run mode. For the tank, 40 is on and
  // 0 is off; lamp and valve stay still even when on.
  const Case cases[] = {
      {HmiWidgetKind::motor, 1.0, true, true},    {HmiWidgetKind::pump, 1.0, true, true},
      {HmiWidgetKind::conveyor, 1.0, true, true}, {HmiWidgetKind::tank, 40.0, true, true},
      {HmiWidgetKind::motor, 0.0, true, false},   {HmiWidgetKind::tank, 0.0, true, false},
      {HmiWidgetKind::motor, 1.0, false, false},  {HmiWidgetKind::lamp, 1.0, true, false},
      {HmiWidgetKind::valve, 1.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.kind).toStdString() + " " + std::to_string(c.value) +
                 (c.animate ? " run" : " edit"));
    // A fresh view for each case keeps the animation state of one from reaching the next. It is
    // never shown, as setState() alone must start the animation.
    HmiSymbolView view;
    view.setState(symbolElement(c.kind, HmiSymbols::defaultDataType(c.kind)), c.value, std::nullopt,
                  c.animate);
    EXPECT_EQ(animationOf(view)->state() == QAbstractAnimation::Running, c.runs);
  }

  // Switched off, the motor stops at the start of its turn; switched on again it moves again.
  HmiSymbolView view;
  const HmiWidget motor = symbolElement(HmiWidgetKind::motor);
  view.setState(motor, 1.0, std::nullopt, true);
  QVariantAnimation* animation = animationOf(view);
  // Waits until the motor has really turned, otherwise the current time of 0 checked after
  // switching off would prove nothing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return animation->currentValue().toDouble() > 0.0; }));
  view.setState(motor, 0.0, std::nullopt, true);
  EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(animation->currentTime(), 0);
  // The value is on again but run mode is off, so the animation must stay stopped until the next
  // call turns run mode on.
  view.setState(motor, 1.0, std::nullopt, false);
  EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
  view.setState(motor, 1.0, std::nullopt, true);
  EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
  EXPECT_EQ(animation->duration(), 1600);
}

TEST(HmiSymbolView, OnlyAnimatedSymbolsRepaintOnAnimationFrames) {
  QWidget window;
  window.resize(2 * kTile, kTile);
  auto* motor = new HmiSymbolView(&window);
  auto* lamp = new HmiSymbolView(&window);
  // The two views lie side by side without overlapping, so a repaint of the motor's area does not
  // take in the lamp.
  motor->setGeometry(0, 0, kTile, kTile);
  lamp->setGeometry(kTile, 0, kTile, kTile);
  motor->setState(symbolElement(HmiWidgetKind::motor), 1.0, std::nullopt, true);
  lamp->setState(symbolElement(HmiWidgetKind::lamp), 1.0, std::nullopt, true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The lamp's first paint has to be over before its count is taken, or it would look like a
  // repaint caused by the motor.
  ASSERT_TRUE(QTest::qWaitFor([&] { return lamp->repaintCount() > 0; }));
  const int lampPaints = lamp->repaintCount();
  const int motorPaints = motor->repaintCount();
  // Three more motor repaints show that frames are being drawn, which gives the unchanged lamp
  // count below its meaning.
  EXPECT_TRUE(QTest::qWaitFor([&] { return motor->repaintCount() >= motorPaints + 3; }));
  EXPECT_EQ(lamp->repaintCount(), lampPaints);
}

TEST(HmiSymbolIcons, ChooserIconsAreGlyphsOfTheIconFont) {
  // The font has to be loaded before its family name is used; without it the widths measured below
  // would belong to a fallback font.
  ASSERT_TRUE(Icons::load());
  QFont font(Icons::family());
  // At 24 pixels a square glyph advances by about 24, so the limit of 25 leaves one pixel for
  // rounding.
  font.setPixelSize(24);
  const QFontMetrics metrics(font);
  for (const HmiWidgetKind kind : enumValues<HmiWidgetKind>()) {
    const QString name = HmiSymbols::chooserIcon(kind);
    // A ligature draws one square glyph; an unknown name would draw its letters.
    EXPECT_LE(metrics.horizontalAdvance(name), 25) << name.toStdString();
  }
}
