// The I/O list screen with 10,000 points (the generated project of velmora_io_check_bench) in a
// 1280x820 window. Every figure is the UI thread's time from the user's action to the end of the
// repaint it causes:
// - OpenToFirstPaint: building the screen until its table has been painted;
// - FilterKeystroke: one keystroke in the search field (the shown rows chosen again, the summary);
// - SortByStatus: the sort toggle;
// - RefreshMerge: the values of one refresh put in (one value in a hundred changed, or all);
// - ScrollPage: one page down; rowsPainted shows that only the visible rows are built;
// - Printout: 10,000 rows and 20 photos of 1600 × 1200 pixels to PDF bytes. uiMs is the UI
//   thread's share (copying the shown points, starting the worker); the iteration time is the
//   whole wait for the document, which a worker spends.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_io_list_screen_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_io_list_screen_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/io_check/io_live_values.h"
#include "core/store/settings_service.h"
#include "io_points.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/io_check/io_filter_bar.h"
#include "ui/screens/io_check/io_list_screen.h"
#include "ui/widgets/frozen_table_view.h"
#include "ui/screens/io_check/io_report.h"
#include "ui/screens/io_check/io_table_model.h"
#include "ui/widgets/persistent_filter_field.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The rows a paint built.
class CountingDelegate : public IoRowDelegate {
 public:
  mutable QSet<int> rows;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    rows.insert(index.row());
    IoRowDelegate::paint(painter, option, index);
  }
};

struct IoList {
  QTemporaryDir dir;
  Application app{QDir(dir.path()).filePath(QStringLiteral("store.sqlite3"))};
  PaintCounter counter;

  IoList() {
    bench::waitFor(app.context()->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    app.context()->settings->ioPoints().add(bench::ioProject());
    app.window()->resize(1280, 820);
    app.window()->show();
    QCoreApplication::processEvents();
  }

  // Pushes the screen and runs the event loop until its table has been painted.
  IoListScreen* open() {
    auto* screen = new IoListScreen(app.context());
    screen->view()->viewport()->installEventFilter(&counter);
    counter.paints = 0;
    app.window()->push(screen);
    settle();
    return screen;
  }

  // Runs the event loop until the table has been painted once more.
  void settle() {
    const int before = counter.paints;
    while (counter.paints == before) QCoreApplication::processEvents();
  }
};

// Times the action and the repaint it causes.
template <typename Action>
void timed(benchmark::State& state, IoList& list, Action action) {
  QElapsedTimer clock;
  clock.start();
  action();
  list.settle();
  state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
}

QString benchPhoto(int seed) {
  QImage image(1600, 1200, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(image.rect(), QColor::fromHsv(seed * 17 % 360, 120, 200));
  for (int i = 0; i < 40; ++i) p.fillRect(QRect(i * 40, (i * seed) % 1100, 30, 100), Qt::darkGray);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 85);
  return QString::fromLatin1(bytes.toBase64());
}

void BM_OpenToFirstPaint(benchmark::State& state) {
  IoList list;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    list.open();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    list.app.window()->pop();
    QCoreApplication::processEvents();
  }
  state.counters["points"] = bench::kIoPoints;
}
BENCHMARK(BM_OpenToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FilterKeystroke(benchmark::State& state) {
  IoList list;
  QLineEdit* field = list.open()->filterBar()->searchField()->editor();
  int step = 0;
  // Typing and deleting the last letter of a search that matches little.
  for (auto _ : state)
    timed(state, list, [&] {
      field->setText(step++ % 2 ? QStringLiteral("hk17 betrieb 4") : QStringLiteral("hk17 betrieb 42"));
    });
}
BENCHMARK(BM_FilterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SortByStatus(benchmark::State& state) {
  IoList list;
  QToolButton* toggle = list.open()->filterBar()->sortToggle();
  for (auto _ : state) timed(state, list, [&] { toggle->click(); });
}
BENCHMARK(BM_SortByStatus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void merge(benchmark::State& state, int every) {
  IoList list;
  IoTableModel* model = list.open()->model();
  const PlcReadings rounds[] = {bench::ioRefresh(0, every), bench::ioRefresh(1, every)};
  int round = 0;
  for (auto _ : state) timed(state, list, [&] { model->mergeValues(rounds[round++ % 2]); });
}
void BM_RefreshMergeFewChanged(benchmark::State& state) {
  merge(state, 100);
}
void BM_RefreshMergeAllChanged(benchmark::State& state) {
  merge(state, 1);
}
BENCHMARK(BM_RefreshMergeFewChanged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_RefreshMergeAllChanged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ScrollPage(benchmark::State& state) {
  IoList list;
  QTableView* view = list.open()->view();
  CountingDelegate delegate;
  view->setItemDelegate(&delegate);
  QScrollBar* bar = view->verticalScrollBar();
  qint64 rows = 0;
  for (auto _ : state) {
    delegate.rows.clear();
    timed(state, list, [&] {
      bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
    });
    rows += delegate.rows.size();
  }
  state.counters["rowsPainted"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_Printout(benchmark::State& state) {
  IoList list;
  QList<IoPoint> points = bench::ioProject();
  for (int i = 0; i < 20; ++i) points[i * 500].photos = {benchPhoto(i)};
  list.app.context()->settings->ioPoints().replaceAll(points);
  IoListScreen* screen = list.open();
  double ui = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    QFuture<QByteArray> pdf =
        IoReport::printout(screen->model()->shownPoints(), {QStringLiteral("Bench"), QStringLiteral("admin"), {}});
    ui += double(clock.nsecsElapsed()) / 1e6;
    const QByteArray bytes = bench::waitFor(pdf);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (bytes.isEmpty()) state.SkipWithError("no document");
    state.counters["pdfMB"] = double(bytes.size()) / (1 << 20);
  }
  state.counters["uiMs"] = benchmark::Counter(ui, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Printout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return velmora::bench::runScreenBenchmarks(argc, argv);
}
