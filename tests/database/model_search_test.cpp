// The model search: its three regions and their order, separators, the
// 200-entry list, brand filters and the table size.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/model_search.h"
#include "tests/support/search_db.h"

namespace {

using fixture::Model;

// Builds the bytes of a model file in memory, one record per model in the order given. Results
// number records from 1, so the first model here is record 1 in the expectations below.
fixture::Bytes modelFile(const std::vector<Model>& models) {
  return fixture::records(models, fixture::modelRecord);
}

// Keeps the order of the list, so one comparison checks both which records were found and how they
// were ranked.
std::vector<std::int32_t> listedRecords(const tavo::ModelSearchResult& r) {
  std::vector<std::int32_t> out;
  for (const auto& e : r.list) out.push_back(e.record);
  return out;
}

// Goes in step with listedRecords. A score is 0 for an exact name, 1 for one that contains the
// query, and the distance plus 1 for a similar one.
std::vector<std::int32_t> listedScores(const tavo::ModelSearchResult& r) {
  std::vector<std::int32_t> out;
  for (const auto& e : r.list) out.push_back(e.score);
  return out;
}

// 300 brands: the table has 300 slots, similar slots 210 to 299.
constexpr std::int16_t manyBrands = 300;

TEST(ModelTableSize, BrandCountOr410) {
  struct Case {
    std::int16_t brands;
    std::int32_t slots;
  };
  // Up to 209 brands the table has 410 slots; from 210 on it has as many slots as there are
  // brands. That makes 210 brands the smallest table, smaller than the one for a single brand.
  const Case cases[] = {{1, 410}, {209, 410}, {210, 210}, {300, 300}, {32767, 32767}};
  for (const auto& c : cases) EXPECT_EQ(tavo::modelTableSize(c.brands), c.slots) << c.brands;
}

TEST(ModelSearch, ExactThenContainingThenSimilar) {
  const auto models = modelFile({
      {"XKV2100"},    // 1 contains
      {"KV2101"},     // 2 similar, distance 1
      {"KV-2100"},    // 3 exact once separators go
      {"KV2111"},     // 4 similar, distance 2
      {"KV2100"},     // 5 exact
      {"KV2199"},     // 6 similar, distance 2
      {"ZZZZZZ"},     // 7 too far
      {"KV21"},       // 8 shorter than the query
      {"KV2100X"},    // 9 contains
      {"KV2100ABC"},  // 10 contains (length is no limit there)
      {"KV210ABCD"},  // 11 length 9 = 3h: outside the similar window
  });
  // The query has six characters, so h = 3 and a similar name must be at a distance below 3.
  // KV2101 is at 1 and scores 2; KV2111 and KV2199 are at 2 and score 3. Records 3 and 5 are both
  // exact and keep their file order.
  const auto r = tavo::searchModels(models, "KV2100", tavo::EveryBrand{}, manyBrands);
  EXPECT_EQ(listedRecords(r), (std::vector<std::int32_t>{3, 5, 1, 9, 10, 2, 4, 6}));
  EXPECT_EQ(listedScores(r), (std::vector<std::int32_t>{0, 0, 1, 1, 1, 2, 3, 3}));
  EXPECT_EQ(r.list[0].name, "KV-2100") << "the stored name keeps its separators";
  ASSERT_EQ(r.table.matchScores.size(), 300u);
  // 255 marks a slot without a match; eight names were found, so 292 slots must still hold it.
  EXPECT_EQ(std::count(r.table.matchScores.begin(), r.table.matchScores.end(), 255), 300 - 8);
}

TEST(ModelSearch, EqualDistancesFollowTheExchangeOrder) {
  // Similar at distances 2, 2, 1 in record order A, B, C are listed C, B, A.
  const auto models = modelFile({{"KV2111"}, {"KV2199"}, {"KV2101"}});
  // The scores start as 3, 3, 2. The exchange sort swaps the first with the third, which gives 2,
  // 3, 3 and carries record 1 behind record 2. A stable sort would give 3, 1, 2 instead, so it
  // cannot replace this one unnoticed.
  const auto r = tavo::searchModels(models, "KV2100", tavo::EveryBrand{}, manyBrands);
  EXPECT_EQ(listedRecords(r), (std::vector<std::int32_t>{3, 2, 1}));
}

TEST(ModelSearch, SimilarWindowByQueryLength) {
  struct Case {
    const char* query;
    const char* name;
    std::int32_t score;  // 0: not found
  };
  // With h as half the query's length rounded down, a similar name needs h of at least 3, a length
  // M from the query's own up to below 3h, an excess length below h and a distance below h. For
  // ABCDEFGH, h = 4: ABCDEFXYZ is at distance 3 and scores 4, while ABCDEFXYZZ is at distance 4
  // and drops out.
  const Case cases[] = {
      {"ABCDE", "ABCDX", 0},          // five characters: exact and containing only
      {"ABCDEF", "ABCDEX", 2},        // h = 3: distance 1
      {"ABCDEF", "ABCDXY", 3},        // distance 2
      {"ABCDEF", "ABCXYZ", 0},        // distance 3 is not below h
      {"ABCDEF", "ABCXDEFY", 3},      // M = 8 is inside the window, distance 2
      {"ABCDEFG", "ABXCDEFG", 2},     // h = 3, M = 8
      {"ABCDEFG", "ABXCDEFGY", 0},    // M = 9 = 3h: outside, though at distance 2
      {"ABCDEFGH", "ABCDEFXYZZ", 0},  // h = 4, distance 4
      {"ABCDEFGH", "ABCDEFXYZ", 4},   // distance 3
      {"ABCDEFGH", "ABCDEFGHI", 1},   // contains
  };
  for (const auto& c : cases) {
    const auto r = tavo::searchModels(modelFile({{c.name}}), c.query, tavo::EveryBrand{}, manyBrands);
    // Zero is also the score of an exact match, so a pair of equal names must not be added to the
    // cases: found and not found would look the same.
    const std::int32_t score = r.list.empty() ? 0 : r.list[0].score;
    EXPECT_EQ(score, c.score) << c.query << " / " << c.name;
  }
}

TEST(ModelSearch, SeparatorsInQueryOrName) {
  const auto models = modelFile({{"KV-21.00/A"}, {"TX 100"}});
  // Both sides shrink to KV2100A, so the match is exact. TX 100 shrinks to TX100, which is shorter
  // than the query and cannot be similar.
  auto r = tavo::searchModels(models, "KV 2100 A", tavo::EveryBrand{}, manyBrands);
  ASSERT_EQ(r.list.size(), 1u);
  EXPECT_EQ(r.list[0].score, 0);
  EXPECT_EQ(r.list[0].name, "KV-21.00/A");

  // A query of separators only contains itself in every name that keeps a character.
  r = tavo::searchModels(models, "--", tavo::EveryBrand{}, manyBrands);
  EXPECT_EQ(listedRecords(r), (std::vector<std::int32_t>{1, 2}));
  // The score is 1, not 0: the stripped query is empty, which every name contains but neither of
  // these equals.
  EXPECT_EQ(listedScores(r), (std::vector<std::int32_t>{1, 1}));
}

TEST(ModelSearch, TwoCharacterQueryIsSearched) {
  const auto r =
      tavo::searchModels(modelFile({{"TV"}, {"ATVX"}, {"TX"}}), "TV", tavo::EveryBrand{}, manyBrands);
  // TX is one change away from TV but stays out, because a query this short has no similar names.
  EXPECT_EQ(listedRecords(r), (std::vector<std::int32_t>{1, 2}));
}

TEST(ModelSearch, EmptyRecordsNeverAppear) {
  std::vector<Model> models = {{"AB1"}, {"AB2"}, {"AB3"}};
  models[1].empty = true;
  // The query "--" matches every stored name, so it would bring up the empty record if that were
  // not skipped. The record still takes up a number: AB3 stays record 3.
  for (const char* query : {"AB", "--"})
    EXPECT_EQ(listedRecords(tavo::searchModels(modelFile(models), query, tavo::EveryBrand{}, manyBrands)),
              (std::vector<std::int32_t>{1, 3}))
        << query;
}

TEST(ModelSearch, ListStopsAt200) {
  std::vector<Model> models;
  for (int i = 0; i < 250; ++i) models.push_back({"AB" + std::to_string(i)});
  const auto r = tavo::searchModels(modelFile(models), "AB", tavo::EveryBrand{}, manyBrands);
  ASSERT_EQ(r.list.size(), 200u);
  // All 200 have score 1, so this checks that equal scores stay in file order and that the names
  // past the limit are the last ones.
  for (std::int32_t i = 0; i < 200; ++i) EXPECT_EQ(r.list[static_cast<std::size_t>(i)].record, i + 1);
}

TEST(ModelSearch, ListStopsAt200WithEveryRegionFilled) {
  std::vector<Model> models;
  for (int i = 0; i < 5; ++i) models.push_back({"ABCDEF"});
  for (int i = 0; i < 250; ++i) models.push_back({"ABCDEF" + std::to_string(i)});
  for (int i = 0; i < 30; ++i) models.push_back({"ABCDEX"});
  // The list takes 5 exact and 195 containing names, which leaves no place for a similar one. The
  // containing region holds 200, so the names ending in 200 to 249 find it full; at distance 3
  // they are not similar either, and the 30 counted below are the ABCDEX records alone.
  const auto r = tavo::searchModels(modelFile(models), "ABCDEF", tavo::EveryBrand{}, manyBrands);
  ASSERT_EQ(r.list.size(), 200u);
  EXPECT_EQ(r.list.front().score, 0);
  EXPECT_EQ(r.list.back().score, 1);
  EXPECT_EQ(std::count(r.table.matchScores.begin(), r.table.matchScores.end(), 2), 30)
      << "the similar names are in the table, past the listed 200";
}

TEST(ModelSearch, ExactMatchPastNineSlotsBecomesContaining) {
  std::vector<Model> models(12, Model{"KV2100"});
  models.insert(models.begin(), Model{"KV2100X"});  // record 1: containing
  const auto r = tavo::searchModels(modelFile(models), "KV2100", tavo::EveryBrand{}, manyBrands);
  // Records 2 to 10 take the nine exact slots. Record 1 was read first and holds the first
  // containing slot, so the exact names left over, 11 to 13, line up behind it with score 1.
  EXPECT_EQ(listedRecords(r), (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 11, 12, 13}));
  EXPECT_EQ(listedScores(r), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST(ModelSearch, ExactMatchWithEveryEarlierRegionFullGoesToSimilar) {
  std::vector<Model> models;
  for (int i = 0; i < 9; ++i) models.push_back({"ABCDEF"});
  for (int i = 0; i < 200; ++i) models.push_back({"ABCDEF" + std::to_string(i)});
  models.push_back({"ABCDEF"});  // record 210
  // Nine exact and 200 containing names fill slots 1 to 209, so record 210 falls through to the
  // similar region. The test looks into the table because the list ends at 200 entries.
  const auto r = tavo::searchModels(modelFile(models), "ABCDEF", tavo::EveryBrand{}, manyBrands);
  const auto& records = r.table.matchRecords;
  const auto& scores = r.table.matchScores;
  const auto at = std::find(records.begin(), records.end(), 210);
  ASSERT_NE(at, records.end());
  // Scores and records are parallel, so the position found in one is the index into the other.
  EXPECT_EQ(scores[static_cast<std::size_t>(at - records.begin())], 1) << "distance 0, score 0 + 1";
  EXPECT_EQ(std::count(scores.begin(), scores.end(), 0), 9);
  // The 200 containing names plus record 210, whose similar score happens to be the same.
  EXPECT_EQ(std::count(scores.begin(), scores.end(), 1), 201);
}

TEST(ModelSearch, BrandAndLinkedBrandFilter) {
  const auto models = modelFile({
      {"TV1", 5},
      {"TV2", 6},
      {"TV3", 7},
      {"TV4", 0},
      {"TV5", 5 + 256},
  });
  struct Case {
    const char* what;
    tavo::BrandChoice brand;
    std::vector<std::int32_t> records;
  };
  // Brand 261 is 5 + 256, so the two share their low byte. Asking for 5 must leave out TV5, and
  // asking for 261 must leave out TV1. TV4 appears in both because the linked brand is 0.
  const Case cases[] = {
      {"one brand", tavo::OneBrand{5, 0}, {1, 4}},  // brand 0 records match a linked brand of 0
      {"with its linked brand", tavo::OneBrand{5, 7}, {1, 3}},
      {"every brand", tavo::EveryBrand{}, {1, 2, 3, 4, 5}},
      {"high byte of the brand number", tavo::OneBrand{261, 0}, {4, 5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listedRecords(tavo::searchModels(models, "TV", c.brand, manyBrands)), c.records) << c.what;
}

TEST(ModelSearch, SmallBrandFileStillHasEveryRegion) {
  const auto models = modelFile({{"KV2101"}, {"KV2100"}});
  // Three slots could not even hold the nine exact places; the 410 slots used for few brands leave
  // room for the similar KV2101 as well.
  const auto r = tavo::searchModels(models, "KV2100", tavo::EveryBrand{}, 3);
  EXPECT_EQ(r.table.matchScores.size(), 410u);
  EXPECT_EQ(listedRecords(r), (std::vector<std::int32_t>{2, 1}));
}

TEST(ModelSearch, TableOf210LeavesNoSimilarSlot) {
  // The similar region starts at slot 210 and stops before the last slot, which here is 210
  // itself. In a table of 300 the same name would be found with score 2.
  const auto r = tavo::searchModels(modelFile({{"KV2101"}}), "KV2100", tavo::EveryBrand{}, 210);
  EXPECT_TRUE(r.list.empty());
}

TEST(ModelSearch, SimilarRegionStopsBeforeTheLastSlot) {
  std::vector<Model> models(100, Model{"KV2101"});
  const auto r = tavo::searchModels(modelFile(models), "KV2100", tavo::EveryBrand{}, 220);
  // Slots 210 to 219: ten similar names; slot 220 stays empty.
  EXPECT_EQ(r.list.size(), 10u);
  // Slots count from 1, so the last element is slot 220. It stays unused although 90 more similar
  // names were waiting.
  EXPECT_EQ(r.table.matchScores.back(), 255);
}

TEST(ModelSearch, FromTheDataFolder) {
  fixture::TempDir dir;
  fixture::writeDatabase(dir.path(), fixture::numberedBrands(3), {{"TV1"}, {"VCR"}});
  const auto r = tavo::searchModels(dir.path(), "TV", tavo::EveryBrand{}, 3);
  // The result may be read only after a success, so a failure has to end the test here.
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(listedRecords(*r), (std::vector<std::int32_t>{1}));
  // Removing the model file makes the second search fail; the error must name the file that is
  // missing.
  std::filesystem::remove(dir.path() / "zelr1.dat");
  const auto status = tavo::searchModels(dir.path(), "TV", tavo::EveryBrand{}, 3);
  EXPECT_EQ(problemOf(status), tavo::DataFileProblem::missing);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().fileName, "zelr1.dat");
}

TEST(ModelSearch, FileReadInBlocksGivesTheSameResult) {
  // More records than one block holds, names spread over the whole file.
  std::vector<Model> models;
  // Multiples of 997 from 0 to 69790 give 71 KV names spread over the file, and the one added
  // after the loop makes 72. That is below the 200 of the list, so none is cut off.
  for (int i = 0; i < 70000; ++i) models.push_back({i % 997 == 0 ? "KV" + std::to_string(i) : "TX1"});
  models.push_back({"KV2100"});
  fixture::TempDir dir;
  fixture::writeFile(dir.path() / "zelr1.dat", modelFile(models));
  const auto read = tavo::searchModels(dir.path(), "KV", tavo::EveryBrand{}, 300);
  ASSERT_TRUE(read.ok());
  const tavo::ModelSearchResult& fromFile = *read;
  const auto inMemory = tavo::searchModels(modelFile(models), "KV", tavo::EveryBrand{}, 300);
  EXPECT_EQ(listedRecords(fromFile), listedRecords(inMemory));
  // The whole table is compared, not just the list, so a record lost or misnumbered at a block's
  // edge shows up.
  EXPECT_EQ(fromFile.table.matchRecords, inMemory.table.matchRecords);
  ASSERT_EQ(fromFile.list.size(), 72u);
  // The last record is number 70001, which holds only if numbering carries on from one block to
  // the next.
  EXPECT_EQ(fromFile.list.back().record, 70001);
  EXPECT_EQ(fromFile.list.back().name, "KV2100");
}

}  // namespace
