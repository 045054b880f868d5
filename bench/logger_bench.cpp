// The background logger with a full log: 50,000 samples of 20 tags (10 integers, 10 reals).
// The CSV export (made on a worker thread), the UI thread's part of an export (the copy of the
// samples), the statistics the logging screen shows after every step, one recording step's append
// with the oldest sample dropped, and the heap taken by the full sample list.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_logger_bench
//   build/bench/velmora_logger_bench

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include "core/logging/log_csv.h"
#include "core/logging/sample_log.h"

using namespace velmora;

namespace {

constexpr int kTags = 20;

QStringList tagNames() {
  QStringList names;
  for (int i = 0; i < kTags; ++i)
    names.append(i < kTags / 2 ? QStringLiteral("Program:Boiler.Counter[%1]").arg(i)
                               : QStringLiteral("Program:Boiler.Temperature[%1]").arg(i));
  return names;
}

// One step's values: controller-like integers and REALs (floats widened to double).
PlcValues stepValues(const QStringList& names, qint64 step) {
  PlcValues values;
  for (int i = 0; i < kTags; ++i) {
    if (i < kTags / 2)
      values.insert(names[i], qint64(step * 7 + i * 1000));
    else
      values.insert(names[i], double(float(20.0 + 0.013 * double((step * 31 + i) % 1000))));
  }
  return values;
}

MicroDateTime stepTime(qint64 step) {
  // 5 s apart, with microseconds, as the clock gives them.
  return MicroDateTime::fromMicrosSinceEpoch(1740834309123456 + step * 5000017);
}

SampleLog fullLog(const QStringList& names) {
  SampleLog log;
  for (qint64 step = 0; step < SampleLog::kMaxSamples; ++step)
    log.append(stepTime(step), stepValues(names, step));
  return log;
}

// Heap bytes in use.
qint64 heapBytes() {
  return qint64(mallinfo2().uordblks);
}

void BM_CsvExport(benchmark::State& state) {
  const QStringList names = tagNames();
  const SampleLog log = fullLog(names);
  qint64 bytes = 0;
  for (auto _ : state) bytes = LogCsv::encode(names, log).size();
  state.counters["csvMB"] = double(bytes) / 1e6;
}

void BM_CopySamplesForExport(benchmark::State& state) {
  const SampleLog log = fullLog(tagNames());
  for (auto _ : state) {
    SampleLog copy = log;
    benchmark::DoNotOptimize(copy);
  }
}

void BM_StatsOfFullLog(benchmark::State& state) {
  const QStringList names = tagNames();
  const SampleLog log = fullLog(names);
  for (auto _ : state) benchmark::DoNotOptimize(log.stats(names));
}

void BM_AppendToFullLog(benchmark::State& state) {
  const QStringList names = tagNames();
  SampleLog log = fullLog(names);
  qint64 step = SampleLog::kMaxSamples;
  for (auto _ : state) {
    state.PauseTiming();
    const PlcValues values = stepValues(names, step);
    state.ResumeTiming();
    log.append(stepTime(step++), values);
  }
}

void BM_MemoryOfFullLog(benchmark::State& state) {
  const QStringList names = tagNames();
  double megabytes = 0;
  for (auto _ : state) {
    const qint64 before = heapBytes();
    SampleLog log = fullLog(names);
    megabytes = double(heapBytes() - before) / 1e6;
    benchmark::DoNotOptimize(log);
  }
  state.counters["heapMB"] = megabytes;
  state.counters["bytesPerValue"] = megabytes * 1e6 / (double(SampleLog::kMaxSamples) * kTags);
}

}  // namespace

BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySamplesForExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsOfFullLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendToFullLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryOfFullLog)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
