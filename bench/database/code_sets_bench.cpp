// The code sets of a brand at the format limits: 1,000,000 models of which
// 100,000 belong to one brand, and 32,767 code-set records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "database/brand_code_sets.h"
#include "database/packed_text.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Exactly 100,000 of the indexes 0 to 999,999 divide by ten: 33,334 of them also divide by 30 and
// go to the linked brand, 66,666 to the chosen one. The count checked after the in-memory
// benchmark therefore covers both brands together.
constexpr int modelCount = 1000000;
constexpr int brandModels = 100000;
constexpr int codeSetCount = 32767;
// Both numbers lie above the 1 to 4000 drawn for the other models, so no random record can add to
// the expected count.
constexpr int chosenBrand = 4242;
constexpr int linkedBrand = 4243;

// Builds the two tables once in memory and writes the same bytes to a folder, so the in-memory and
// the folder benchmarks search identical data. The fixed seed makes the tables the same on every
// run.
struct LimitFiles {
  LimitFiles() {
    std::mt19937 random(7);
    zelr1.reserve(static_cast<std::size_t>(modelCount) * 36);
    for (int m = 0; m < modelCount; ++m) {
      auto record = tavo::packText6("KV-" + std::to_string(m), 30);
      // Every tenth model is the chosen brand's, some of them its linked brand's.
      const int brand =
          m % 10 != 0 ? static_cast<int>(1 + random() % 4000) : (m % 30 == 0 ? linkedBrand : chosenBrand);
      // The key stays within 1 to 32767, the numbers that the zelr8 loop below gives out once
      // each, so every model points to exactly one code-set record.
      const int key = static_cast<int>(1 + random() % 32767);
      record.resize(36);
      // Brand and key are each split over two separated bytes. Brand 4242 is 0x1092, so byte 30
      // holds 0x92 and byte 33 holds 0x10; the key has its high byte in 32 and its low byte in 35.
      record[30] = static_cast<std::uint8_t>(brand & 0xFF);
      record[31] = static_cast<std::uint8_t>(random() % 20);
      record[32] = static_cast<std::uint8_t>(key >> 8);
      record[33] = static_cast<std::uint8_t>(brand >> 8);
      record[35] = static_cast<std::uint8_t>(key & 0xFF);
      zelr1.insert(zelr1.end(), record.begin(), record.end());
    }
    for (int k = 1; k <= codeSetCount; ++k) {
      std::vector<std::uint8_t> record(24);
      const int code = static_cast<int>(1 + random() % 4095);
      record[0] = static_cast<std::uint8_t>(k & 0xFF);
      record[1] = static_cast<std::uint8_t>(random() % 3);
      record[2] = static_cast<std::uint8_t>(k >> 8);
      record[8] = static_cast<std::uint8_t>(random() % 20);
      // The code is split in the same way: 4095 gives 0x0F here and 0xFF in byte 22.
      record[14] = static_cast<std::uint8_t>(code >> 8);
      record[22] = static_cast<std::uint8_t>(code & 0xFF);
      zelr8.insert(zelr8.end(), record.begin(), record.end());
    }
    tavo::test::writeFile(dir.path() / "zelr1.dat", zelr1);
    tavo::test::writeFile(dir.path() / "zelr8.dat", zelr8);
  }
  std::vector<std::uint8_t> zelr1, zelr8;
  tavo::test::TempDir dir;
};

// Each benchmark calls this before its timing loop, so the one-time building of the tables is not
// measured.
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
  // Checked after the loop, so the check costs no measured time.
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
    if (!read) {
      state.SkipWithError("the files cannot be read");
      // SkipWithError does not leave the loop by itself.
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
  for (auto _ : state)
    benchmark::DoNotOptimize(tavo::brandCodeSets(f.zelr1, f.zelr8, {chosenBrand, linkedBrand}, 3));
}
BENCHMARK(BM_BrandCodeSetsOneCategory)->Unit(benchmark::kMillisecond);

}  // namespace
