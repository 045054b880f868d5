// Importing a 100 MB CSV file of fault rows: time, and memory against what the import keeps.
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

#include "core/exchange/sheet_reader.h"
#include "core/faults/fault_io.h"

using namespace velmora;

namespace {

constexpr qint64 kFileBytes = 100 << 20;

// Rows as a plant's fault list holds them: program-scope tags, German labels, a few analog limits.
QString writeFaultFile(const QString& folder) {
  const QString path = folder + QStringLiteral("/faults.csv");
  std::ofstream out(path.toStdString(), std::ios::binary);
  out << "label,tag,category,inverted,analog,min,max,acktag,ackvalue,marked\r\n";
  qint64 written = 0;
  for (qint64 i = 0; written < kFileBytes; ++i) {
    const std::string n = std::to_string(i);
    const bool analog = i % 10 == 0;
    std::string row = "Anlage " + std::to_string(i % 40) + " Pumpe " + n + " Störung," + "Program:Anlage" +
                      std::to_string(i % 40) + ".Pumpe_" + n + ".Stoerung," + "Heizung," +
                      (i % 7 == 0 ? "yes" : "no") + "," + (analog ? "yes,-5.0,95.5" : "no,,") +
                      ",Program:Anlage" + std::to_string(i % 40) + ".Quit_" + n + ",1,no\r\n";
    out << row;
    written += qint64(row.size());
  }
  return path;
}

qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
  return 0;
}

void resetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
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
    const qint64 base = statusKb("VmRSS:");
    resetPeak();
    state.ResumeTiming();
    const QList<Fault> kept = import(path);
    state.PauseTiming();
    faults = kept.size();
    keptMb = double(statusKb("VmRSS:") - base) / 1024.0;
    peakMb = double(statusKb("VmHWM:") - base) / 1024.0;
    state.ResumeTiming();
  }
  state.counters["faults"] = double(faults);
  state.counters["kept_MB"] = keptMb;
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_per_kept"] = keptMb > 0 ? peakMb / keptMb : 0;
}

void BM_ImportStreamed(benchmark::State& state) {
  measure(state, [](const QString& path) {
    const FaultsRead read = FaultIo::readFile(path);
    if (!read.ok()) qFatal("%s", qPrintable(read.error));
    return read.faults;
  });
}
BENCHMARK(BM_ImportStreamed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportAllRowsFirst(benchmark::State& state) {
  measure(state, [](const QString& path) {
    const RowsResult rows = SheetReader::readFile(path);
    if (!rows.ok()) qFatal("%s", qPrintable(rows.error));
    return FaultIo::faultsFromRows(rows.rows);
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
