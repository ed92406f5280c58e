#include "database/brand_code_sets.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "database/code_sets.h"
#include "database/model_records.h"

namespace tavo {

namespace {

// Keys index slotOfKey_ directly, without a search, so each must lie in 0..65535.
constexpr std::size_t keyCount = 65536;

// The keys the brand's models carry, filled by the pass over zelr1.dat and
// given their code sets by the pass over zelr8.dat.
class CodeSetTally {
 public:
  CodeSetTally(OneBrand brand, std::optional<std::uint8_t> category)
      : brand_(brand), category_(category), slotOfKey_(keyCount, -1) {}

  void addModels(std::span<const std::uint8_t> records, std::int64_t firstRecord);
  void addCodeSets(std::span<const std::uint8_t> records);
  BrandCodeSets finish();

 private:
  struct KeySlot {
    std::int32_t models = 0;
    std::int64_t firstRecord = 0;
    std::string firstName;
    std::optional<CodeSet> codeSet;  // none while zelr8.dat gives the key none
  };
  OneBrand brand_;
  std::optional<std::uint8_t> category_;
  std::vector<std::int32_t> slotOfKey_;  // index into slots_, -1 for a key no model carries
  std::vector<KeySlot> slots_;
  std::int32_t models_ = 0;
  // Models whose key is 0. They get no slot, so finish has to add them to withoutCodeSet
  // separately.
  std::int32_t withoutKey_ = 0;
};

void CodeSetTally::addModels(std::span<const std::uint8_t> records, std::int64_t firstRecord) {
  for (std::size_t at = 0; at + modelRecordLength <= records.size(); at += modelRecordLength) {
    const ModelRecordView rec(records.data() + at, modelRecordLength);
    if (isEmptyModel(rec)) continue;
    const std::int32_t b = modelBrandNumber(rec);
    if (!takesBrand(brand_, b)) continue;
    ++models_;
    const std::int32_t key = modelKeyOf(rec);
    if (key == 0) {
      ++withoutKey_;
      continue;
    }
    std::int32_t& slot = slotOfKey_[static_cast<std::size_t>(key)];
    if (slot < 0) {
      slot = static_cast<std::int32_t>(slots_.size());
      std::string name = modelName(rec);
      name.erase(name.find_last_not_of(' ') + 1);
      slots_.push_back(
          {0, firstRecord + static_cast<std::int64_t>(at / modelRecordLength), std::move(name), {}});
    }
    ++slots_[static_cast<std::size_t>(slot)].models;
  }
}

void CodeSetTally::addCodeSets(std::span<const std::uint8_t> records) {
  for (std::size_t at = 0; at + codeSetRecordLength <= records.size(); at += codeSetRecordLength) {
    const auto entry = codeSetEntry(records.subspan(at).first<codeSetRecordLength>());
    if (!entry) continue;
    const std::int32_t slot = slotOfKey_[static_cast<std::size_t>(entry->modelKey)];
    // The last entry of a key wins, as in lookupCodeSet.
    if (slot >= 0) slots_[static_cast<std::size_t>(slot)].codeSet = entry->codeSet;
  }
}

BrandCodeSets CodeSetTally::finish() {
  struct Gathered {
    std::array<std::int32_t, 256> perCategory{};
    std::int64_t firstRecord = 0;
    const std::string* example = nullptr;
  };
  std::map<CodeNumber, Gathered> byCode;
  std::array<std::int32_t, 256> perCategory{};
  BrandCodeSets result;
  result.models = models_;
  result.withoutCodeSet = withoutKey_;
  for (const KeySlot& s : slots_) {
    if (!s.codeSet) {
      result.withoutCodeSet += s.models;
      continue;
    }
    const auto cat = static_cast<std::uint8_t>(s.codeSet->categoryIndex);
    perCategory[cat] += s.models;
    if (category_ && *category_ != cat) continue;
    Gathered& g = byCode[s.codeSet->codeNumber];
    g.perCategory[cat] += s.models;
    if (g.example == nullptr || s.firstRecord < g.firstRecord) {
      g.firstRecord = s.firstRecord;
      g.example = &s.firstName;
    }
  }
  for (const auto& [code, g] : byCode) {
    BrandCodeSet set{code, 0, 0, *g.example};
    for (std::size_t c = 0; c < g.perCategory.size(); ++c) {
      set.models += g.perCategory[c];
      if (g.perCategory[c] > g.perCategory[set.categoryIndex])
        set.categoryIndex = static_cast<std::uint8_t>(c);
    }
    result.codeSets.push_back(std::move(set));
  }
  // byCode gave them by code number; a stable sort keeps that order on a tie.
  std::ranges::stable_sort(result.codeSets, std::greater{}, &BrandCodeSet::models);
  for (std::size_t c = 0; c < perCategory.size(); ++c)
    if (perCategory[c] > 0) result.categories.push_back({static_cast<std::uint8_t>(c), perCategory[c]});
  std::ranges::stable_sort(result.categories, std::greater{}, &CategoryShare::models);
  return result;
}

}  // namespace

BrandCodeSets brandCodeSets(std::span<const std::uint8_t> zelr1, std::span<const std::uint8_t> zelr8,
                            const OneBrand& brand, std::optional<std::uint8_t> category) {
  CodeSetTally tally(brand, category);
  const auto models = recordCount(zelr1.size(), modelRecordLength, maxModelRecords);
  tally.addModels(zelr1.first(static_cast<std::size_t>(models) * modelRecordLength), 1);
  const auto codeSets = recordCount(zelr8.size(), codeSetRecordLength, maxCodeSetRecords);
  tally.addCodeSets(zelr8.first(static_cast<std::size_t>(codeSets) * codeSetRecordLength));
  return tally.finish();
}

DataFileResult<BrandCodeSets> brandCodeSets(const std::filesystem::path& dataDir, const OneBrand& brand,
                                            std::optional<std::uint8_t> category) {
  CodeSetTally tally(brand, category);
  const auto models = scanRecords(dataDir, "zelr1.dat", modelRecordLength, maxModelRecords,
                                  [&](std::span<const std::uint8_t> block, std::int64_t firstRecord) {
                                    tally.addModels(block, firstRecord);
                                    return true;
                                  });
  if (!models) return fail(models.error());
  const auto codeSets = scanRecords(dataDir, "zelr8.dat", codeSetRecordLength, maxCodeSetRecords,
                                    [&](std::span<const std::uint8_t> block, std::int64_t) {
                                      tally.addCodeSets(block);
                                      return true;
                                    });
  if (!codeSets) return fail(codeSets.error());
  return tally.finish();
}

}  // namespace tavo
