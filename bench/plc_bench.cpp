// readBatch of 10, 100 and 500 tags against the simulated controller: through the worker with
// automatic refresh every 250 ms, through the worker without it, and on the one-shot path.
// "Time" is the end-to-end time of one cycle; "CPU" is the UI thread's own time per cycle (it
// sleeps in the event loop while the cycle runs elsewhere). The last benchmark gives the memory of
// one open handle (heap growth per handle of the pool and the library, here the simulator).
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_plc_bench
//   build/bench/velmora_plc_bench

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench_support.h"
#include "core/plc/eip_service.h"
#include "core/plc/handle_pool.h"
#include "core/plc/lib_plctag.h"

using namespace velmora;

namespace {

using velmora::bench::waitFor;

constexpr int kMaxTags = 500;
const char* const kTypes[] = {"DINT", "REAL", "BOOL", "INT"};

QList<PlcTagRef> tagRefs(int count) {
  QList<PlcTagRef> refs;
  for (int i = 0; i < count; ++i)
    refs.append({QStringLiteral("T%1").arg(i), TagType::fromName(QString::fromLatin1(kTypes[i % 4]))});
  return refs;
}

// The tag file of the simulated controller: kMaxTags tags of the four types, and more for the
// memory measurement.
void writeTagFile(const QString& path) {
  QByteArray json = R"({"identity": {"name": "bench"}, "latencyMs": 0, "tags": [)";
  for (int i = 0; i < 10 * kMaxTags; ++i) {
    if (i) json += ',';
    json += QStringLiteral(R"({"name": "T%1", "type": "%2", "value": %3})")
                .arg(i)
                .arg(QString::fromLatin1(kTypes[i % 4]))
                .arg(i % 4 == 2 ? i % 2 : i)
                .toUtf8();
  }
  json += "]}";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
    qFatal("cannot write %s", qPrintable(path));
}

struct Connection {
  QTcpServer listener;  // the connection probe's only test
  std::unique_ptr<EipService> service;

  Connection(bool useWorker, int autoSyncMs) {
    listener.listen(QHostAddress::LocalHost, 0);
    service = std::make_unique<EipService>(EipServiceOptions{.useWorker = useWorker});
    service->setAutoSyncMs(autoSyncMs);
    if (!waitFor(service->connectTo({"127.0.0.1", 0, listener.serverPort()}))) qFatal("probe failed");
  }
};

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
  // Below the batch size when handles were busy (a refresh in flight counts as a failed poll).
  state.counters["valuesPerCycle"] =
      benchmark::Counter(double(valuesRead), benchmark::Counter::kAvgIterations);
  state.counters["lastBatchMs"] = double(connection.service->lastBatchMs().value_or(-1));
}

void BM_ReadBatchWorkerAutoSync250(benchmark::State& state) {
  readBatch(state, true, 250);
}
void BM_ReadBatchWorkerAutoSync0(benchmark::State& state) {
  readBatch(state, true, 0);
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

BENCHMARK(BM_ReadBatchWorkerAutoSync250)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBatchWorkerAutoSync0)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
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
