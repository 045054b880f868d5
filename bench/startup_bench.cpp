// Start-up to the login screen (empty store vs. a big project) and the cost of one change to a
// 5,000-point I/O list: UI-thread time and time until it is on disk.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_startup_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_startup_bench

#include "app/application.h"
#include "core/audit/action_logger.h"
#include "core/auth/auth_service.h"
#include "core/model/ids.h"
#include "core/store/key_value_store.h"
#include "core/store/load_pool.h"
#include "core/store/settings_service.h"
#include "ui/frame/main_window.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/screens/login/login_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Created on the first call and shared by both store paths, so files written before the benchmarks
// stay available to all of them. As a static it is destroyed, and its directory removed, only
// after main has returned.
QTemporaryDir& dataDir() {
  static QTemporaryDir dir;
  return dir;
}

QString emptyStore() {
  return QDir(dataDir().path()).filePath(QStringLiteral("empty.sqlite3"));
}
QString bigStore() {
  return QDir(dataDir().path()).filePath(QStringLiteral("big.sqlite3"));
}

// 5,000 I/O points (five with a photo of about 150 kB) and 2,000 audit entries.
void makeBigProject() {
  // No window is ever created here, so leaving the function flushes the store through the
  // Application's destructor. The benchmarks that open this file afterwards depend on that.
  Application app(bigStore());
  QList<IoPoint> points;
  // 110 * 1024 = 112,640 bytes become 150,188 characters of Base64, the size of one stored photo.
  // The array starts uninitialized, so the loop has to fill every byte.
  QByteArray photo(110 * 1024, Qt::Uninitialized);
  for (char& c : photo) c = char(QRandomGenerator::global()->generate());
  const QString photoText = QString::fromLatin1(photo.toBase64());
  for (int i = 0; i < 5000; ++i) {
    IoPoint point(newId(QStringLiteral("io_")), i % 2 ? IoKind::digitalOut : IoKind::analogIn);
    point.label = QStringLiteral("=A01+SV1-K%1").arg(i);
    point.tag = QStringLiteral("Local:3:I.Data.%1").arg(i % 32);
    // The width of 3 is a minimum: 7 gives AN007, while 1234 gives AN1234.
    point.plantId = QStringLiteral("LA100.AN%1").arg(i, 3, 10, QLatin1Char('0'));
    point.terminal = QStringLiteral("X1:%1").arg(i % 40);
    point.comment = QStringLiteral("geprüft am Schaltschrank");
    // True for 0, 1000, 2000, 3000 and 4000, which all carry the same photo text.
    if (i % 1000 == 0) point.photos = {photoText};
    points.append(point);
  }
  app.context()->settings->ioPoints().add(points);
  const AppUser admin{QStringLiteral("admin"), UserRole::programmer};
  // One arg(i) fills both places marked %1, so entry 7 reads "Q7 = 1 → Out.7".
  for (int i = 0; i < 2000; ++i)
    app.context()->actionLog->log(admin, QStringLiteral("io_write"),
                                  QStringLiteral("Q%1 = 1 → Out.%1").arg(i));
}

// Relies on nobody being signed in: window() then puts the login screen at the root. With a user
// signed in the loop would never end. The last processEvents() handles what is still queued once
// the screen is visible.
void showLogin(Application& app) {
  MainWindow* window = app.window();
  window->show();
  while (!qobject_cast<LoginScreen*>(window->currentScreen()) || !window->currentScreen()->isVisible())
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Argument 0 starts on the empty store, 1 on the big one. The reported time runs from before the
// Application's constructor to the end of showLogin().
void BM_StartupToLogin(benchmark::State& state) {
  const QString path = state.range(0) ? bigStore() : emptyStore();
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    auto app = std::make_unique<Application>(path);
    showLogin(*app);
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    // The manual time is already set, so the pause only keeps the teardown out of the CPU time.
    state.PauseTiming();
    app.reset();
    // Reads still running in the pool would otherwise compete with the next round's start-up.
    loadPool()->waitForDone();  // the lists read for this round
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "5000 I/O points + 2000 audit entries" : "empty store");
}
BENCHMARK(BM_StartupToLogin)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The parts of start-up on the big project: reading the store file, and loading the services.
void BM_OpenBigStore(benchmark::State& state) {
  // The store is also destroyed in each iteration, so closing it is part of the figure.
  for (auto _ : state) KeyValueStore store(bigStore());
}
BENCHMARK(BM_OpenBigStore)->Unit(benchmark::kMillisecond)->Iterations(10);

// The store is opened once, outside the loop, so its opening is not counted. Each iteration builds
// a fresh service, loads it and destroys it: the settings for argument 0, the action log for 1.
void BM_LoadBigProject(benchmark::State& state) {
  KeyValueStore store(bigStore());
  for (auto _ : state) {
    if (state.range(0) == 0) {
      SettingsService settings(&store);
      settings.load();
    } else {
      ActionLogger log(&store);
      log.load();
    }
  }
  state.SetLabel(state.range(0) ? "action log" : "project store");
}
BENCHMARK(BM_LoadBigProject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IoChange(benchmark::State& state) {
  Application app(bigStore());
  SettingsService* settings = app.context()->settings;
  KeyValueStore* store = app.context()->store;
  while (!settings->isLoaded()) QCoreApplication::processEvents();
  double uiNs = 0, diskNs = 0;
  int n = 0;
  for (auto _ : state) {
    // Works on a copy with a comment that differs each round, so every update really changes the
    // point. With 50 iterations the points 0 to 49 are touched, of which only point 0 has a photo.
    IoPoint point = settings->ioPoints()[n % 5000];
    point.comment = QStringLiteral("change %1").arg(n);
    QElapsedTimer timer;
    timer.start();
    settings->ioPoints().updateAt(n % 5000, point);
    const qint64 ui = timer.nsecsElapsed();
    QCoreApplication::processEvents();  // hands the batch to the writer
    store->flush();                     // waits until it is on disk
    uiNs += double(ui);
    // The timer was not restarted after the UI reading, so the time to disk includes the UI time.
    diskNs += double(timer.nsecsElapsed());
    ++n;
  }
  state.counters["ui_ms"] = uiNs / n / 1e6;
  state.counters["to_disk_ms"] = diskNs / n / 1e6;
}
BENCHMARK(BM_IoChange)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

// The order matters: the passwords are set before the first Application exists, and the big
// project is written after the QApplication is created but before any benchmark opens its file.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VELMORA_ADMIN_PASSWORD", "bench-admin");
  qputenv("VELMORA_MONTEUR_PASSWORD", "bench-monteur");
  QApplication qapp(argc, argv);
  makeBigProject();
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
