// One poll of the fault monitor over 500 digital and 50 analog faults against the simulated
// controller: the digital tags in one batch, the analog tags one after the other. "Time" is the
// end-to-end time of one poll; "CPU" is the UI thread's own time per poll (it sleeps in the event
// loop while the reads run elsewhere). Steady: the values do not change, so the poll notifies
// nobody. Changing: the tags toggle and ramp, so most polls change values and notify.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_fault_bench && build/bench/velmora_fault_bench

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/faults/fault_monitor.h"
#include "core/plc/eip_service.h"
#include "core/plc/lib_plctag.h"
#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"

using namespace velmora;

namespace {

using velmora::bench::waitFor;

constexpr int kDigital = 500;
constexpr int kAnalog = 50;

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// The controller's tags: D0… as DINT and BOOL, A0… as REAL; moving ones toggle or ramp quickly.
QString writeTagFile(const QString& name, bool moving) {
  QByteArray json = R"({"identity": {"name": "bench"}, "latencyMs": 0, "tags": [)";
  for (int i = 0; i < kDigital; ++i) {
    const QString type = i % 2 ? QStringLiteral("BOOL") : QStringLiteral("DINT");
    const QString value = moving ? QStringLiteral(R"("sim": {"kind": "toggle", "periodMs": 50})")
                                 : QStringLiteral(R"("value": %1)").arg(i % 7 == 0 ? 1 : 0);
    json += QStringLiteral(R"({"name": "D%1", "type": "%2", %3},)").arg(i).arg(type, value).toUtf8();
  }
  for (int i = 0; i < kAnalog; ++i) {
    if (i) json += ',';
    const QString value =
        moving ? QStringLiteral(R"("sim": {"kind": "ramp", "min": 0, "max": 100, "periodMs": 300})")
               : QStringLiteral(R"("value": %1.5)").arg(i);
    json += QStringLiteral(R"({"name": "A%1", "type": "REAL", %2})").arg(i).arg(value).toUtf8();
  }
  json += "]}";
  const QString path = folder().filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

QList<Fault> faults() {
  QList<Fault> list;
  for (int i = 0; i < kDigital; ++i) {
    Fault f;
    f.id = QStringLiteral("f_d%1").arg(i);
    f.tag = QStringLiteral("D%1").arg(i);
    f.inverted = i % 3 == 0;
    list.append(f);
  }
  for (int i = 0; i < kAnalog; ++i) {
    Fault f;
    f.id = QStringLiteral("f_a%1").arg(i);
    f.tag = QStringLiteral("A%1").arg(i);
    f.analog = true;
    f.min = 10.0;
    f.max = 40.0;
    list.append(f);
  }
  return list;
}

void poll(benchmark::State& state, bool moving) {
  qputenv(
      "VELMORA_PLCSIM_TAGS",
      writeTagFile(moving ? QStringLiteral("moving.json") : QStringLiteral("steady.json"), moving).toUtf8());
  QTemporaryDir data;
  KeyValueStore store(data.filePath(QStringLiteral("store.sqlite3")));
  SettingsService settings(&store);
  settings.load();
  settings.faults().add(faults());
  QTcpServer listener;  // the connection probe's only test
  listener.listen(QHostAddress::LocalHost, 0);
  EipService eip;
  FaultMonitor monitor(&eip, &settings);
  if (!waitFor(eip.connectTo({"127.0.0.1", 0, listener.serverPort()}))) qFatal("probe failed");

  // A poll whose reads are over before their continuations are attached ends within pollNow().
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&monitor, &FaultMonitor::pollFinished, [&] {
    finished = true;
    loop.quit();
  });
  auto pollOnce = [&] {
    finished = false;
    monitor.pollNow();
    if (!finished) loop.exec();
  };
  int notified = 0;
  QObject::connect(&monitor, &FaultMonitor::changed, [&notified] { ++notified; });
  pollOnce();  // the first poll reads every value
  if (monitor.values().ints.size() != kDigital || monitor.values().reals.size() != kAnalog) {
    state.SkipWithError("not every tag was read");
    return;
  }
  notified = 0;
  qint64 active = 0;
  for (auto _ : state) {
    pollOnce();
    active += monitor.anyActive();
  }
  state.counters["notifiedPerPoll"] =
      benchmark::Counter(double(notified), benchmark::Counter::kAvgIterations);
  state.counters["anyActive"] = benchmark::Counter(double(active), benchmark::Counter::kAvgIterations);
}

void BM_FaultPollSteady(benchmark::State& state) {
  poll(state, false);
}
void BM_FaultPollChanging(benchmark::State& state) {
  poll(state, true);
}

}  // namespace

BENCHMARK(BM_FaultPollSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaultPollChanging)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsEmpty("VELMORA_PLCTAG_LIB")) qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  if (const auto loaded = LibPlcTag::shared(); !loaded.lib) qFatal("%s", qPrintable(loaded.error));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
