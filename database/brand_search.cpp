#include "database/brand_search.h"

#include <algorithm>

#include "database/edit_distance.h"
#include "database/entry_text.h"
#include "database/sort_by_score.h"

namespace tavo {

std::int16_t findBrandExact(const std::vector<std::string>& brandNames, std::string_view brandName) {
  if (brandName.empty()) return 0;
  std::int16_t hit = -1;
  // The bound keeps i + 1 within 16 bits: the last index tried, 32766, gives 32767. The loop runs
  // on after a match, so a later duplicate replaces an earlier one.
  for (std::size_t i = 0; i < brandNames.size() && i < 32767; ++i)
    if (brandNames[i] == brandName) hit = static_cast<std::int16_t>(i + 1);
  return hit;
}

MatchTable rankBrands(const BrandTable& table, std::string_view brandName) {
  MatchTable ranked;
  // A copy, because the sort reorders the numbers along with the scores while the table keeps its
  // own order.
  ranked.matchRecords = table.brandNumbers;
  ranked.matchScores.reserve(table.brandNames.size());
  const EditDistanceFrom distanceTo(brandName);
  for (const auto& name : table.brandNames) ranked.matchScores.push_back(distanceTo(name));
  tavo::sortByScore(ranked.matchScores, ranked.matchRecords);
  return ranked;
}

bool isBrandCandidate(std::int32_t distance, std::size_t entryLength) {
  // Squared in 64 bits so that a large distance cannot overflow. An entry of 5 characters admits
  // distance 2 (4 < 5) but not 3; one of 4 admits only 0 and 1, and an empty entry admits nothing.
  return static_cast<std::int64_t>(distance) * distance < static_cast<std::int64_t>(entryLength);
}

std::vector<BrandCandidate> brandCandidates(const BrandTable& table, const MatchTable& ranked,
                                            std::string_view brandName) {
  std::vector<BrandCandidate> candidates;
  for (std::size_t i = 0; i < ranked.matchScores.size(); ++i) {
    const std::int32_t d = ranked.matchScores[i];
    // Needed for a table from rankBrands, which holds distant brands too; one from
    // findBrandCandidates has passed this test already.
    if (!isBrandCandidate(d, brandName.size())) continue;
    const std::int32_t b = ranked.matchRecords[i];
    candidates.push_back({d, b, brandNameOf(table, b)});
  }
  return candidates;
}

std::vector<BrandCandidate> findBrandCandidates(const BrandTable& table, std::string_view brandName) {
  const EditDistanceFrom distanceTo(brandName);
  const std::size_t entryLength = brandName.size();
  MatchTable passed;
  const std::size_t count = std::min(table.brandNames.size(), table.brandNumbers.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = table.brandNames[i];
    const std::size_t lengthGap =
        name.size() > entryLength ? name.size() - entryLength : entryLength - name.size();
    // One edit changes the length by at most one, so the gap is a lower bound of the distance. For
    // an entry of 5 and a name of 8 the gap is 3, and 9 is not below 5: the name is skipped
    // unmeasured.
    if (!isBrandCandidate(static_cast<std::int32_t>(std::min<std::size_t>(lengthGap, 32767)), entryLength))
      continue;
    const std::int32_t d = distanceTo(name);
    if (!isBrandCandidate(d, entryLength)) continue;
    passed.matchScores.push_back(d);
    passed.matchRecords.push_back(table.brandNumbers[i]);
  }
  tavo::sortByScore(passed.matchScores, passed.matchRecords);
  return brandCandidates(table, passed, brandName);
}

BrandSearchResult findBrand(const BrandTable& table, std::string_view typed) {
  BrandSearchResult result;
  result.brandName = entryText(typed);
  const std::int16_t hit = findBrandExact(table.brandNames, result.brandName);
  if (hit < 0) {
    result.candidates = findBrandCandidates(table, result.brandName);
    return result;
  }
  if (hit == 0) {
    result.brand = EveryBrand{};
    return result;
  }
  result.brandName = table.brandNames[static_cast<std::size_t>(hit - 1)];
  result.brand = OneBrand{table.brandNumbers[static_cast<std::size_t>(hit - 1)], 0};
  return result;
}

DataFileResult<BrandSearchResult> searchBrand(const std::filesystem::path& dataDir, const BrandTable& table,
                                              std::string_view typed) {
  BrandSearchResult result = findBrand(table, typed);
  auto* one = result.brand ? std::get_if<OneBrand>(&*result.brand) : nullptr;
  if (one == nullptr) return result;
  const auto linked = readLinkedBrand(dataDir, one->brandNumber);
  if (!linked) return fail(linked.error());
  one->linkedBrand = *linked;
  return result;
}

}  // namespace tavo
