// The searches on a database at the format limits: 32,767 brands and
// 1,000,000 models, written once into a temporary folder (or into the folder
// TAVO_BENCH_DB names, kept for timing the tavo commands on it).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "database/brand_search.h"
#include "database/brand_table.h"
#include "database/model_search.h"
#include "database/packed_text.h"
#include "database/sort_by_score.h"
#include "tests/support/files.h"

namespace {

constexpr int brandCount = 32767;
constexpr int modelCount = 1000000;

using tavo::test::writeFile;

class LimitDatabase {
 public:
  LimitDatabase() {
    std::random_device seed;
    const char* keep = std::getenv("TAVO_BENCH_DB");
    keep_ = keep != nullptr && *keep != '\0';
    dir_ = keep_ ? std::filesystem::path(keep)
                 : std::filesystem::temp_directory_path() / ("tavo-db-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
    std::mt19937 random(1);
    auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::string_view digits = "0123456789";

    std::vector<std::uint8_t> brands;
    for (int b = 1; b <= brandCount; ++b) {
      std::string name;
      const std::size_t length = 3 + random() % 10;
      while (name.size() < length) name += name.size() == 5 && random() % 4 == 0 ? ' ' : pick(letters);
      auto record = tavo::packText6(name, 18);
      const int linked = random() % 10 == 0 ? static_cast<int>(1 + random() % brandCount) : 0;
      record.push_back(static_cast<std::uint8_t>(linked >> 8));
      record.push_back(static_cast<std::uint8_t>(linked & 0xFF));
      brands.insert(brands.end(), record.begin(), record.end());
    }
    writeFile(dir_ / "zelr3.dat", brands);

    // Model names in the maker's style: a letter prefix, a separator now and
    // then, digits and a trailing letter, e.g. "KV-2170B".
    std::vector<std::string> prefixes = {"KV"};
    while (prefixes.size() < 300) prefixes.push_back({pick(letters), pick(letters)});
    std::vector<std::uint8_t> models;
    models.reserve(static_cast<std::size_t>(modelCount) * 36);
    for (int m = 0; m < modelCount; ++m) {
      std::string name = prefixes[random() % prefixes.size()];
      if (random() % 3 == 0) name += random() % 2 ? '-' : ' ';
      const std::size_t digitCount = 2 + random() % 4;
      for (std::size_t i = 0; i < digitCount; ++i) name += pick(digits);
      if (random() % 2) name += pick(letters);
      auto record = tavo::packText6(name, 30);
      const int brand = static_cast<int>(1 + random() % brandCount);
      const int key = static_cast<int>(1 + random() % 30000);
      record.resize(36);
      record[30] = static_cast<std::uint8_t>(brand & 0xFF);
      record[31] = static_cast<std::uint8_t>(random() % 20);
      record[32] = static_cast<std::uint8_t>(key >> 8);
      record[33] = static_cast<std::uint8_t>(brand >> 8);
      record[34] = static_cast<std::uint8_t>(random() % 256);
      record[35] = static_cast<std::uint8_t>(key & 0xFF);
      if (random() % 50 == 0) record[29] = 255;
      models.insert(models.end(), record.begin(), record.end());
    }
    writeFile(dir_ / "zelr1.dat", models);
  }

  ~LimitDatabase() {
    std::error_code ec;
    if (!keep_) std::filesystem::remove_all(dir_, ec);
  }

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  bool keep_ = false;
};

const LimitDatabase& database() {
  static const LimitDatabase db;
  return db;
}

const tavo::BrandTable& brandTable() {
  static const tavo::BrandTable table = [] {
    auto read = tavo::loadBrandTable(database().dir());
    return read ? std::move(read).value() : tavo::BrandTable{};
  }();
  return table;
}

void BM_LoadBrandTable(benchmark::State& state) {
  const auto& dir = database().dir();
  for (auto _ : state) {
    const auto table = tavo::loadBrandTable(dir);
    if (!table.ok()) state.SkipWithError("zelr3.dat");
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_LoadBrandTable)->Unit(benchmark::kMillisecond);

// The fuzzy search from the loaded table to the candidate list; short and
// long entries.
void BM_FuzzyBrandSearch(benchmark::State& state, const std::string& entry) {
  const auto& table = brandTable();
  std::size_t candidates = 0;
  for (auto _ : state) {
    const auto result = tavo::searchBrand(database().dir(), table, entry);
    candidates = result ? result->candidates.size() : 0;
    benchmark::DoNotOptimize(result);
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK_CAPTURE(BM_FuzzyBrandSearch, short, "sonx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FuzzyBrandSearch, medium, "panasonix")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FuzzyBrandSearch, long, "general electric company")->Unit(benchmark::kMillisecond);
// The longest entry the brand search takes: no name is near enough to measure.
BENCHMARK_CAPTURE(BM_FuzzyBrandSearch, limit, std::string(32767, 'Q'))->Unit(benchmark::kMillisecond);

// The whole ranking of every brand, as a screen that shows it needs.
void BM_RankEveryBrand(benchmark::State& state) {
  const auto& table = brandTable();
  for (auto _ : state) benchmark::DoNotOptimize(tavo::rankBrands(table, "PANASONIX"));
}
BENCHMARK(BM_RankEveryBrand)->Unit(benchmark::kMillisecond);

// What a model search over every brand is held against: one sequential read
// of zelr1.dat, in blocks as large as the search reads.
void BM_ReadModelFile(benchmark::State& state) {
  const auto& dir = database().dir();
  std::vector<char> block(tavo::recordBlockBytes(std::filesystem::file_size(dir / "zelr1.dat")));
  for (auto _ : state) {
    std::ifstream in(dir / "zelr1.dat", std::ios::binary);
    std::size_t total = 0;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
      total += static_cast<std::size_t>(in.gcount());
    if (total != static_cast<std::size_t>(modelCount) * 36) state.SkipWithError("zelr1.dat");
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);

// Every brand, reading zelr1.dat each time as the window does. The queries
// reach the similar region (7 characters) or stay with exact and containing
// names (4 characters).
void BM_ModelSearchEveryBrand(benchmark::State& state, const char* query) {
  const auto& dir = database().dir();
  const auto brands = brandTable().brandCount;
  std::size_t listed = 0;
  for (auto _ : state) {
    const auto result = tavo::searchModels(dir, query, tavo::EveryBrand{}, brands);
    if (!result.ok()) state.SkipWithError("zelr1.dat");
    listed = result ? result->list.size() : 0;
    benchmark::DoNotOptimize(result);
  }
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK_CAPTURE(BM_ModelSearchEveryBrand, similar, "KV-2170B")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelSearchEveryBrand, short, "KV21")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelSearchEveryBrand, nothing, "QQQQQQQQ")->Unit(benchmark::kMillisecond);

// The same on a processor without AVX-512 VBMI: the names looked at by the
// portable count.
void BM_ModelSearchEveryBrandPortable(benchmark::State& state) {
  const auto& dir = database().dir();
  const auto brands = brandTable().brandCount;
  for (auto _ : state) {
    const auto result =
        tavo::searchModels(dir, "KV-2170B", tavo::EveryBrand{}, brands, tavo::NamePrefilter::portable);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ModelSearchEveryBrandPortable)->Unit(benchmark::kMillisecond);

// One brand and its linked brand: the scan skips most records undecoded.
void BM_ModelSearchOneBrand(benchmark::State& state) {
  const auto& dir = database().dir();
  const auto brands = brandTable().brandCount;
  for (auto _ : state) {
    const auto result = tavo::searchModels(dir, "KV2170", tavo::OneBrand{77, 78}, brands);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ModelSearchOneBrand)->Unit(benchmark::kMillisecond);

// The sort alone on a table as large as the brand file: ties among a few
// distinct scores (brand distances) or mostly 255 (a model search).
void BM_SortByScore(benchmark::State& state) {
  const auto distinct = static_cast<std::uint32_t>(state.range(0));
  std::vector<std::int32_t> scores(brandCount);
  std::vector<std::int32_t> records(brandCount);
  std::mt19937 random(3);
  for (std::size_t i = 0; i < scores.size(); ++i) {
    scores[i] = static_cast<std::int32_t>(random() % distinct);
    records[i] = static_cast<std::int32_t>(i + 1);
  }
  if (distinct == 256)  // a model table: a few hundred matches, the rest empty
    for (std::size_t i = 0; i < scores.size(); ++i) scores[i] = i % 100 == 0 ? scores[i] % 20 : 255;
  for (auto _ : state) {
    auto s = scores;
    auto r = records;
    tavo::sortByScore(s, r);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SortByScore)->Arg(2)->Arg(14)->Arg(40)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
