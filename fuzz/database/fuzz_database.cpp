// Hostile bytes as zelr1.dat, zelr2.dat, zelr3.dat and zelr8.dat, and as the
// entries typed into the searches. Besides memory errors it checks that the
// sort gives the plain exchange sort's permutation, that the searches keep
// their limits and that the model search gives the same result however it
// first looks at the names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "database/brand_search.h"
#include "database/brand_table.h"
#include "database/category_names.h"
#include "database/code_sets.h"
#include "database/edit_distance.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "database/packed_text.h"
#include "database/sort_by_score.h"
#include "tests/database/exchange_sort.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void sortMatchesExchangeSort(std::span<const std::uint8_t> bytes) {
  // Few distinct scores, many ties.
  std::vector<std::int32_t> scores;
  for (std::size_t i = 0; i < bytes.size() && i < 400; ++i) scores.push_back(bytes[i] % 8);
  std::vector<std::int32_t> records(scores.size());
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = static_cast<std::int32_t>(i);
  auto expectedScores = scores;
  auto expectedRecords = records;
  reference::exchangeSort(expectedScores, expectedRecords);
  tavo::sortByScore(scores, records);
  check(scores == expectedScores && records == expectedRecords);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::span<const std::uint8_t> all(data, size);
  // Bytes 0-3 choose the brand, linked brand and model key; then an entry of
  // up to 12 characters; the rest is the file.
  const std::int32_t brand = data[0] % 8;
  const std::int32_t linked = data[1] % 8;
  const std::int32_t key = data[2] * 256 + data[3];
  const std::size_t entryLength = std::min<std::size_t>(size - 4, data[0] % 13);
  const std::string entry(reinterpret_cast<const char*>(data + 4), entryLength);
  const auto file = all.subspan(4 + entryLength);

  sortMatchesExchangeSort(file);

  const auto brands = tavo::parseBrandTable(file);
  check(brands.brandCount >= 0 && static_cast<std::size_t>(brands.brandCount) == brands.brandNames.size());
  const auto categories = tavo::parseCategoryNames(file);
  check(categories.size() == tavo::categoryCount);

  const std::string brandName = tavo::entryText(entry);
  check(tavo::findBrandExact(brands.brandNames, brandName) <= brands.brandCount);
  const auto ranked = tavo::rankBrands(brands, brandName);
  const auto candidates = tavo::brandCandidates(brands, ranked, brandName);
  for (const auto& c : candidates) check(c.brandNumber >= 1 && c.brandNumber <= brands.brandCount);
  // Filtering first and sorting the few gives the same list.
  const auto found = tavo::findBrandCandidates(brands, brandName);
  check(found.size() == candidates.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    check(found[i].brandNumber == candidates[i].brandNumber && found[i].distance == candidates[i].distance);

  const tavo::BrandChoice choice =
      brand == 0 ? tavo::BrandChoice{tavo::EveryBrand{}} : tavo::OneBrand{brand, linked};
  const auto models = tavo::searchModels(file, brandName, choice, brands.brandCount);
  check(models.list.size() <= tavo::maxListedModels);
  // The quick look at packed names, vector or portable, leaves the result as
  // a search that unpacks every name gives it.
  for (const auto how : {tavo::NamePrefilter::off, tavo::NamePrefilter::portable}) {
    const auto other = tavo::searchModels(file, brandName, choice, brands.brandCount, how);
    check(other.table.matchScores == models.table.matchScores &&
          other.table.matchRecords == models.table.matchRecords);
    check(other.list.size() == models.list.size());
    for (std::size_t i = 0; i < other.list.size(); ++i) check(other.list[i].name == models.list[i].name);
  }
  check(models.table.matchScores.size() == static_cast<std::size_t>(tavo::modelTableSize(brands.brandCount)));
  for (const auto& e : models.list) {
    check(e.record >= 1 && static_cast<std::size_t>(e.record) <= file.size() / tavo::modelRecordLength);
    const auto details = tavo::modelDetails(
        tavo::ModelRecordView(file.data() + static_cast<std::size_t>(e.record - 1) * tavo::modelRecordLength,
                              tavo::modelRecordLength),
        brands, categories);
    check(details.labelMessage == 10 || details.labelMessage == 11);
  }

  const auto codeSet = tavo::lookupCodeSet(file, key);
  check(!codeSet || (codeSet->codeNumber.value() >= 1 && codeSet->codeNumber.value() <= tavo::maxCodeNumber));

  check(tavo::editDistance(entry, brandName) >= 0);
  check(tavo::unpackText6(file).size() <= file.size() * 8 / 6);
  return 0;
}
