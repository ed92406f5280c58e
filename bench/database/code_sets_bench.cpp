// The code sets of a brand at the format limits: 1,000,000 models of which
// 100,000 belong to one brand, and 32,767 code-set records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "database/brand_code_sets.h"
#include "database/format_limits.h"
#include "database/record_formats.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Every tenth of the 1,000,000 models gives the 100,000 of brandModels, so this count, that one
// and the modulus in LimitFiles have to change together.
constexpr int modelCount = 1000000;
constexpr int brandModels = 100000;
constexpr int codeSetCount = static_cast<int>(tavo::maxCodeSetRecords);
// Both numbers lie above 4000, the highest brand drawn for the other models, so no random model
// adds to the expected count.
constexpr int chosenBrand = 4242;
constexpr int linkedBrand = 4243;

// Builds both files in memory and writes the same bytes to a folder, so the runs from memory and
// from the folder work on identical data. The fixed seed repeats that data in each run; a random()
// call added or moved changes the values drawn after it.
struct LimitFiles {
  LimitFiles() {
    std::mt19937 random(7);
    zelr1.reserve(static_cast<std::size_t>(modelCount) * tavo::modelRecord::size);
    for (int m = 0; m < modelCount; ++m) {
      tavo::ModelRecord model;
      model.name = tavo::packedModelName("KV-" + std::to_string(m));
      // Every tenth model is the chosen brand's, some of them its linked brand's.
      model.brand = static_cast<std::uint16_t>(m % 10 != 0 ? static_cast<int>(1 + random() % 4000)
                                                           : (m % 30 == 0 ? linkedBrand : chosenBrand));
      model.modelKey = static_cast<std::uint16_t>(1 + random() % tavo::max16BitValue);
      model.category = static_cast<std::uint8_t>(random() % 20);
      const auto record = tavo::encode(model);
      zelr1.insert(zelr1.end(), record.begin(), record.end());
    }
    // Keys run from 1 to codeSetCount without repeats, so a model key matches at most one code-set
    // record.
    for (int k = 1; k <= codeSetCount; ++k) {
      tavo::CodeSetRecord codeSet;
      codeSet.modelKey = static_cast<std::uint16_t>(k);
      codeSet.codeNumber = static_cast<std::uint16_t>(1 + random() % tavo::maxCodeNumber);
      codeSet.selector = static_cast<std::uint8_t>(random() % 3);
      codeSet.category = static_cast<std::uint8_t>(random() % 20);
      const auto record = tavo::encode(codeSet);
      zelr8.insert(zelr8.end(), record.begin(), record.end());
    }
    tavo::test::writeFile(dir.path() / "zelr1.dat", zelr1);
    tavo::test::writeFile(dir.path() / "zelr8.dat", zelr8);
  }
  std::vector<std::uint8_t> zelr1, zelr8;
  tavo::test::TempDir dir;
};

// Built on the first call and then shared. The benchmarks call it ahead of their loops, which
// keeps making the files out of the measured time.
const LimitFiles& files() {
  static const LimitFiles f;
  return f;
}

void report(benchmark::State& state, const tavo::BrandCodeSets& found) {
  state.counters["models"] = found.models;
  state.counters["codeSets"] = static_cast<double>(found.codeSets.size());
}

void BM_BrandCodeSetsInMemory(benchmark::State& state) {
  const auto& f = files();
  tavo::BrandCodeSets found;
  for (auto _ : state) {
    found = tavo::brandCodeSets(f.zelr1, f.zelr8, {chosenBrand, linkedBrand});
    benchmark::DoNotOptimize(found);
  }
  // The 33,334 models whose m divides by 30 carry linkedBrand and the other 66,666 carry
  // chosenBrand, so the total is reached only with both brands.
  if (found.models != brandModels) state.SkipWithError("the brand's models were not all found");
  report(state, found);
}
BENCHMARK(BM_BrandCodeSetsInMemory)->Unit(benchmark::kMillisecond);

// As the window and tavo codes do it: both files read from the folder.
void BM_BrandCodeSetsFromFolder(benchmark::State& state) {
  const auto& f = files();
  tavo::BrandCodeSets found;
  for (auto _ : state) {
    auto read = tavo::brandCodeSets(f.dir.path(), {chosenBrand, linkedBrand});
    // SkipWithError does not end a range-for loop by itself, hence the break before value() is
    // taken.
    if (!read) {
      state.SkipWithError("the files cannot be read");
      break;
    }
    found = std::move(read).value();
    benchmark::DoNotOptimize(found);
  }
  report(state, found);
}
BENCHMARK(BM_BrandCodeSetsFromFolder)->Unit(benchmark::kMillisecond);

// One category: fewer code sets gathered, the same two passes.
void BM_BrandCodeSetsOneCategory(benchmark::State& state) {
  const auto& f = files();
  // Categories are drawn from 0 to 19, so category 3 covers about one record in twenty.
  for (auto _ : state)
    benchmark::DoNotOptimize(tavo::brandCodeSets(f.zelr1, f.zelr8, {chosenBrand, linkedBrand}, 3));
}
BENCHMARK(BM_BrandCodeSetsOneCategory)->Unit(benchmark::kMillisecond);

}  // namespace
