// An HMI screen of 100 elements (20 of them moving machines) in run mode against the simulated
// controller, polled every 200 ms. PollCycleUiThread: the UI thread's time per poll cycle (collect
// the tags and send the read, then merge the values and update the tiles), measured around that
// work alone; its CPU column is the whole iteration, the idle rest of the period included.
// RepaintVisibleGrid: a repaint of the tiles in view; AnimationFrame: a repaint of the moving
// symbols in view, which is all a frame repaints. Their CPU is the process's time, Qt's GUI thread
// pool included. The simulated values move, so tiles change every cycle.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_hmi_poll_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_hmi_poll_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/hmi/hmi_poll.h"
#include "core/hmi/hmi_symbols.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/frame/shown_poller.h"
#include "ui/screens/hmi/hmi_editor_screen.h"
#include "ui/screens/hmi/hmi_tile.h"
#include "ui/screens/hmi/hmi_tile_grid.h"
#include "ui/symbols/hmi_symbol_view.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

using velmora::bench::waitFor;

constexpr int kElements = 100;
constexpr int kPollMs = 200;

struct Slot {
  HmiWidgetKind kind;
  DataType type;
  const char* sim;
};

// 20 moving machines among 80 other elements, each on a tag of its own.
Slot slotOf(int i) {
  static const Slot kMoving[] = {
      {HmiWidgetKind::motor, DataType::boolean, R"({"kind": "toggle", "periodMs": 400})"},
      {HmiWidgetKind::pump, DataType::boolean, R"({"kind": "toggle", "periodMs": 600})"},
      {HmiWidgetKind::conveyor, DataType::boolean, R"({"kind": "toggle", "periodMs": 800})"},
      {HmiWidgetKind::tank, DataType::real, R"({"kind": "sine", "min": 0, "max": 100})"}};
  static const Slot kOthers[] = {
      {HmiWidgetKind::lamp, DataType::boolean, R"({"kind": "toggle", "periodMs": 500})"},
      {HmiWidgetKind::gauge, DataType::real, R"({"kind": "sine", "min": 0, "max": 100})"},
      {HmiWidgetKind::digitalDisplay, DataType::doubleInt, R"({"kind": "counter"})"},
      {HmiWidgetKind::analogDisplay, DataType::real, R"({"kind": "ramp", "min": 0, "max": 100})"},
      {HmiWidgetKind::slider, DataType::real, R"({"kind": "ramp", "min": 0, "max": 100})"},
      {HmiWidgetKind::toggle, DataType::boolean, R"({"kind": "toggle", "periodMs": 700})"},
      {HmiWidgetKind::valve, DataType::boolean, R"({"kind": "toggle", "periodMs": 900})"},
      {HmiWidgetKind::trafficLight, DataType::doubleInt, R"({"kind": "counter", "max": 3})"}};
  return i % 5 == 0 ? kMoving[(i / 5) % 4] : kOthers[i % 8];
}

void writeTagFile(const QString& path) {
  QByteArray json = R"({"identity": {"name": "bench"}, "latencyMs": 0, "tags": [)";
  for (int i = 0; i < kElements; ++i) {
    const Slot slot = slotOf(i);
    json += QStringLiteral(R"(%1{"name": "H%2", "type": "%3", "sim": %4})")
                .arg(i ? "," : "")
                .arg(i)
                .arg(enumName(slot.type), QString::fromLatin1(slot.sim))
                .toUtf8();
  }
  json += "]}";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
    qFatal("cannot write %s", qPrintable(path));
}

HmiScreen benchScreen() {
  HmiScreen screen{QStringLiteral("hmi_bench"), QStringLiteral("Bench"), {}};
  for (int i = 0; i < kElements; ++i) {
    const Slot slot = slotOf(i);
    HmiWidget widget;
    widget.id = QStringLiteral("w_%1").arg(i);
    widget.kind = slot.kind;
    widget.label = QStringLiteral("Element %1").arg(i);
    widget.tag = QStringLiteral("H%1").arg(i);
    widget.dataType = slot.type;
    screen.widgets.append(widget);
  }
  return screen;
}

// Runs the event loop (animation frames and repaints included) until the time has passed.
void idleFor(qint64 ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Plant {
  QTemporaryDir dir;
  QTcpServer listener;  // the connection probe's only test
  std::unique_ptr<Application> app;
  HmiEditorScreen* screen = nullptr;

  Plant() {
    const QString tags = QDir(dir.path()).filePath(QStringLiteral("hmi_bench_tags.json"));
    writeTagFile(tags);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
    qputenv("VELMORA_ADMIN_PASSWORD", "bench-admin");
    app = std::make_unique<Application>(QDir(dir.path()).filePath(QStringLiteral("store.sqlite3")));
    AppContext* ctx = app->context();
    bench::waitFor(ctx->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    ctx->settings->setHmiPollMs(kPollMs);
    ctx->settings->hmiScreens().add(benchScreen());
    listener.listen(QHostAddress::LocalHost, 0);
    if (!waitFor(ctx->eip->connectTo({"127.0.0.1", 0, listener.serverPort()}))) qFatal("probe failed");
    app->window()->resize(1280, 900);
    app->window()->show();
    screen = new HmiEditorScreen(ctx, 0);
    screen->poller()->setPeriod(0);  // the benchmark drives the cycles at the same period
    app->window()->push(screen);
    idleFor(300);
  }
};

// Made on first use and ended before the application object.
std::unique_ptr<Plant> g_plant;

Plant& plant() {
  if (!g_plant) g_plant = std::make_unique<Plant>();
  return *g_plant;
}

void BM_PollCycleUiThread(benchmark::State& state) {
  Plant& p = plant();
  EipService* eip = p.app->context()->eip;
  const HmiScreen shown = p.app->context()->settings->hmiScreens().first();
  double collectNs = 0;
  double updateNs = 0;
  qint64 values = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    // What the screen's tick does on the UI thread: collect the tags and hand them to the worker.
    const QFuture<PlcReadings> read = eip->readBatch(hmi::collectTags(shown, QString()), PlcRoute::worker);
    const qint64 collect = clock.nsecsElapsed();
    const PlcReadings result = waitFor(read);  // the worker's time, not the UI thread's
    clock.restart();
    p.screen->showReadings(result);
    const qint64 update = clock.nsecsElapsed();
    state.SetIterationTime(double(collect + update) / 1e9);
    collectNs += double(collect);
    updateNs += double(update);
    values += result.values.size();
    idleFor(kPollMs - 20);  // the rest of the period, with the machines moving
  }
  state.counters["collectMs"] = benchmark::Counter(collectNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["mergeUpdateMs"] = benchmark::Counter(updateNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["valuesPerCycle"] = benchmark::Counter(double(values), benchmark::Counter::kAvgIterations);
  state.counters["lastBatchMs"] = double(eip->lastBatchMs().value_or(-1));
}
BENCHMARK(BM_PollCycleUiThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// A repaint of the grid as the window shows it (the tiles in the scroll area's view), and an
// animation frame: a repaint of each moving symbol in view, which is all a frame repaints.
void BM_RepaintVisibleGrid(benchmark::State& state) {
  Plant& p = plant();
  HmiTileGrid* grid = p.screen->grid();
  for (auto _ : state) grid->repaint();
  int shown = 0;
  for (HmiTile* tile : grid->tiles()) shown += tile->visibleRegion().isEmpty() ? 0 : 1;
  state.SetLabel(QStringLiteral("%1 tiles in view").arg(shown).toStdString());
}
BENCHMARK(BM_RepaintVisibleGrid)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_AnimationFrame(benchmark::State& state) {
  Plant& p = plant();
  QList<QWidget*> moving;
  for (HmiTile* tile : p.screen->grid()->tiles())
    if (HmiSymbols::isMovingKind(tile->element().kind) && !tile->visibleRegion().isEmpty())
      moving.append(tile->symbolView());
  for (auto _ : state)
    for (QWidget* symbol : moving) symbol->repaint();
  state.SetLabel(QStringLiteral("%1 moving symbols in view").arg(moving.size()).toStdString());
}
BENCHMARK(BM_AnimationFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("VELMORA_PLCTAG_LIB")) qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  return velmora::bench::runScreenBenchmarks(argc, argv, [] { g_plant.reset(); });
}
