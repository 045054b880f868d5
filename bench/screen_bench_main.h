#pragma once

// The main of the benchmark programs that build the application's screens.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace velmora::bench {

// Runs the benchmarks offscreen (unless a platform is set) with a widget application, and gives
// the first users the passwords the benchmarks sign in with. `beforeExit` runs while the
// application still exists: widgets a benchmark kept must go before it.
inline int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VELMORA_ADMIN_PASSWORD", "bench-admin");
  qputenv("VELMORA_MONTEUR_PASSWORD", "bench-monteur");
  QApplication qapp(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  if (beforeExit) beforeExit();
  return 0;
}

}  // namespace velmora::bench
