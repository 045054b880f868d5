// The PDF page view with a plan of 200 A3 pages in a 1200×800 view: opening the file to its first
// page shown, the UI thread's time for a page turn and for a zoom step (each with the repaint, not
// waiting for the render), and scrolling through all pages with the default cache: its peak bytes
// and the process's peak memory. CPU is the UI thread's own time.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_plan_view_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_plan_view_bench

#include "bench_support.h"
#include "screen_bench_main.h"
#include "support/pdf_builder.h"
#include "ui/pdf/pdf_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace velmora;

namespace {

constexpr int kPages = 200;

// The plan is written once for all benchmarks.
const QString& planPath() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(QStringLiteral("plan.pdf"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(testing::makePdf(testing::samplePlan(kPages)));
    return file;
  }();
  return path;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

std::unique_ptr<PdfView> shownView() {
  auto view = std::make_unique<PdfView>();
  view->resize(1200, 800);
  view->show();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  return view;
}

// Runs the event loop until every visible page is drawn from renders at the current zoom.
bool waitUntilRendered(PdfView& view) {
  if (view.visiblePagesRendered()) return true;
  QEventLoop loop;
  QObject::connect(&view, &PdfView::rendered, &loop, [&] {
    if (view.visiblePagesRendered()) loop.quit();
  });
  QObject::connect(&view, &PdfView::documentFailed, &loop, &QEventLoop::quit);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  return view.visiblePagesRendered();
}

std::unique_ptr<PdfView> openedView() {
  std::unique_ptr<PdfView> view = shownView();
  view->setDocument(planPath());
  waitUntilRendered(*view);
  return view;
}

void BM_OpenToFirstPageShown(benchmark::State& state) {
  int paints = 0, renders = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<PdfView> view = shownView();
    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    QObject::connect(view.get(), &PdfView::rendered, view.get(), [&] { ++renders; });
    state.ResumeTiming();
    view->setDocument(planPath());
    if (!waitUntilRendered(*view)) state.SkipWithError("the first page was not rendered");
    view->viewport()->repaint();
    state.PauseTiming();
    paints += counter.paints;
    view.reset();
    state.ResumeTiming();
  }
  state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
  state.counters["renders"] = benchmark::Counter(renders, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenToFirstPageShown)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// A jump to a page not visited lately: the scroll, the new request and the repaint, which shows
// what is cached of the page (at first a white sheet). Between turns the renders come in.
void BM_PageTurn(benchmark::State& state) {
  std::unique_ptr<PdfView> view = openedView();
  int page = 1;
  for (auto _ : state) {
    page = (page - 1 + 37) % kPages + 1;  // strides through the document, back to a page only after 200 turns
    view->goToPage(page);
    view->viewport()->repaint();
    state.PauseTiming();
    waitUntilRendered(*view);
    state.ResumeTiming();
  }
  state.counters["cached_MB"] = double(view->cachedBytes()) / (1 << 20);
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->Iterations(100);

// One step in or out (between zoom 1 and 8) with the repaint, which draws the renders of the
// previous step scaled while the new ones are rendered.
void BM_ZoomStep(benchmark::State& state) {
  std::unique_ptr<PdfView> view = openedView();
  view->goToPage(5);
  waitUntilRendered(*view);
  bool in = true;
  for (auto _ : state) {
    if (in && view->zoom() * 1.25 > PdfView::kMaxZoom) in = false;
    if (!in && view->zoom() / 1.25 < 1) in = true;
    in ? view->zoomIn() : view->zoomOut();
    view->viewport()->repaint();
    state.PauseTiming();
    waitUntilRendered(*view);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->Iterations(40);

// Every page in turn, each waited for until rendered, with the cache at its default limit.
void BM_ScrollThroughAllPages(benchmark::State& state) {
  qint64 peakCache = 0;
  double msPerPage = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<PdfView> view = openedView();
    bench::resetPeak();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    for (int page = 1; page <= kPages; ++page) {
      view->goToPage(page);
      view->viewport()->repaint();
      if (!waitUntilRendered(*view)) state.SkipWithError("a page was not rendered");
      peakCache = std::max(peakCache, view->cachedBytes());
    }
    msPerPage = double(clock.nsecsElapsed()) / 1e6 / kPages;
  }
  state.counters["ms_per_page"] = msPerPage;
  state.counters["peak_cache_MB"] = double(peakCache) / (1 << 20);
  state.counters["cache_limit_MB"] = double(PdfView::kDefaultCacheBytes) / (1 << 20);
  state.counters["peak_rss_MB"] = double(bench::statusKb("VmHWM:")) / 1024;
}
BENCHMARK(BM_ScrollThroughAllPages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return velmora::bench::runScreenBenchmarks(argc, argv);
}
