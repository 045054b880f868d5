// What one mark of an I/O point wakes. A project of 10,000 I/O points, 300 faults, 40 logic pages,
// 40 HMI screens and 40 schemas; on the window's stack the home screen, the fault list, the logic
// list and the I/O list, as after walking from one to the next. The figure is the UI thread's time
// from the mark to the end of the work it causes (the slots that run and the events they post);
// the counters name how many slots are connected to the signals a mark sends (before the lists had
// their own listeners, the service's changed() followed every list change).
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_signals_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_signals_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/store/settings_service.h"
#include "io_points.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/faults/faults_screen.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/screens/logic/logic_screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// The slots connected to one signal of an object. QObject::receivers() is protected; a pointer to
// it taken through a derived class may be applied to any object.
struct Receivers : QObject {
  static int of(const QObject* object, const char* signal) {
    return (object->*(&Receivers::receivers))(signal);
  }
};

void BM_MarkOneIoPoint(benchmark::State& state) {
  QTemporaryDir dir;
  Application app(QDir(dir.path()).filePath(QStringLiteral("store.sqlite3")));
  AppContext* ctx = app.context();
  bench::waitFor(ctx->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
  SettingsService* settings = ctx->settings;
  settings->ioPoints().add(bench::ioProject());
  for (int i = 0; i < 300; ++i) {
    Fault fault;
    fault.id = QStringLiteral("f_%1").arg(i);
    fault.label = QStringLiteral("Störung %1").arg(i);
    fault.tag = QStringLiteral("Program:HK.Fault_%1").arg(i);
    settings->faults().add(fault);
  }
  for (int i = 0; i < 40; ++i) {
    LogicPage page;
    page.id = QStringLiteral("l_%1").arg(i);
    page.name = QStringLiteral("Seite %1").arg(i);
    settings->logicPages().add(page);
    settings->hmiScreens().add({QStringLiteral("hmi_%1").arg(i), QStringLiteral("Bild %1").arg(i), {}});
    settings->schemas().add({QStringLiteral("sch_%1").arg(i),
                             QStringLiteral("Schema %1").arg(i),
                             QStringLiteral("Heizkreis"),
                             {}});
  }
  app.window()->resize(1280, 820);
  app.window()->show();
  app.window()->push(new FaultsScreen(ctx));
  app.window()->push(new LogicScreen(ctx));
  app.window()->push(new IoListScreen(ctx));
  QCoreApplication::processEvents();

  const QString id = settings->ioPoints()[1].id;  // a point that is not marked yet
  bool marked = false;
  for (auto _ : state) {
    marked = !marked;
    QElapsedTimer clock;
    clock.start();
    settings->setIoMarked(id, marked);
    QCoreApplication::processEvents();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
  // Every slot that a mark wakes: those of the I/O list's own signal and, while the service
  // forwarded every list change, those of the service's.
  state.counters["iosListeners"] = Receivers::of(&settings->ioPoints(), SIGNAL(changed()));
  state.counters["serviceListeners"] = Receivers::of(settings, SIGNAL(changed()));
}
BENCHMARK(BM_MarkOneIoPoint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  return bench::runScreenBenchmarks(argc, argv);
}
