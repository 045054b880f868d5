// The analog and mode panels with 50 cards in view against the simulated controller, every value
// moving. TickUiThread: the UI thread's time per one-second tick (collect the tags of the cards in
// view and send the batch, then put what came onto the cards and into the data logger), measured
// around that work alone; the worker's read is not the UI thread's. widgetsCreated and
// widgetsDestroyed count the widgets that came and went over the ticks, and steadyCreated and
// steadyDestroyed those over 5 s of the screens' own timers polling: both must stay 0.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_panels_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_panels_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/graphs/data_logger.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/analog/analog_card.h"
#include "ui/screens/analog/analog_screen.h"
#include "ui/screens/modes/mode_card.h"
#include "ui/screens/modes/mode_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

using velmora::bench::waitFor;

constexpr int kCards = 50;
constexpr int kTickMs = 1000;

// 50 REALs and 50 DINTs that move every tick.
void writeTagFile(const QString& path) {
  QByteArray json = R"({"identity": {"name": "bench"}, "latencyMs": 0, "tags": [)";
  for (int i = 0; i < kCards; ++i)
    json +=
        QStringLiteral(
            R"(%1{"name": "A%2", "type": "REAL", "sim": {"kind": "sine", "min": 0, "max": 100, "periodMs": %3}},)"
            R"({"name": "M%2", "type": "DINT", "sim": {"kind": "counter", "min": 0, "max": 3, "periodMs": 700}})")
            .arg(i ? "," : "")
            .arg(i)
            .arg(5000 + 100 * i)
            .toUtf8();
  json += "]}";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
    qFatal("cannot write %s", qPrintable(path));
}

void idleFor(qint64 ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QSet<QWidget*> allWidgets() {
  const QWidgetList widgets = QApplication::allWidgets();
  return {widgets.cbegin(), widgets.cend()};
}

struct Plant {
  QTemporaryDir dir;
  QTcpServer listener;  // the connection probe's only test
  std::unique_ptr<Application> app;
  AnalogScreen* analog = nullptr;
  ModeScreen* modes = nullptr;

  Plant() {
    const QString tags = QDir(dir.path()).filePath(QStringLiteral("panels_bench_tags.json"));
    writeTagFile(tags);
    qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
    qputenv("VELMORA_ADMIN_PASSWORD", "bench-admin");
    app = std::make_unique<Application>(QDir(dir.path()).filePath(QStringLiteral("store.sqlite3")));
    AppContext* ctx = app->context();
    bench::waitFor(ctx->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    QList<AnalogTag> analogs;
    QList<ModeTag> selectors;
    for (int i = 0; i < kCards; ++i) {
      analogs.append({QStringLiteral("an_%1").arg(i), QStringLiteral("Signal %1").arg(i),
                      QStringLiteral("A%1").arg(i), DataType::real, QStringLiteral("°C"), false});
      ModeTag selector;
      selector.id = QStringLiteral("mt_%1").arg(i);
      selector.label = QStringLiteral("Steuerung %1").arg(i);
      selector.tag = QStringLiteral("M%1").arg(i);
      selector.modes = {{QStringLiteral("Aus"), qint64{0}},
                        {QStringLiteral("Hand"), qint64{1}},
                        {QStringLiteral("Auto"), qint64{2}},
                        {QStringLiteral("Stufe"), qint64{3}}};
      selectors.append(selector);
    }
    ctx->settings->analogTags().replaceAll(analogs);
    ctx->settings->modeTags().replaceAll(selectors);
    ctx->dataLogger->start();
    listener.listen(QHostAddress::LocalHost, 0);
    if (!waitFor(ctx->eip->connectTo({"127.0.0.1", 0, listener.serverPort()}))) qFatal("probe failed");
    // Tall enough for all 50 cards to be in view.
    app->window()->resize(1280, 20000);
    app->window()->show();
    analog = new AnalogScreen(ctx);
    app->window()->push(analog);
    idleFor(300);
  }

  void showModes() {
    if (modes) return;
    modes = new ModeScreen(app->context());
    app->window()->push(modes);
    idleFor(300);
  }
};

std::unique_ptr<Plant> g_plant;

Plant& plant() {
  if (!g_plant) g_plant = std::make_unique<Plant>();
  return *g_plant;
}

template <typename Screen>
void measureTicks(benchmark::State& state, Screen* screen) {
  EipService* eip = plant().app->context()->eip;
  double collectNs = 0;
  double showNs = 0;
  qint64 values = 0;
  qsizetype tags = 0;
  const QSet<QWidget*> before = allWidgets();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    tags = screen->tagsInView().size();
    const QFuture<PlcReadings> read = eip->readBatch(screen->tagsInView(), PlcRoute::worker);
    const qint64 collect = clock.nsecsElapsed();
    const PlcReadings readings = waitFor(read);  // the worker's time, not the UI thread's
    clock.restart();
    screen->showReadings(readings);
    const qint64 show = clock.nsecsElapsed();
    state.SetIterationTime(double(collect + show) / 1e9);
    collectNs += double(collect);
    showNs += double(show);
    values += readings.values.size();
    idleFor(kTickMs / 10);  // repaints and the rest of the event loop's work
  }
  const QSet<QWidget*> after = allWidgets();
  state.counters["collectMs"] = benchmark::Counter(collectNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["showMs"] = benchmark::Counter(showNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["valuesPerTick"] = benchmark::Counter(double(values), benchmark::Counter::kAvgIterations);
  state.counters["cardsInView"] = double(tags);
  state.counters["widgetsCreated"] = double((after - before).size());
  state.counters["widgetsDestroyed"] = double((before - after).size());

  // The screen's own timer for five ticks.
  const QSet<QWidget*> steady = allWidgets();
  idleFor(5 * kTickMs);
  const QSet<QWidget*> later = allWidgets();
  state.counters["steadyCreated"] = double((later - steady).size());
  state.counters["steadyDestroyed"] = double((steady - later).size());
}

void BM_AnalogTickUiThread(benchmark::State& state) {
  measureTicks(state, plant().analog);
}
BENCHMARK(BM_AnalogTickUiThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ModeTickUiThread(benchmark::State& state) {
  plant().showModes();
  measureTicks(state, plant().modes);
}
BENCHMARK(BM_ModeTickUiThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("VELMORA_PLCTAG_LIB")) qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  return velmora::bench::runScreenBenchmarks(argc, argv, [] { g_plant.reset(); });
}
