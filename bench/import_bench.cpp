// Importing a CSV file of 100,000 fault rows (as many as a list may hold): time, and memory against what the import keeps.
// "streamed" is the import as the program runs it (rows read one at a time, each turned into a
// fault at once); "all rows first" reads every row into memory before making the faults, as the
// import did before, for comparison. Memory figures are resident bytes above the level before the
// import: kept_MB once the import is done with its faults still held, peak_MB the most while it
// ran (the kernel's high-water mark, reset before each run), and peak_per_kept their ratio.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_import_bench
//   build/bench/velmora_import_bench

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "bench_support.h"
#include "core/exchange/list_import.h"
#include "core/faults/fault_io.h"

using namespace velmora;

namespace {

// Rows as a plant's fault list holds them: program-scope tags, German labels, a few analog limits.
QString writeFaultFile(const QString& folder) {
  const QString path = folder + QStringLiteral("/faults.csv");
  std::ofstream out(path.toStdString(), std::ios::binary);
  out << "label,tag,category,inverted,analog,min,max,acktag,ackvalue,marked\r\n";
  for (qint64 i = 0; i < ListImport::kMaxEntries; ++i) {
    const std::string n = std::to_string(i);
    const bool analog = i % 10 == 0;
    std::string row = "Anlage " + std::to_string(i % 40) + " Pumpe " + n + " Störung," + "Program:Anlage" +
                      std::to_string(i % 40) + ".Pumpe_" + n + ".Stoerung," + "Heizung," +
                      (i % 7 == 0 ? "yes" : "no") + "," + (analog ? "yes,-5.0,95.5" : "no,,") +
                      ",Program:Anlage" + std::to_string(i % 40) + ".Quit_" + n + ",1,no\r\n";
    out << row;
  }
  return path;
}

const QString& faultFile() {
  static QTemporaryDir dir;
  static const QString path = writeFaultFile(dir.path());
  return path;
}

template <typename Import>
void measure(benchmark::State& state, Import import) {
  const QString& path = faultFile();
  double keptMb = 0, peakMb = 0;
  qint64 faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const qint64 base = bench::statusKb("VmRSS:");
    bench::resetPeak();
    state.ResumeTiming();
    const QList<Fault> kept = import(path);
    state.PauseTiming();
    faults = kept.size();
    keptMb = double(bench::statusKb("VmRSS:") - base) / 1024.0;
    peakMb = double(bench::statusKb("VmHWM:") - base) / 1024.0;
    state.ResumeTiming();
  }
  state.counters["faults"] = double(faults);
  state.counters["kept_MB"] = keptMb;
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_per_kept"] = keptMb > 0 ? peakMb / keptMb : 0;
}

void BM_ImportStreamed(benchmark::State& state) {
  measure(state, [](const QString& path) {
    const ImportRead<Fault> read = ListImport::readFile<Fault>(path, &FaultIo::faultFromRow, ListImport::kMaxEntries);
    if (!read.ok()) qFatal("%s", qPrintable(read.error));
    return read.records;
  });
}
BENCHMARK(BM_ImportStreamed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportAllRowsFirst(benchmark::State& state) {
  measure(state, [](const QString& path) {
    Rows rows;
    const QString error = SheetReader::readFile(path, [&rows](QStringList&& row) {
      rows.append(std::move(row));
      return true;
    });
    if (!error.isEmpty()) qFatal("%s", qPrintable(error));
    QList<Fault> faults;
    for (qsizetype i = 0; i < rows.size(); ++i)
      if (std::optional<Fault> fault = FaultIo::faultFromRow(rows[i], i)) faults.append(std::move(*fault));
    return faults;
  });
}
BENCHMARK(BM_ImportAllRowsFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
