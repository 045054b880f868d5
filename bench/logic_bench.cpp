// Logic pages as the user meets them, end to end on the UI thread: opening a program-text page of
// 10,000 lines (structured text, highlighted) until its text is first painted, opening a ladder
// page of 50 networks until its first network is painted (and until its last card is made and
// painted), and one keystroke in the editor of the 10,000-line page until the editor has
// repainted. Each figure includes building the screen (or handling the key), the layout and the
// paint, as the event loop runs them in a 1280x820 window. Time is wall time; the counter ui_cpu_ms is the UI
// thread's own processor time for the same span, which a busy machine does not inflate.
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_logic_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_logic_bench

#include "app/application.h"
#include "bench_support.h"
#include "core/auth/auth_service.h"
#include "core/logic/logic_templates.h"
#include "core/store/settings_service.h"
#include "screen_bench_main.h"
#include "ui/frame/main_window.h"
#include "ui/screens/logic/code_view.h"
#include "ui/screens/logic/logic_detail_screen.h"
#include "ui/screens/logic/network_list.h"
#include "ui/screens/logic/snippet_editor.h"
#include "ui/symbols/logic_network_view.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace velmora;

namespace {

constexpr int kTextLines = 10'000;

// The UI thread's own processor time in milliseconds: the machine's other load does not count.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The mean of the UI thread's time per iteration, as the counter "ui_cpu_ms".
void reportCpu(benchmark::State& state, double totalMs) {
  state.counters["ui_cpu_ms"] = totalMs / double(state.iterations());
}
constexpr int kNetworks = 50;

// Notes the first paint of a widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
  ~PaintWatch() override {
    if (m_widget) m_widget->removeEventFilter(this);
  }
  // Runs the event loop until the widget has been painted; false when that took over 5 s.
  bool wait() {
    QElapsedTimer clock;
    clock.start();
    while (!m_painted && clock.elapsed() < 5000) QCoreApplication::processEvents();
    return std::exchange(m_painted, false);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) m_painted = true;
    return false;
  }

 private:
  QPointer<QWidget> m_widget;
  bool m_painted = false;
};

QString longCode() {
  const QStringList lines = LogicTemplates::forStyle(LogicStyle::st, QStringLiteral("Anlage")).split('\n');
  QStringList code;
  while (code.size() < kTextLines) code.append(lines[code.size() % lines.size()]);
  return code.join('\n');
}

LogicPage manyNetworks() {
  LogicPage page{QStringLiteral("logic_networks"), QStringLiteral("Pumpen"), {}, LogicStyle::kop, {}, {}};
  for (int n = 0; n < kNetworks; ++n) {
    QList<LogicBranch> branches;
    for (int b = 0; b < 1 + n % 3; ++b) {
      LogicBranch branch;
      for (int k = 0; k < 1 + (n + b) % 3; ++k)
        branch.blocks.append({QStringLiteral("b_%1_%2_%3").arg(n).arg(b).arg(k),
                              k == 2 ? LogicBlockType::ton : LogicBlockType(k % 2),
                              QStringLiteral("P%1_Eingang_%2").arg(n).arg(k),
                              k == 2 ? QStringLiteral("T#5s") : QString()});
      branches.append(branch);
    }
    page.networks.append(LogicNetwork(
        QStringLiteral("nw_%1").arg(n), QStringLiteral("Netzwerk %1").arg(n), branches,
        LogicBlock{
            QStringLiteral("o_%1").arg(n), LogicBlockType::coil, QStringLiteral("P%1_Ausgang").arg(n), {}}));
  }
  return page;
}

struct Project {
  QTemporaryDir dir;
  Application app{QDir(dir.path()).filePath(QStringLiteral("store.sqlite3"))};
  AppContext* ctx = app.context();

  Project() {
    bench::waitFor(ctx->auth->login(QStringLiteral("admin"), QStringLiteral("bench-admin")));
    app.window()->resize(1280, 820);
    app.window()->show();
    ctx->settings->logicPages().add(
        {QStringLiteral("logic_text"), QStringLiteral("Anlage"), {}, LogicStyle::st, longCode(), {}});
    ctx->settings->logicPages().add(manyNetworks());
    QCoreApplication::processEvents();
  }

  // Pushes the page's screen and waits for the first paint of what watched() gives; the time is
  // the iteration's.
  template <typename Watched>
  void open(benchmark::State& state, int position, Watched watched) {
    double cpu = 0;
    for (auto _ : state) {
      QElapsedTimer clock;
      clock.start();
      const double cpuStart = threadCpuMs();
      auto* screen = new LogicDetailScreen(ctx, position);
      PaintWatch paint(watched(screen));
      app.window()->push(screen);
      if (!paint.wait()) state.SkipWithError("not painted");
      state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
      cpu += threadCpuMs() - cpuStart;
      app.window()->pop();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    reportCpu(state, cpu);
  }
};

void BM_OpenTextPage(benchmark::State& state) {
  Project p;
  p.open(state, 0, [](LogicDetailScreen* screen) { return screen->viewer()->viewport(); });
  state.counters["lines"] = kTextLines;
}
BENCHMARK(BM_OpenTextPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenNetworkPage(benchmark::State& state) {
  Project p;
  p.open(state, 1, [](LogicDetailScreen* screen) {
    // The first cards are made with the screen: the first network's drawing shows it is on screen.
    return screen->networkList()->cards().first()->view();
  });
  state.counters["networks"] = kNetworks;
}
BENCHMARK(BM_OpenNetworkPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same page until every network's card is made (a few per turn of the event loop after the
// first paint) and the last one has been painted, scrolled into view.
void BM_OpenNetworkPageToLastCard(benchmark::State& state) {
  Project p;
  double cpu = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = threadCpuMs();
    auto* screen = new LogicDetailScreen(p.ctx, 1);
    p.app.window()->push(screen);
    NetworkList* list = screen->networkList();
    // Cards added to the column show at the next turn of the event loop.
    while (!list->complete() || !list->cards().last()->isVisible()) QCoreApplication::processEvents();
    // Lays the cards out (the column, then the scroll area around it) before scrolling to the last.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    PaintWatch paint(list->cards().last()->view());
    list->ensureWidgetVisible(list->cards().last());
    if (!paint.wait()) state.SkipWithError("last card not painted");
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    cpu += threadCpuMs() - cpuStart;
    p.app.window()->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  reportCpu(state, cpu);
}
BENCHMARK(BM_OpenNetworkPageToLastCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One key typed in the middle of the 10,000-line text, until the editor has repainted; the next
// key takes it out again, so the text stays the same size.
void BM_EditorKeystroke(benchmark::State& state) {
  Project p;
  auto* screen = new LogicDetailScreen(p.ctx, 0);
  p.app.window()->push(screen);
  screen->startEditing();
  SnippetEditor* editor = screen->editor();
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(int(editor->document()->characterCount() / 2));
  editor->setTextCursor(cursor);
  editor->centerCursor();
  PaintWatch paint(editor->viewport());
  if (!paint.wait()) state.SkipWithError("editor not painted");
  bool typed = false;
  double cpu = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = threadCpuMs();
    const int key = typed ? Qt::Key_Backspace : Qt::Key_A;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed ? QString() : QStringLiteral("a"));
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed ? QString() : QStringLiteral("a"));
    QCoreApplication::sendEvent(editor, &release);
    if (!paint.wait()) state.SkipWithError("editor not repainted");
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    cpu += threadCpuMs() - cpuStart;
    typed = !typed;
  }
  reportCpu(state, cpu);
  state.counters["lines"] = editor->blockCount();
}
BENCHMARK(BM_EditorKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  return velmora::bench::runScreenBenchmarks(argc, argv);
}
