// sortByScore must give exactly the permutation of the plain exchange sort,
// ties included.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "database/sort_by_score.h"
#include "exchange_sort.h"

namespace {

using Table = std::vector<std::int32_t>;

// Sorts both tables in place, so callers pass copies when they still need the input.
void literalExchangeSort(Table& scores, Table& records) { reference::exchangeSort(scores, records); }

// Swapping a place with any later smaller score is not stable. For 2 1 1 0 the first place ends
// with record 4 and record 1 sits second; the next passes give 3, then 2, then 1. A stable sort
// would give 4 2 3 1, so std::stable_sort cannot simply replace this one.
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
    tavo::sortByScore(scores, records);
    EXPECT_EQ(scores, c.sortedScores) << c.what;
    EXPECT_EQ(records, c.sortedRecords) << c.what;
  }
}

TEST(SortByScore, SamePermutationAsTheExchangeSortOnRandomTables) {
  // A fixed seed makes mt19937 produce the same tables on each run, so a failing round can be
  // repeated.
  std::mt19937 random(2024);
  for (int round = 0; round < 400; ++round) {
    const std::size_t n = 1 + random() % 300;
    // From two distinct scores to many; model tables are mostly 255.
    const auto distinct = static_cast<std::uint32_t>(2 + random() % (round % 4 == 0 ? 200 : 6));
    Table scores(n);
    Table records(n);
    for (std::size_t i = 0; i < n; ++i) {
      // The condition groups as (round % 3 == 0 && random() % 2), so in every third round about
      // half the scores become 255 and form one large tie.
      scores[i] = round % 3 == 0 && random() % 2 ? 255 : static_cast<std::int32_t>(random() % distinct);
      // Records are numbered by starting place and are therefore unique, which makes any
      // difference in the order of ties visible.
      records[i] = static_cast<std::int32_t>(i + 1);
    }
    if (round % 5 == 0) scores[random() % n] = -7;  // negative scores too
    Table expectedScores = scores;
    Table expectedRecords = records;
    literalExchangeSort(expectedScores, expectedRecords);
    tavo::sortByScore(scores, records);
    ASSERT_EQ(scores, expectedScores) << "round " << round;
    ASSERT_EQ(records, expectedRecords) << "round " << round;
  }
}

// Sorting the whole table and keeping the scores up to a bound gives the same
// list as keeping them first and sorting only those: what lets the brand
// search sort its few candidates instead of every brand.
TEST(SortByScore, FilterThenSortEqualsSortThenFilter) {
  std::mt19937 random(77);
  for (int round = 0; round < 600; ++round) {
    const std::size_t n = 1 + random() % 200;
    // One distinct score is possible here, which makes the whole table a single tie.
    const auto distinct = static_cast<std::uint32_t>(1 + random() % (round % 3 == 0 ? 30 : 5));
    Table scores(n);
    Table records(n);
    for (std::size_t i = 0; i < n; ++i) {
      scores[i] = static_cast<std::int32_t>(random() % distinct);
      records[i] = static_cast<std::int32_t>(i + 1);
    }
    // The bound runs from 0 to distinct, while scores stop at distinct - 1. The filter can thus
    // keep everything, or nothing when the bound is 0 and no score is 0.
    const auto bound = static_cast<std::int32_t>(random() % (distinct + 1));

    Table allScores = scores;
    Table allRecords = records;
    // The expected list comes from the reference sort, so this test also compares the two sorts
    // and not just two uses of the same one.
    literalExchangeSort(allScores, allRecords);
    Table expectedScores;
    Table expectedRecords;
    for (std::size_t i = 0; i < n; ++i)
      if (allScores[i] <= bound) {
        expectedScores.push_back(allScores[i]);
        expectedRecords.push_back(allRecords[i]);
      }

    // Entries are kept in their starting order, because the order of ties after sorting depends on
    // the order before it.
    Table keptScores;
    Table keptRecords;
    for (std::size_t i = 0; i < n; ++i)
      if (scores[i] <= bound) {
        keptScores.push_back(scores[i]);
        keptRecords.push_back(records[i]);
      }
    tavo::sortByScore(keptScores, keptRecords);
    ASSERT_EQ(keptScores, expectedScores) << "round " << round << ", bound " << bound;
    ASSERT_EQ(keptRecords, expectedRecords) << "round " << round << ", bound " << bound;
  }
}

// The record table is brought to the length of the scores, so the two can be swapped in step. Only
// its size is checked, not what fills the added places.
TEST(SortByScore, ShortRecordTableIsLengthened) {
  Table scores = {3, 1, 2};
  Table records = {7};
  tavo::sortByScore(scores, records);
  EXPECT_EQ(scores, (Table{1, 2, 3}));
  EXPECT_EQ(records.size(), 3u);
}

}  // namespace
