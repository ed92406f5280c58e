// The code sets of a brand, most used first.
#include <gtest/gtest.h>

#include "database/brand_code_sets.h"
#include "tests/support/search_db.h"

namespace {

using tavo::BrandCodeSet;
using tavo::CategoryShare;
using tavo::OneBrand;

// Brand 1 links brand 3. Code set 200 and 300 have three models each, 50 one;
// 300's models name two categories, two of them 0.
const std::vector<fixture::Model> models = {
    {"KV-10", 1, 0, 10},           // 300, category 0
    {"KV-11", 1, 0, 11},           // 200, category 1
    {"KV-12", 3, 0, 10},           // the linked brand: 300
    {"KV-13", 1, 0, 12},           // 200 (selector 1)
    {"KV-14 ", 1, 0, 13},          // 300, category 1
    {"KV-15", 1, 0, 14},           // 200
    {"KV-16", 1, 0, 15},           // 50: the last of two records
    {"KV-17", 1, 0, 16},           // no record
    {"KV-18", 1, 0, 0},            // no key
    {"KV-19", 1, 0, 17},           // selector 2 only
    {"KV-20", 1, 0, 18},           // code number 4096 only
    {"X1", 2, 0, 10},              // another brand
    {"KV-21", 1, 0, 10, 0, true},  // an empty record
};
// Fields are key, selector, category and code number. Key 15 stands twice, and the later record
// wins, so KV-16 counts for 50 and not for 77. Keys 17 and 18 do have records, but selector 2 and
// number 4096 leave their models without a code set.
const std::vector<fixture::CodeSetRecord> codeSets = {
    {10, 0, 0, 300}, {11, 0, 1, 200}, {12, 1, 1, 200}, {13, 0, 1, 300},  {14, 0, 1, 200},
    {15, 0, 3, 77},  {15, 0, 2, 50},  {17, 2, 0, 99},  {18, 0, 0, 4096},
};

// Runs the search on the tables in memory. No category means no filter, which differs from
// category 0, a real category that the tests also filter by.
tavo::BrandCodeSets codeSetsOf(OneBrand brand, std::optional<std::uint8_t> category = {}) {
  return tavo::brandCodeSets(fixture::records(models, fixture::modelRecord),
                             fixture::records(codeSets, fixture::codeSetRecord), brand, category);
}

bool same(const BrandCodeSet& a, const BrandCodeSet& b) {
  return a.codeNumber == b.codeNumber && a.categoryIndex == b.categoryIndex && a.models == b.models &&
         a.example == b.example;
}

// Writes each set as number/category/models/example, such as 200/1/3/KV-11, for the failure
// message.
std::string shown(const std::vector<BrandCodeSet>& sets) {
  std::string text;
  for (const auto& s : sets)
    text += std::to_string(s.codeNumber.value()) + "/" + std::to_string(s.categoryIndex) + "/" +
            std::to_string(s.models) + "/" + s.example + " ";
  return text;
}

// A code set as the tests expect it.
struct Expected {
  int codeNumber;
  std::uint8_t categoryIndex;
  std::int32_t models;
  std::string example;
};

// Order and length count as well as content, so a missing, extra or misplaced set fails.
void expectSets(const std::vector<BrandCodeSet>& got, const std::vector<BrandCodeSet>& want) {
  EXPECT_TRUE(std::ranges::equal(got, want, same)) << shown(got) << "\nwanted " << shown(want);
}

void expectSets(const std::vector<BrandCodeSet>& got, const std::vector<Expected>& expected) {
  std::vector<BrandCodeSet> want;
  // The result of CodeNumber::of is used unchecked, so expected numbers must be ones it accepts.
  for (const auto& e : expected)
    want.push_back({*tavo::CodeNumber::of(e.codeNumber), e.categoryIndex, e.models, e.example});
  expectSets(got, want);
}

// Code sets 200 and 300 tie at three models, so the lower number comes first although 300 belongs
// to the earlier model KV-10.
TEST(BrandCodeSets, MostUsedFirstThenLowerCodeNumber) {
  const auto found = codeSetsOf({1, 3});
  expectSets(found.codeSets, {{200, 1, 3, "KV-11"}, {300, 0, 3, "KV-10"}, {50, 2, 1, "KV-16"}});
  // Ten models of brand 1 and KV-12 of brand 3. The empty record KV-21 and brand 2's X1 are not
  // counted.
  EXPECT_EQ(found.models, 11);
  EXPECT_EQ(found.withoutCodeSet, 4) << "no record, no key, selector 2, code number 4096";
  // Category and number of models, most models first. The seven models here and the four without a
  // code set make up the eleven.
  const std::vector<CategoryShare> kinds = {{1, 4}, {0, 2}, {2, 1}};
  EXPECT_TRUE(std::ranges::equal(found.categories, kinds, [](const auto& a, const auto& b) {
    return a.categoryIndex == b.categoryIndex && a.models == b.models;
  }));
}

TEST(BrandCodeSets, LinkedBrandCountsBothWays) {
  // Without KV-12, 300's two models name categories 0 and 1: the lower is shown.
  expectSets(codeSetsOf({1, 0}).codeSets, {{200, 1, 3, "KV-11"}, {300, 0, 2, "KV-10"}, {50, 2, 1, "KV-16"}});
  // A linked brand of 0 stands for none, so brand 3 alone has just KV-12.
  expectSets(codeSetsOf({3, 0}).codeSets, {{300, 0, 1, "KV-12"}});
  expectSets(codeSetsOf({3, 1}).codeSets, codeSetsOf({1, 3}).codeSets);
}

TEST(BrandCodeSets, CategoryFilterCountsOnlyItsModels) {
  // The category belongs to the model's own record: of the three models of 300 only KV-14 names
  // category 1. Its trailing space in the table is gone from the example.
  expectSets(codeSetsOf({1, 3}, 1).codeSets, {{200, 1, 3, "KV-11"}, {300, 1, 1, "KV-14"}});
  expectSets(codeSetsOf({1, 3}, 0).codeSets, {{300, 0, 2, "KV-10"}});
  EXPECT_TRUE(codeSetsOf({1, 3}, 7).codeSets.empty());
  EXPECT_EQ(codeSetsOf({1, 3}, 7).categories.size(), 3u) << "the kinds stay those of every code set";
}

TEST(BrandCodeSets, BrandWithoutCodeSetsOrModels) {
  // Key 16 has no record and key 0 is no key, so both models count but neither yields a code set.
  const auto none = tavo::brandCodeSets(
      fixture::records(std::vector<fixture::Model>{{"A", 5, 0, 16}, {"B", 5, 0, 0}}, fixture::modelRecord),
      fixture::records(codeSets, fixture::codeSetRecord), {5, 0});
  EXPECT_TRUE(none.codeSets.empty());
  EXPECT_EQ(none.models, 2);
  EXPECT_EQ(none.withoutCodeSet, 2);
  EXPECT_EQ(codeSetsOf({9, 0}).models, 0);
}

TEST(BrandCodeSets, ReadFromTheFolderAsFromMemory) {
  fixture::TempDir dir;
  fixture::writeDatabase(dir.path(), {{"SONY", 3}, {"AIWA", 0}, {"SONY VIDEO", 0}}, models, codeSets);
  // The result from the folder must equal the one from memory, with the same filter.
  const auto read = tavo::brandCodeSets(dir.path(), {1, 3}, 1);
  ASSERT_TRUE(read) << read.reason();
  expectSets(read->codeSets, codeSetsOf({1, 3}, 1).codeSets);
  // A missing file has to come back as a problem, not as a brand without code sets.
  std::filesystem::remove(dir.path() / "zelr8.dat");
  EXPECT_EQ(tavo::problemOf(tavo::brandCodeSets(dir.path(), {1, 3})), tavo::DataFileProblem::missing);
}

}  // namespace
