// Signing in with the stored password digests: one check of a digest, and one sign-in through the
// login screen as the user meets it — from Enter to the signed-in user, with the longest time the
// UI thread was held up while the password was checked (a 1 ms heartbeat timer measures the gaps
// between its turns, up to the moment the service says who signed in; building the home screen
// after that is not part of the check).
//
//   cmake -B build -DVELMORA_BENCH=ON && cmake --build build --target velmora_auth_bench
//   QT_QPA_PLATFORM=offscreen build/bench/velmora_auth_bench

#include "app/application.h"
#include "core/auth/auth_service.h"
#include "core/auth/secret_digest.h"
#include "ui/frame/main_window.h"
#include "ui/screens/login/login_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

void BM_CheckDigest(benchmark::State& state) {
  const QString digest = SecretDigest::make(QStringLiteral("Geheim-42"), SecretDigest::kDefaultIterations);
  for (auto _ : state) benchmark::DoNotOptimize(SecretDigest::check(digest, QStringLiteral("Geheim-42"), {}));
}
BENCHMARK(BM_CheckDigest)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SignInThroughTheLoginScreen(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("VELMORA_ADMIN_PASSWORD", "bench-admin");
  Application app(QDir(dir.path()).filePath(QStringLiteral("store.sqlite3")));
  app.window()->show();
  qint64 longestStall = 0;
  for (auto _ : state) {
    auto* login = qobject_cast<LoginScreen*>(app.window()->currentScreen());
    login->passwordField()->setText(QStringLiteral("bench-admin"));
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    QTimer heartbeat;
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
      longestStall = std::max(longestStall, clock.elapsed() - lastTurn);
      lastTurn = clock.elapsed();
    });
    bool checked = false;
    QObject::connect(app.context()->auth, &AuthService::changed, &heartbeat, [&] {
      if (checked) return;
      checked = true;
      longestStall = std::max(longestStall, clock.elapsed() - lastTurn);
      heartbeat.stop();
    });
    clock.start();
    heartbeat.start();
    login->signIn();
    longestStall = std::max(longestStall, clock.elapsed() - lastTurn);  // the press itself
    lastTurn = clock.elapsed();
    while (!app.context()->auth->currentUser())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    heartbeat.stop();
    app.context()->auth->logout();
    QCoreApplication::processEvents();
  }
  state.counters["longest_ui_stall_ms"] = double(longestStall);
}
BENCHMARK(BM_SignInThroughTheLoginScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
