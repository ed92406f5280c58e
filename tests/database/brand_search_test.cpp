// The brand search: exact hits, every brand, and the fuzzy candidates.
#include <gtest/gtest.h>

#include <random>

#include "database/brand_search.h"
#include "database/edit_distance.h"
#include "database/entry_text.h"
#include "exchange_sort.h"
#include "tests/support/search_db.h"

namespace {

TEST(EntryText, TrimsSpacesAndUpperCases) {
  EXPECT_EQ(tavo::entryText("  sony tv  "), "SONY TV");
  EXPECT_EQ(tavo::entryText("   "), "");
  EXPECT_EQ(tavo::entryText("\tx"), "\tX") << "only spaces are trimmed";
  // The brace directly follows z in ASCII, so this checks where the range of letters ends.
  EXPECT_EQ(tavo::entryText("a-z{}"), "A-Z{}");
  // One Windows-1252 byte a character: accented small letters get their capitals.
  EXPECT_EQ(tavo::entryText("nov\xEDq \x9A\xFF\xF7\xDF"), "NOV\xCDQ \x8A\x9F\xF7\xDF");
}

// The result is the position counted from 1, 0 for every brand, or -1 for no match. The comparison
// is exact, so callers pass text that entryText has already put in capitals.
TEST(FindBrandExact, LastEqualNameWinsAndEmptyMeansEveryBrand) {
  const std::vector<std::string> names = {"SONY", "DUP", "PHILIPS", "DUP"};
  EXPECT_EQ(tavo::findBrandExact(names, "DUP"), 4);
  EXPECT_EQ(tavo::findBrandExact(names, "SONY"), 1);
  EXPECT_EQ(tavo::findBrandExact(names, ""), 0);
  EXPECT_EQ(tavo::findBrandExact(names, "Sony"), -1);
  EXPECT_EQ(tavo::findBrandExact(names, "SON"), -1);
}

// The rows agree with one rule: a brand is offered when its distance squared is below the entry's
// length. Distance 2 needs five letters (4 < 5) and is refused at four; distance 3 needs ten.
TEST(BrandCandidates, RuleByEntryLength) {
  struct Case {
    std::int32_t distance;
    std::size_t length;
    bool offered;
  };
  const Case cases[] = {
      {1, 1, false}, {1, 2, true},  {1, 4, true},   {2, 4, false},       {2, 5, true},
      {2, 9, true},  {3, 9, false}, {3, 10, true},  {3, 16, true},       {4, 16, false},
      {4, 17, true}, {4, 25, true}, {5, 25, false}, {32767, 100, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavo::isBrandCandidate(c.distance, c.length), c.offered)
        << "distance " << c.distance << ", length " << c.length;
}

// Writes a small database, loads its brand table once and searches with both. The folder must
// outlive the loading, because an exact hit reads zelr3.dat again.
class BrandSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1-3 are close to SONY; 5 and 6 share a name.
    fixture::writeDatabase(
        dir.path(),
        {{"SONYAB", 0}, {"SONYXYZ", 0}, {"SONY", 9}, {"A FAR AWAY NAME", 0}, {"DUP", 1}, {"DUP", 2}}, {});
    auto read = tavo::loadBrandTable(dir.path());
    ASSERT_TRUE(read.ok());
    table = std::move(read).value();
  }

  // Takes the text as typed; searchBrand trims it and puts it in capitals. A failed search is
  // reported here and gives an empty result, so the calling test still runs on.
  tavo::BrandSearchResult search(std::string_view typed) {
    const auto result = tavo::searchBrand(dir.path(), table, typed);
    EXPECT_TRUE(result.ok());
    return result ? *result : tavo::BrandSearchResult{};
  }

  static std::vector<std::int32_t> numbers(const tavo::BrandSearchResult& r) {
    std::vector<std::int32_t> out;
    for (const auto& c : r.candidates) out.push_back(c.brandNumber);
    return out;
  }

  fixture::TempDir dir;
  tavo::BrandTable table;
};

TEST_F(BrandSearch, EmptyOrBlankEntryMeansEveryBrand) {
  for (const char* typed : {"", "    "}) {
    const auto r = search(typed);
    EXPECT_EQ(r.brand, tavo::BrandChoice{tavo::EveryBrand{}}) << '"' << typed << '"';
    EXPECT_TRUE(r.candidates.empty());
  }
}

TEST_F(BrandSearch, ExactHitInSmallLettersGivesNumberAndLinkedBrand) {
  const auto r = search("  sony ");
  EXPECT_EQ(r.brandName, "SONY");
  // The linked number 9 is passed on as stored, although the table has only six brands.
  EXPECT_EQ(r.brand, (tavo::BrandChoice{tavo::OneBrand{3, 9}}));
}

TEST_F(BrandSearch, DuplicatedNameTakesTheHigherIndex) {
  // Brands 5 and 6 are both DUP. The linked brand 2 shows that the whole record of number 6 was
  // used.
  EXPECT_EQ(search("DUP").brand, (tavo::BrandChoice{tavo::OneBrand{6, 2}}));
}

TEST_F(BrandSearch, CandidatesFollowTheExchangeOrder) {
  // Five letters: distances 2 and 1 are offered; SONYAB and SONYXYZ (both 2)
  // come after SONY in the order the exchange sort leaves them: 2 before 1.
  const auto r = search("sonyx");
  // No value means that no brand was chosen, which is not the same as EveryBrand.
  EXPECT_FALSE(r.brand);
  EXPECT_EQ(r.brandName, "SONYX");
  EXPECT_EQ(numbers(r), (std::vector<std::int32_t>{3, 2, 1}));
  ASSERT_EQ(r.candidates.size(), 3u);
  EXPECT_EQ(r.candidates[0].distance, 1);
  EXPECT_EQ(r.candidates[0].name, "SONY");
  EXPECT_EQ(r.candidates[1].distance, 2);
  EXPECT_EQ(r.candidates[1].name, "SONYXYZ");
}

TEST_F(BrandSearch, ShortEntriesOfferOnlyNearBrands) {
  EXPECT_EQ(numbers(search("SONX")), (std::vector<std::int32_t>{3})) << "four letters: distance 1 only";
  // With one letter only distance 0 would pass the rule, and that would already be an exact hit.
  const auto one = search("Q");
  EXPECT_FALSE(one.brand);
  EXPECT_TRUE(one.candidates.empty()) << "one letter never yields candidates";
  EXPECT_TRUE(search("ZZZZZZZZZZZZ").candidates.empty());
}

// rankBrands leaves nothing out: scores ascend, and each brand number occurs once. The numbers are
// sorted in a copy, so the order of ties is not checked here.
TEST_F(BrandSearch, RankingCoversEveryBrand) {
  const auto ranked = tavo::rankBrands(table, "SONYX");
  ASSERT_EQ(ranked.matchScores.size(), 6u);
  EXPECT_TRUE(std::is_sorted(ranked.matchScores.begin(), ranked.matchScores.end()));
  auto records = ranked.matchRecords;
  std::sort(records.begin(), records.end());
  EXPECT_EQ(records, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
}

// The candidates against the literal recipe: every brand's distance, the
// exchange sort of the whole table, then the rule. Short names over a small
// alphabet give many ties and many candidates; long entries give none.
TEST(FindBrandCandidates, SameListAsSortingEveryBrandThenFiltering) {
  // The fixed seed repeats the same rounds on each run, so the round number in a failure message
  // is enough to find the case again.
  std::mt19937 random(11);
  // Half of the letters come from A to C, the others from all five characters including the space.
  // Length 0 gives an empty name.
  auto text = [&](std::size_t length) {
    std::string s;
    while (s.size() < length) s += "ABC D"[random() % (random() % 2 ? 3 : 5)];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    tavo::BrandTable table;
    const std::size_t count = 1 + random() % 400;
    // Brand numbers run from 1 in table order; the name lookup by brandNumber - 1 further down
    // depends on it.
    for (std::size_t b = 1; b <= count; ++b) {
      table.brandNames.push_back(text(random() % 12));
      table.brandNumbers.push_back(static_cast<std::int32_t>(b));
    }
    table.brandCount = static_cast<std::int16_t>(count);
    // Every tenth entry has 70 to 129 characters. Names have at most 11, so the distance is at
    // least 59, while the rule allows no more than 11 at that length.
    const std::string entry = round % 10 == 0 ? text(70 + random() % 60) : text(1 + random() % 14);

    std::vector<std::int32_t> scores;
    for (const auto& name : table.brandNames) scores.push_back(tavo::editDistance(entry, name));
    std::vector<std::int32_t> records = table.brandNumbers;
    // Sorts scores and moves the records along with them. This must come before the filter, since
    // exchanges with brands that are not offered can change the order of ties.
    reference::exchangeSort(scores, records);
    std::vector<std::int32_t> expected;
    for (std::size_t i = 0; i < scores.size(); ++i)
      if (tavo::isBrandCandidate(scores[i], entry.size())) expected.push_back(records[i]);

    std::vector<std::int32_t> found;
    for (const auto& c : tavo::findBrandCandidates(table, entry)) {
      EXPECT_EQ(c.name, table.brandNames[static_cast<std::size_t>(c.brandNumber - 1)]);
      EXPECT_EQ(c.distance, tavo::editDistance(entry, c.name));
      found.push_back(c.brandNumber);
    }
    // Compares the order too, so ties must come out just as the full sort leaves them.
    ASSERT_EQ(found, expected) << "round " << round << ", entry \"" << entry << '"';
  }
}

// The table in memory is enough to find the name, but the hit still needs the brand file. The
// error has to name that file.
TEST_F(BrandSearch, HitReportsAVanishedBrandFile) {
  std::filesystem::remove(dir.path() / "zelr3.dat");
  const auto status = tavo::searchBrand(dir.path(), table, "SONY");
  EXPECT_EQ(problemOf(status), tavo::DataFileProblem::missing);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().fileName, "zelr3.dat");
}

}  // namespace
