// Painting an HMI screen of 100 symbols, 20 of them animated (conveyors, motors, pumps and tanks
// that are on), laid out as the run mode does at 1400 pixels width with tiles of 180 (8 columns).
// AnimationFrame is the UI-thread work of one animation frame: the 20 moving symbols take their
// next phase and repaint their tiles (the other 80 are not touched). FullGrid paints all 100 tiles
// (first show, resize); VisibleWindow paints what a 1400x900 window shows of the grid.
// Time is wall time; CPU is the process's time, including Qt's GUI thread pool: Qt 6.4's raster
// engine hands every fill of 96 or more spans to that pool and waits, which on a busy machine costs
// more than the fill itself.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_hmi_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_hmi_bench

#include "core/hmi/hmi_symbols.h"
#include "ui/symbols/hmi_symbol_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVariantAnimation>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace velmora;

namespace {

constexpr int kWidth = 1400;
constexpr int kWindowHeight = 900;
constexpr int kTileSize = 180;
constexpr int kGap = 10;
constexpr int kSymbols = 100;

// Every fifth element moves; the others go through the remaining kinds, on and off in turn.
HmiWidget elementAt(int i) {
  static const HmiWidgetKind moving[] = {HmiWidgetKind::conveyor, HmiWidgetKind::motor, HmiWidgetKind::pump,
                                         HmiWidgetKind::tank};
  static const HmiWidgetKind still[] = {
      HmiWidgetKind::lamp,           HmiWidgetKind::button,        HmiWidgetKind::toggle,
      HmiWidgetKind::checkbox,       HmiWidgetKind::gauge,         HmiWidgetKind::trafficLight,
      HmiWidgetKind::digitalDisplay, HmiWidgetKind::analogDisplay, HmiWidgetKind::slider,
      HmiWidgetKind::valve,          HmiWidgetKind::textLabel};
  HmiWidget w;
  w.kind = i % 5 == 0 ? moving[(i / 5) % 4] : still[i % 11];
  w.dataType = HmiSymbols::defaultDataType(w.kind);
  w.unit = w.dataType == DataType::real ? QStringLiteral("°C") : QString();
  return w;
}

double valueAt(int i) {
  if (i % 5 == 0) return 62.5;  // on, and a tank two thirds full
  return i % 2 ? 1.0 : 0.0;
}

struct Grid {
  Grid() {
    const int columns = static_cast<int>(std::ceil(double(kWidth) / (kTileSize + kGap)));
    const int tile = (kWidth - (columns - 1) * kGap) / columns;
    const int rows = (kSymbols + columns - 1) / columns;
    window.resize(kWidth, rows * (tile + kGap));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x16, 0x1F));
    window.setPalette(palette);
    for (int i = 0; i < kSymbols; ++i) {
      auto* view = new HmiSymbolView(&window);
      // The symbol fills the tile above its label and subtitle, inside the tile's padding.
      view->setGeometry((i % columns) * (tile + kGap) + 8, (i / columns) * (tile + kGap) + 8, tile - 16,
                        tile - 8 - 6 - 36);
      view->setState(elementAt(i), valueAt(i), std::nullopt, true);
      if (auto* animation = view->findChild<QVariantAnimation*>();
          animation && animation->state() == QAbstractAnimation::Running) {
        // Frames are driven by hand below, not by the clock.
        animation->pause();
        animations.append(animation);
        animatedRegion += view->geometry();
      }
    }
  }
  QWidget window;
  QList<QVariantAnimation*> animations;
  QRegion animatedRegion;
};

Grid& grid() {
  static Grid g;
  return g;
}

void BM_AnimationFrame(benchmark::State& state) {
  Grid& g = grid();
  QImage image(g.window.size(), QImage::Format_ARGB32_Premultiplied);
  int time = 0;
  for (auto _ : state) {
    time = (time + 16) % 1600;
    for (QVariantAnimation* animation : g.animations) animation->setCurrentTime(time);
    g.window.render(&image, QPoint(), g.animatedRegion);
  }
  state.counters["animated"] = static_cast<double>(g.animations.size());
}

void BM_FullGrid(benchmark::State& state) {
  Grid& g = grid();
  QImage image(g.window.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) g.window.render(&image);
}

void BM_VisibleWindow(benchmark::State& state) {
  Grid& g = grid();
  QImage image(kWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) g.window.render(&image, QPoint(), QRegion(0, 0, kWidth, kWindowHeight));
}

}  // namespace

BENCHMARK(BM_AnimationFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullGrid)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisibleWindow)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
