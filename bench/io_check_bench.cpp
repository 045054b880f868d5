// The I/O list's work per keystroke and per refresh with 10,000 points (a generated project, 60 %
// digital): one keystroke in the search field and in three column filters, sort by status, the summary, the
// plan of one refresh and the merge of its values (every value new, or one in a hundred changed). All of it
// runs on the UI thread; the budget per keystroke or refresh is 16 ms.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_io_check_bench && build/bench/velmora_io_check_bench

#include <benchmark/benchmark.h>

#include "core/io_check/io_list_rules.h"
#include "core/io_check/io_live_values.h"
#include "io_points.h"

using namespace velmora;
using namespace velmora::io_check;

namespace {

const QList<IoPoint>& project() {
  return bench::ioProject();
}

void BM_IoFilterKeystroke(benchmark::State& state) {
  IoFilter filter;
  filter.search = QStringLiteral("hk17 betrieb 42");  // the last keystroke of a search that matches little
  for (auto _ : state) benchmark::DoNotOptimize(visibleRows(project(), filter));
}

void BM_IoFilterKeystrokeBroad(benchmark::State& state) {
  IoFilter filter;
  filter.search = QStringLiteral("p");  // the first keystroke: almost every point stays
  for (auto _ : state) benchmark::DoNotOptimize(visibleRows(project(), filter));
}

void BM_IoColumnFilters(benchmark::State& state) {
  IoFilter filter;
  filter.kind = IoKind::digitalIn;
  filter.column(IoColumn::plantId) = QStringLiteral("=hk1");
  filter.column(IoColumn::cable) = QStringLiteral("1w1");
  filter.column(IoColumn::comment) = QStringLiteral("klemme");
  for (auto _ : state) benchmark::DoNotOptimize(visibleRows(project(), filter));
}

void BM_IoSortByStatus(benchmark::State& state) {
  IoFilter filter;
  filter.sortByStatus = true;
  for (auto _ : state) benchmark::DoNotOptimize(visibleRows(project(), filter));
}

void BM_IoSummary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(summarize(project()));
}

void BM_IoRefreshTags(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(refreshTags(project()));
}

void merge(benchmark::State& state, int every) {
  IoFilter filter;
  filter.sortByStatus = true;
  const QList<int> shown = visibleRows(project(), filter);
  const PlcReadings rounds[] = {bench::ioRefresh(0, every), bench::ioRefresh(1, every)};
  IoLiveValues values;
  int round = 0;
  for (auto _ : state) {
    // A fresh store each time for "every value new"; otherwise alternate the two rounds.
    if (every == 1) {
      state.PauseTiming();
      values = IoLiveValues();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(values.merge(rounds[round++ % 2], project(), shown));
  }
}

void BM_IoMergeAllNew(benchmark::State& state) {
  merge(state, 1);
}

void BM_IoMergeFewChanged(benchmark::State& state) {
  merge(state, 100);
}

}  // namespace

BENCHMARK(BM_IoFilterKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoFilterKeystrokeBroad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoColumnFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoSortByStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoRefreshTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoMergeAllNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IoMergeFewChanged)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
