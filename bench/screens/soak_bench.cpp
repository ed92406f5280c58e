// One window through a thousand USB transfers and two hundred sound transfers:
// the time of one transfer, and the process's open files and resident memory
// after the first ten and at the end.
#include <benchmark/benchmark.h>

#include "tests/support/soak_window.h"

#include <QApplication>

#include <cstdlib>

namespace {

using tavo::testing::Route;

void BM_TransfersInARow(benchmark::State& state, Route route, int transfers) {
  for (auto _ : state) {
    tavo::testing::SoakWindow window(route);
    if (!window.ready()) {
      state.SkipWithError("the window is not ready to transfer");
      return;
    }
    tavo::testing::ProcessUse early;
    for (int i = 0; i < transfers; ++i) {
      if (!window.transfer()) {
        state.SkipWithError("a transfer went wrong");
        return;
      }
      if (i == 9) early = tavo::testing::processUse();
    }
    const tavo::testing::ProcessUse late = tavo::testing::processUse();
    state.counters["rss_kib_after_10"] = static_cast<double>(early.residentKiB);
    state.counters["rss_kib_at_end"] = static_cast<double>(late.residentKiB);
    state.counters["rss_growth_kib"] =
        static_cast<double>(late.residentKiB) - static_cast<double>(early.residentKiB);
    state.counters["fds_after_10"] = static_cast<double>(early.openFiles);
    state.counters["fds_at_end"] = static_cast<double>(late.openFiles);
    state.counters["transfers"] = transfers;
  }
}

BENCHMARK_CAPTURE(BM_TransfersInARow, usb, Route::usb, 1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransfersInARow, sound, Route::sound, 200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAVO_AUDIO", "none", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
