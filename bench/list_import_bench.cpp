// Importing into the I/O list as the user does it, with the I/O list screen open in a 1280x820
// window: a CSV file of two-cell rows ("a,b") through the import (20,000 rows; 100,000, as many as
// a list may hold; 1,000,000), and a cable list of two-cell rows (designation and remark) opened
// and assigned. Each run starts a fresh program with its own
// store and gives:
// - longest_ui_stall_ms: the longest time the UI thread did not turn its event loop, from choosing
//   the file until the outcome is shown (the list painted, the refusal or the dialog shown);
// - peak_MB: the resident memory's high-water mark above the level before the file was chosen,
//   until the outcome is shown; peak_to_close_MB the same until the program has closed, so that
//   it takes in the store writing the list;
// - close_ms: closing the program afterwards (the store writes what is not on disk yet);
// - entries: the I/O points the list holds afterwards (I/O import).
// The iteration time is the whole wait as the user sees it.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_list_import_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_list_import_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/store/settings_service.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/io_check/cable_dialog.h"
#include "ui/screens/io_check/io_file_actions.h"
#include "ui/screens/io_check/io_list_screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

using namespace velmora;

namespace {

// The longest gap between two turns of the event loop while it runs.
class StallWatch {
 public:
  StallWatch() {
    m_beat.setInterval(1);
    QObject::connect(&m_beat, &QTimer::timeout, &m_beat, [this] { turn(); });
    m_clock.start();
    m_beat.start();
  }
  void turn() {
    m_longest = std::max(m_longest, m_clock.elapsed() - m_last);
    m_last = m_clock.elapsed();
  }
  qint64 longest() {
    turn();
    return m_longest;
  }

 private:
  QTimer m_beat;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  qint64 m_longest = 0;
};

QString writeRows(const QString& folder, const char* name, const std::string& header, qint64 rows,
                  const std::function<std::string(qint64)>& row) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(name));
  std::ofstream out(path.toStdString(), std::ios::binary);
  out << header;
  for (qint64 i = 0; i < rows; ++i) out << row(i) << '\n';
  return path;
}

struct Program {
  QTemporaryDir dir;
  std::unique_ptr<Application> app =
      std::make_unique<Application>(QDir(dir.path()).filePath(QStringLiteral("store.sqlite3")));
  IoListScreen* screen = nullptr;

  Program() {
    bench::waitFor(app->context()->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    app->window()->resize(1280, 820);
    app->window()->show();
    screen = new IoListScreen(app->context());
    app->window()->push(screen);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }

  // Runs the event loop until `done` holds, then until the table has been painted.
  void waitUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  double close() {
    QElapsedTimer clock;
    clock.start();
    app->close();
    app.reset();
    return double(clock.elapsed());
  }
};

struct Figures {
  double stallMs = 0, peakMb = 0, peakToCloseMb = 0, closeMs = 0, entries = 0, fileMb = 0;

  void report(benchmark::State& state) const {
    state.counters["longest_ui_stall_ms"] = stallMs;
    state.counters["peak_MB"] = peakMb;
    state.counters["peak_to_close_MB"] = peakToCloseMb;
    state.counters["close_ms"] = closeMs;
    state.counters["entries"] = entries;
    state.counters["file_MB"] = fileMb;
  }
};

// Runs `action` from a fresh program and measures it until `done`.
template <typename Setup, typename Action, typename Done>
Figures measure(benchmark::State& state, const QString& path, Setup setup, Action action, Done done) {
  Program program;
  setup(program);
  malloc_trim(0);
  const qint64 base = bench::statusKb("VmRSS:");
  bench::resetPeak();
  QElapsedTimer clock;
  Figures figures;
  {
    StallWatch watch;
    clock.start();
    action(program);
    program.waitUntil([&] { return done(program); });
    figures.stallMs = double(watch.longest());
  }
  state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  figures.peakMb = double(bench::statusKb("VmHWM:") - base) / 1024.0;
  figures.entries = double(program.app->context()->settings->ioPoints().size());
  figures.fileMb = double(QFile(path).size()) / (1 << 20);
  figures.closeMs = program.close();
  figures.peakToCloseMb = double(bench::statusKb("VmHWM:") - base) / 1024.0;
  return figures;
}

void BM_IoImport(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = writeRows(dir.path(), "ios.csv", "", state.range(0), [](qint64) { return "a,b"; });
  Figures figures;
  for (auto _ : state) {
    figures = measure(
        state, path, [](Program&) {}, [&path](Program& p) { p.screen->fileActions()->importFile(path); },
        [](Program& p) { return !p.app->window()->currentMessage().isEmpty(); });
  }
  figures.report(state);
}
BENCHMARK(BM_IoImport)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The cable list opened, its header row set to 1 and the numbers assigned to 1,000 points.
void BM_CableList(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path =
      writeRows(dir.path(), "kabel.csv", "Kabelbezeichnung,Bemerkung\n", state.range(0),
                [](qint64 i) { return "-1W" + std::to_string(i) + ",Pumpe " + std::to_string(i); });
  Figures figures;
  for (auto _ : state) {
    CableDialog* dialog = nullptr;
    bool finished = false;
    figures = measure(
        state, path,
        [](Program& p) {
          QList<IoPoint> points;
          for (int i = 0; i < 1000; ++i) {
            IoPoint point(QStringLiteral("io_%1").arg(i), IoKind::digitalIn);
            point.label = QStringLiteral("Pumpe %1").arg(i * 7);
            points.append(point);
          }
          p.app->context()->settings->ioPoints().add(points);
          QCoreApplication::processEvents();
        },
        [&](Program& p) {
          QObject::connect(p.screen->fileActions(), &IoFileActions::cableDialogOpened, p.screen,
                           [&](CableDialog* opened) {
                             dialog = opened;
                             QObject::connect(dialog, &QDialog::finished, dialog, [&] { finished = true; });
                             dialog->headerField()->setText(QStringLiteral("1"));
                             Q_EMIT dialog->headerField()->textEdited(QStringLiteral("1"));
                             dialog->assignButton()->click();
                           });
          p.screen->fileActions()->openCableList(path);
        },
        [&](Program& p) { return finished || (!dialog && !p.app->window()->currentMessage().isEmpty()); });
  }
  figures.report(state);
}
BENCHMARK(BM_CableList)
    ->Arg(20'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::runScreenBenchmarks(argc, argv);
}
