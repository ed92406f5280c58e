// sortByScore must give exactly the permutation of the plain exchange sort,
// ties included.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "database/Module2.h"

namespace {

using Table = std::vector<std::int32_t>;

void literalExchangeSort(Table& scores, Table& records) {
  for (std::size_t i = 0; i + 1 < scores.size(); ++i)
    for (std::size_t j = i; j < scores.size(); ++j)
      if (scores[j] < scores[i]) {
        std::swap(scores[i], scores[j]);
        std::swap(records[i], records[j]);
      }
}

TEST(SortByScore, EqualScoresEndInExchangeOrder) {
  struct Case {
    const char* what;
    Table scores, records, sortedScores, sortedRecords;
  };
  const Case cases[] = {
      {"2 1 1 0 reverses the ties", {2, 1, 1, 0}, {1, 2, 3, 4}, {0, 1, 1, 2}, {4, 3, 2, 1}},
      {"similar names 2 2 1 list C B A", {2, 2, 1}, {1, 2, 3}, {1, 2, 2}, {3, 2, 1}},
      {"already sorted stays", {0, 1, 1, 2}, {1, 2, 3, 4}, {0, 1, 1, 2}, {1, 2, 3, 4}},
      {"one element", {5}, {9}, {5}, {9}},
      {"empty", {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    Table scores = c.scores;
    Table records = c.records;
    Module2::sortByScore(scores, records);
    EXPECT_EQ(scores, c.sortedScores) << c.what;
    EXPECT_EQ(records, c.sortedRecords) << c.what;
  }
}

TEST(SortByScore, SamePermutationAsTheExchangeSortOnRandomTables) {
  std::mt19937 random(2024);
  for (int round = 0; round < 400; ++round) {
    const std::size_t n = 1 + random() % 300;
    // From two distinct scores to many; model tables are mostly 255.
    const auto distinct = static_cast<std::uint32_t>(2 + random() % (round % 4 == 0 ? 200 : 6));
    Table scores(n);
    Table records(n);
    for (std::size_t i = 0; i < n; ++i) {
      scores[i] = round % 3 == 0 && random() % 2 ? 255 : static_cast<std::int32_t>(random() % distinct);
      records[i] = static_cast<std::int32_t>(i + 1);
    }
    if (round % 5 == 0) scores[random() % n] = -7;  // negative scores too
    Table expectedScores = scores;
    Table expectedRecords = records;
    literalExchangeSort(expectedScores, expectedRecords);
    Module2::sortByScore(scores, records);
    ASSERT_EQ(scores, expectedScores) << "round " << round;
    ASSERT_EQ(records, expectedRecords) << "round " << round;
  }
}

TEST(SortByScore, ShortRecordTableIsLengthened) {
  Table scores = {3, 1, 2};
  Table records = {7};
  Module2::sortByScore(scores, records);
  EXPECT_EQ(scores, (Table{1, 2, 3}));
  EXPECT_EQ(records.size(), 3u);
}

}  // namespace
