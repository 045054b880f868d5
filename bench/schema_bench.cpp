// The schema editor on a schema of 300 components in a 1280x820 window.
// OpenToFirstPaint: from building the editor screen to the end of its first paint, as the user
// waits for it after tapping the schema's card (the screen is closed again between iterations).
// DragMove: the UI thread's work for one mouse movement while a tile is dragged, the repaint it
// causes included. repaintedPx is the area repainted per movement (the tile's old and new place
// only) and paintsPerMove shows that every movement was painted.
//
//   cmake -B build -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build --target velmora_schema_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_schema_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/store/settings_service.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/schemas/schema_canvas.h"
#include "ui/screens/schemas/schema_editor_screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace velmora;

namespace {

constexpr int kComponents = 300;

// CPU time of the whole process (Qt's painting helper threads included), in seconds.
double processCpu() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// 300 components spread over the canvas in a fixed pseudo-random pattern; a third run, one in
// ten reports a fault, one in seven has no label (its kind's label shows).
PlantSchema benchSchema() {
  PlantSchema schema{QStringLiteral("sch_bench"), QStringLiteral("Bench"), QStringLiteral("Lüftung"), {}};
  quint32 seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) % 10000) / 10000.0;
  };
  for (int i = 0; i < kComponents; ++i) {
    SchemaComponent c;
    c.id = QStringLiteral("c_%1").arg(i);
    c.kind = SchemaKind(i % 14);
    c.label = i % 7 == 0 ? QString() : QStringLiteral("Komponente %1 Nord").arg(i);
    c.x = next();
    c.y = next();
    if (i % 3 == 0) c.opTag = QStringLiteral("P%1.Run").arg(i);
    if (i % 10 == 0) c.faultTag = QStringLiteral("P%1.Fault").arg(i);
    schema.components.append(c);
  }
  return schema;
}

// Counts the canvas's paints and the area they cover.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  qint64 area = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
        area += qint64(rect.width()) * rect.height();
    }
    return false;
  }
};

struct Editor {
  QTemporaryDir dir;
  Application app{QDir(dir.path()).filePath(QStringLiteral("store.sqlite3"))};

  Editor() {
    bench::waitFor(app.context()->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    app.context()->settings->schemas().add(benchSchema());
    app.window()->resize(1280, 820);
    app.window()->show();
    QCoreApplication::processEvents();
  }

  // Pushes the editor and runs the event loop until its canvas has been painted.
  SchemaEditorScreen* open(PaintCounter& counter) {
    auto* screen = new SchemaEditorScreen(app.context(), 0);
    screen->canvas()->installEventFilter(&counter);
    app.window()->push(screen);
    while (counter.paints == 0) QCoreApplication::processEvents();
    return screen;
  }
};

void mouse(QWidget* target, QEvent::Type type, const QPointF& pos) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void BM_OpenToFirstPaint(benchmark::State& state) {
  Editor editor;
  double cpu = 0;
  for (auto _ : state) {
    PaintCounter counter;
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpu();
    editor.open(counter);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    cpu += processCpu() - cpuBefore;
    editor.app.window()->pop();
    QCoreApplication::processEvents();
  }
  state.counters["processCpuMs"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["components"] = kComponents;
}
BENCHMARK(BM_OpenToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_DragMove(benchmark::State& state) {
  Editor editor;
  PaintCounter counter;
  SchemaCanvas* canvas = editor.open(counter)->canvas();
  // The topmost tile under the canvas's centre, picked up and moved to and fro by 6 pixels.
  const QPointF centre(canvas->width() / 2.0, canvas->height() / 2.0);
  const int index = canvas->tileAt(centre);
  if (index < 0) state.SkipWithError("no tile at the centre");
  QPointF pos = centre;
  mouse(canvas, QEvent::MouseButtonPress, pos);
  mouse(canvas, QEvent::MouseMove, pos += QPointF(10, 0));
  QCoreApplication::processEvents();
  counter.paints = 0;
  counter.area = 0;
  int step = 0;
  double cpu = 0;
  for (auto _ : state) {
    const QPointF movement = (step++ / 8) % 2 ? QPointF(-6, -3) : QPointF(6, 3);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpu();
    mouse(canvas, QEvent::MouseMove, pos += movement);
    QCoreApplication::processEvents();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    cpu += processCpu() - cpuBefore;
  }
  mouse(canvas, QEvent::MouseButtonRelease, pos);
  state.counters["processCpuMs"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["paintsPerMove"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
  state.counters["repaintedPx"] =
      benchmark::Counter(double(counter.area), benchmark::Counter::kAvgIterations);
  state.counters["canvasPx"] = double(canvas->width()) * canvas->height();
}
BENCHMARK(BM_DragMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
  return velmora::bench::runScreenBenchmarks(argc, argv);
}
