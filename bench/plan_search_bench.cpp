// Searching three plans of 200 A3 pages on the plan screen, each search on a newly opened screen
// (no page texts read yet), timed until the user sees its outcome: a hit in the current document,
// a hit only in the last of the other documents (the store switches to it), and a text found
// nowhere (every document read to its end).
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_plan_search_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_plan_search_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/plans/plan_service.h"
#include "screen_bench_main.h"
#include "support/pdf_builder.h"
#include "ui/frame/main_window.h"
#include "ui/screens/plans/plan_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velmora;

namespace {

constexpr int kPages = 200;

struct Project {
  QTemporaryDir dir;
  std::unique_ptr<Application> app;
};

// Three plans; only the second of the others holds "Übergabestation Süd", on its last page.
Project& project() {
  static Project p = [] {
    Project made;
    qputenv("HOME", made.dir.path().toUtf8());
    made.app = std::make_unique<Application>(QDir(made.dir.path()).filePath(QStringLiteral("store.sqlite3")));
    bench::waitFor(made.app->context()->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    made.app->window()->resize(1200, 800);
    made.app->window()->show();
    const QStringList names = {QStringLiteral("UV2"), QStringLiteral("UV3"), QStringLiteral("UV1")};
    for (const QString& name : names) {
      QList<testing::PdfPage> pages = testing::samplePlan(kPages, name);
      if (name == QLatin1String("UV3"))
        pages.last().texts.append({{100, 800}, QStringLiteral("Übergabestation Süd")});
      const QString path = made.dir.filePath(name + QStringLiteral(".pdf"));
      QFile file(path);
      if (file.open(QIODevice::WriteOnly)) file.write(testing::makePdf(pages));
      file.close();
      bench::waitFor(made.app->context()->plans->setPdf(path));
    }
    return made;
  }();
  return p;
}

void runUntil(const std::function<bool()>& done) {
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
}

// A fresh screen on the current plan "UV1", its viewer ready.
PlanScreen* openScreen() {
  AppContext* ctx = project().app->context();
  ctx->plans->switchTo(ctx->plans->documents().last());
  auto* screen = new PlanScreen(ctx, ctx->plans, PlanScreen::Mode::plan);
  project().app->window()->push(screen);
  runUntil([screen] { return screen->pageCount() > 0; });
  return screen;
}

void searchTimed(benchmark::State& state, const QString& query,
                 const std::function<bool(PlanScreen*)>& seen) {
  for (auto _ : state) {
    PlanScreen* screen = openScreen();
    QElapsedTimer clock;
    clock.start();
    screen->search(query);
    runUntil([&] { return !screen->searching() && seen(screen); });
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    project().app->window()->pop();
    QCoreApplication::processEvents();
  }
}

void BM_HitInTheCurrentDocument(benchmark::State& state) {
  searchTimed(state, QStringLiteral("Pumpe P150.3"), [](PlanScreen* s) { return !s->matches().isEmpty(); });
}
BENCHMARK(BM_HitInTheCurrentDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_HitOnlyInTheLastOtherDocument(benchmark::State& state) {
  searchTimed(state, QStringLiteral("übergabestation süd"), [](PlanScreen* s) {
    return !s->matches().isEmpty() && s->store()->currentDocument().endsWith(QLatin1String("UV3.pdf"));
  });
}
BENCHMARK(BM_HitOnlyInTheLastOtherDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_NoHitAnywhere(benchmark::State& state) {
  searchTimed(state, QStringLiteral("nirgends"), [](PlanScreen* s) { return s->matchIndex() == -1; });
}
BENCHMARK(BM_NoHitAnywhere)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::runScreenBenchmarks(argc, argv, [] { project().app.reset(); });
}
