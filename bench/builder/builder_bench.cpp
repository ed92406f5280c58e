// One image build on a database of 4,095 code sets of 84 key records each.
// With TAVO_BENCH_DB set the files are also written into that folder, kept
// for timing tavo image on it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"

namespace {

using tavo::fixture::Database;

constexpr int codeSets = 4095;

// Code set c uses three code records of its own in libraries 1, 2 and 4 (library 4
// has pattern directives, so a build does all eight kinds of table lookup).
const tavo::fixture::TempDir& database() {
  static const auto dir = [] {
    auto d = std::make_unique<tavo::fixture::TempDir>();
    Database db = tavo::fixture::standardTables();
    db.keyRecords.reserve(static_cast<std::size_t>(codeSets * tavo::keyCount));
    for (int c = 1; c <= codeSets; ++c) {
      const auto first = static_cast<std::uint16_t>(db.codeRecords.size() + 1);
      for (const int library : {1, 2, 4})
        db.codeRecords.push_back({static_cast<std::uint8_t>(library), static_cast<std::uint8_t>(1 + c % 200),
                                  static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8), 0, 0});
      for (int k = 1; k <= tavo::keyCount; ++k)
        db.addKeyRecord(c, static_cast<std::uint8_t>(k), static_cast<std::uint16_t>(first + k % 3),
                        static_cast<std::uint8_t>(k), k % 5 == 0 ? 121 : 0);
    }
    db.write(d->path());
    if (const char* keep = std::getenv("TAVO_BENCH_DB"); keep != nullptr && *keep != '\0') db.write(keep);
    return d;
  }();
  return *dir;
}

void BM_build(benchmark::State& state) {
  tavo::ImageBuilder builder(database().path());
  const auto code = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    tavo::FeatureBlock feature = tavo::defaultFeatureBlock();
    auto image = builder.build(tavo::test::codeSetNumbered(code), feature);
    if (!image) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_build)->Arg(1)->Arg(2048)->Arg(4095)->Unit(benchmark::kMillisecond);

}  // namespace
