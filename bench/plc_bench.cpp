// The poll cycle of 10, 50 and 500 DINT/REAL tags against the simulated controller with 1 ms per
// round trip, through the worker without automatic refresh, compared with a bare loop over the
// library that starts all reads and waits for all of them ("ratio": the worker's cycle ÷ the bare
// loop's, measured in turns so both see the same machine load). Then the worker with automatic
// refresh every 250 ms, the one-shot path, and the memory of one open handle (heap growth per handle
// of the pool and the library, here the simulator).
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_plc_bench
//   build/bench/velmora_plc_bench
//
// With VELMORA_PLCTAG_LIB naming a real libplctag, the same runs against the Logix simulator that
// listens on 127.0.0.1:$VELMORA_BENCH_PORT (libplctag's ab_server, with tags T0 … T499 of the types
// DINT and REAL in turn: --tag=T0:DINT[1] --tag=T1:REAL[1] …).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench_support.h"
#include "core/plc/eip_service.h"
#include "core/plc/handle_pool.h"
#include "core/plc/lib_plctag.h"
#include "core/plc/plc_status.h"
#include "core/plc/tag_attributes.h"

using namespace velmora;

namespace {

using velmora::bench::waitFor;

constexpr int kMaxTags = 500;

QList<PlcTagRef> tagRefs(int count) {
  QList<PlcTagRef> refs;
  for (int i = 0; i < count; ++i)
    refs.append({QStringLiteral("T%1").arg(i), i % 2 ? DataType::real : DataType::doubleInt});
  return refs;
}

// The simulated controller: the tags of tagRefs() and more for the memory measurement, answering
// each round trip after 1 ms.
void writeTagFile(const QString& path) {
  QByteArray json = R"({"identity": {"name": "bench"}, "latencyMs": 1, "tags": [)";
  for (int i = 0; i < 10 * kMaxTags; ++i) {
    if (i) json += ',';
    json += QStringLiteral(R"({"name": "T%1", "type": "%2", "value": %1})")
                .arg(i)
                .arg(i % 2 ? QStringLiteral("REAL") : QStringLiteral("DINT"))
                .toUtf8();
  }
  json += "]}";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
    qFatal("cannot write %s", qPrintable(path));
}

// Where the controller listens: the simulator needs no port of its own (the connection test is
// answered by a listener here), a real libplctag needs its simulator's.
std::optional<quint16> controllerPort() {
  bool ok = false;
  const int port = qEnvironmentVariableIntValue("VELMORA_BENCH_PORT", &ok);
  return ok ? std::optional<quint16>(quint16(port)) : std::nullopt;
}

struct Connection {
  QTcpServer listener;  // the connection test's only test, for the simulated library
  std::unique_ptr<EipService> service;

  Connection(bool useWorker, int autoSyncMs) {
    quint16 port = controllerPort().value_or(0);
    if (!port) {
      listener.listen(QHostAddress::LocalHost, 0);
      port = listener.serverPort();
    }
    service = std::make_unique<EipService>(EipServiceOptions{.useWorker = useWorker});
    service->setAutoSyncMs(autoSyncMs);
    if (!waitFor(service->connectTo({"127.0.0.1", 0, port}))) qFatal("connection test failed");
  }
};

// The least a program can do per cycle: start every read, wait for every one, take the values.
class BareLoop {
 public:
  BareLoop(const LibPlcTag& lib, const QList<PlcTagRef>& refs) : m_lib(lib), m_refs(refs) {
    const PlcConfig target{"127.0.0.1", 0, controllerPort().value_or(PlcConfig::kDefaultPort)};
    for (const PlcTagRef& ref : refs) m_handles.append(lib.create(*tagAttributes(target, ref.name), 5000));
  }
  ~BareLoop() {
    for (const int32_t handle : std::as_const(m_handles))
      if (handle >= 0) m_lib.destroy(handle);
  }
  bool ready() const {
    return std::all_of(m_handles.begin(), m_handles.end(), [](int32_t h) { return h >= 0; });
  }
  // The values read, or -1 when a read failed.
  qsizetype cycle() {
    for (const int32_t handle : std::as_const(m_handles)) m_lib.read(handle, 0);
    qsizetype values = 0;
    double sum = 0;
    for (qsizetype i = 0; i < m_handles.size(); ++i) {
      int32_t status;
      while ((status = m_lib.status(m_handles[i])) == plc_status::kPending) QThread::usleep(100);
      if (status != plc_status::kOk) return -1;
      sum += m_refs[i].type == DataType::real ? m_lib.getFloat32(m_handles[i], 0)
                                              : m_lib.getInt32(m_handles[i], 0);
      ++values;
    }
    benchmark::DoNotOptimize(sum);
    return values;
  }

 private:
  const LibPlcTag& m_lib;
  QList<PlcTagRef> m_refs;
  QList<int32_t> m_handles;
};

double msSince(const QElapsedTimer& clock) {
  return double(clock.nsecsElapsed()) / 1e6;
}

// Turn by turn one worker cycle (the benchmark's time) and one cycle of the bare loop.
void BM_PollCycleAgainstBareLoop(benchmark::State& state) {
  Connection connection(true, 0);
  const QList<PlcTagRef> refs = tagRefs(int(state.range(0)));
  BareLoop bare(*LibPlcTag::shared().lib, refs);
  if (!bare.ready() ||
      waitFor(connection.service->readBatch(refs, PlcRoute::worker)).values.size() != refs.size()) {
    state.SkipWithError("not every tag was read");
    return;
  }
  double workerMs = 0;
  double bareMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const qsizetype read = waitFor(connection.service->readBatch(refs, PlcRoute::worker)).values.size();
    const double cycleMs = msSince(clock);
    workerMs += cycleMs;
    state.SetIterationTime(cycleMs / 1000);
    clock.restart();
    const qsizetype bareRead = bare.cycle();
    bareMs += msSince(clock);
    if (read != refs.size() || bareRead != refs.size()) {
      state.SkipWithError("a value went missing");
      return;
    }
  }
  state.counters["bareMs"] = benchmark::Counter(bareMs, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = workerMs / bareMs;
}

void readBatch(benchmark::State& state, bool useWorker, int autoSyncMs) {
  Connection connection(useWorker, autoSyncMs);
  const QList<PlcTagRef> refs = tagRefs(int(state.range(0)));
  if (waitFor(connection.service->readBatch(refs, PlcRoute::worker)).values.size() !=
      refs.size()) {  // primes the handles
    state.SkipWithError("not every tag was read");
    return;
  }
  qint64 valuesRead = 0;
  for (auto _ : state)
    valuesRead += waitFor(connection.service->readBatch(refs, PlcRoute::worker)).values.size();
  state.counters["valuesPerCycle"] =
      benchmark::Counter(double(valuesRead), benchmark::Counter::kAvgIterations);
}

void BM_ReadBatchWorkerAutoSync250(benchmark::State& state) {
  readBatch(state, true, 250);
}
void BM_ReadBatchOneShot(benchmark::State& state) {
  readBatch(state, false, 0);
}

// Heap bytes in use; resident size would hide the growth in memory freed by earlier runs.
qint64 heapBytes() {
  return qint64(mallinfo2().uordblks);
}

void BM_MemoryPerOpenHandle(benchmark::State& state) {
  const auto lib = LibPlcTag::shared().lib;
  const QList<PlcTagRef> refs = tagRefs(10 * kMaxTags);
  double perHandle = 0;
  for (auto _ : state) {
    HandlePool pool(lib, {"127.0.0.1", 0, 44818}, 250);
    const qint64 before = heapBytes();
    pool.readMany(refs);
    perHandle = double(heapBytes() - before) / pool.handleCount();
  }
  state.counters["bytesPerHandle"] = perHandle;
}

}  // namespace

BENCHMARK(BM_PollCycleAgainstBareLoop)
    ->Arg(10)
    ->Arg(50)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBatchWorkerAutoSync250)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBatchOneShot)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerOpenHandle)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString tags = dir.filePath(QStringLiteral("bench_tags.json"));
  writeTagFile(tags);
  qputenv("VELMORA_PLCSIM_TAGS", tags.toUtf8());
  if (qEnvironmentVariableIsEmpty("VELMORA_PLCTAG_LIB")) qputenv("VELMORA_PLCTAG_LIB", VELMORA_PLCTAG_SIM);
  if (const auto loaded = LibPlcTag::shared(); !loaded.lib) qFatal("%s", qPrintable(loaded.error));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
