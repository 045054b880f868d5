// The graphs screen with 8 watched series of 7,200 samples each (two full hours): the UI thread's
// time to follow one new sample per series — the refresh with its repaint as the event loop runs
// it, the refresh without painting, and the repaint of the chart alone — for the whole recording
// and for a 60 s zoom window. CPU is the UI thread's own time.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_graphs_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_graphs_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/graphs/data_logger.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/graphs/graph_chart.h"
#include "ui/screens/graphs/graphs_screen.h"

#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace velmora;

namespace {

constexpr int kSeries = 8;

struct Screen {
  QTemporaryDir dir;
  Application app{QDir(dir.path()).filePath(QStringLiteral("store.sqlite3"))};
  GraphsScreen* screen = nullptr;
  DataLogger* logger = app.context()->dataLogger;

  explicit Screen(int zoomSeconds) {
    bench::waitFor(app.context()->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    MainWindow* window = app.window();
    window->resize(1280, 820);
    window->show();
    // Two hours of samples, one a second, ending now.
    GraphRecording recording;
    const qint64 now = MicroDateTime::currentDateTime().microsSinceEpoch();
    for (int s = 0; s < kSeries; ++s) {
      const QString tag = QStringLiteral("Program:AHU%1.AI_Value").arg(s);
      recording.watches.append({tag, DataType::real, DataLogger::kPalette[std::size_t(s)]});
      GraphSeries series{tag};
      for (qsizetype i = 0; i < DataLogger::kMaxSamples; ++i)
        series.samples.append(
            {MicroDateTime::fromMicrosSinceEpoch(now - (DataLogger::kMaxSamples - i) * 1'000'000),
             20 + 10 * s + 5 * std::sin(double(i) / (30 + s))});
      recording.series.append(series);
    }
    logger->replace(recording);
    logger->start();
    screen = new GraphsScreen(app.context());
    window->push(screen);
    screen->setZoomSeconds(zoomSeconds);
    settle();
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  void recordOnePerSeries(int n) {
    for (const WatchSeries& watch : logger->watches()) logger->record(watch.tag, 25 + std::sin(n));
  }
};

void BM_NewSampleToRepaintedChart(benchmark::State& state) {
  Screen s(int(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    s.recordOnePerSeries(++n);
    Screen::settle();  // the coalesced refresh, then the repaint it asks for
  }
  const auto lines = s.screen->chart()->lines();
  state.counters["points_per_line"] = double(lines.isEmpty() ? 0 : lines[0].points.size());
  state.SetLabel(state.range(0) ? "zoom 60 s" : "whole recording");
}
BENCHMARK(BM_NewSampleToRepaintedChart)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same without painting: the refresh itself (new points, ranges, legend and cursor texts).
void BM_NewSampleToRefreshedScreen(benchmark::State& state) {
  Screen s(int(state.range(0)));
  s.app.window()->setUpdatesEnabled(false);
  int n = 0;
  for (auto _ : state) {
    s.recordOnePerSeries(++n);
    Screen::settle();
  }
  state.SetLabel(state.range(0) ? "zoom 60 s" : "whole recording");
}
BENCHMARK(BM_NewSampleToRefreshedScreen)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ChartRepaintAlone(benchmark::State& state) {
  Screen s(int(state.range(0)));
  for (auto _ : state) s.screen->chart()->chartView()->viewport()->repaint();
  state.SetLabel(state.range(0) ? "zoom 60 s" : "whole recording");
}
BENCHMARK(BM_ChartRepaintAlone)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  return velmora::bench::runScreenBenchmarks(argc, argv);
}
