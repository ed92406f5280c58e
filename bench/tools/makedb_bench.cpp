// The generator at the format limits (32,767 brands, 1,000,000 models, 4,095
// code sets), in memory and written to a folder, and the sample preset.
#include "tools/makedb/makedb.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

// Both limit benchmarks use these same options, so the difference between their times is the cost
// of writing the files.
const tavo::gen::Options limits{1, tavo::gen::maxBrands, tavo::gen::maxModels, tavo::gen::maxCodeSets};

void generateAtTheLimits(benchmark::State& state) {
  for (auto _ : state) {
    auto db = tavo::gen::generateDatabase(limits);
    benchmark::DoNotOptimize(db.files.data());
  }
}
BENCHMARK(generateAtTheLimits)->Unit(benchmark::kMillisecond)->Iterations(3);

void generateAndWriteAtTheLimits(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("tavo-makedb-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    const auto db = tavo::gen::generateDatabase(limits);
    std::string error;
    if (!tavo::gen::writeDatabase(db, dir, error)) state.SkipWithError(error.c_str());
  }
  // The passes all write into the one folder; it is removed once, after the timing.
  std::filesystem::remove_all(dir);
}
// A fixed count stops the library from choosing its own number of these long passes.
BENCHMARK(generateAndWriteAtTheLimits)->Unit(benchmark::kMillisecond)->Iterations(3);

void generateSample(benchmark::State& state) {
  for (auto _ : state) {
    auto db = tavo::gen::generateDatabase(tavo::gen::sampleOptions());
    benchmark::DoNotOptimize(db.files.data());
  }
}
BENCHMARK(generateSample)->Unit(benchmark::kMillisecond);

}  // namespace
