#include "database/model_search.h"

#include <algorithm>
#include <iterator>

#include "database/Module2.h"
#include "database/edit_distance.h"

namespace tavo {

namespace {

bool isSeparator(char c) { return c == '-' || c == '.' || c == ' ' || c == '/'; }

// The table while it is filled: 0-based slots, one cursor per region.
class RegionTable {
 public:
  explicit RegionTable(std::int32_t size)
      : size_(static_cast<std::size_t>(size)),
        nextContaining_(firstContainingSlot - 1),
        nextSimilar_(firstSimilarSlot - 1) {
    table_.matchScores.assign(size_, emptySlotScore);
    table_.matchRecords.assign(size_, 0);
  }

  bool exactFull() const { return nextExact_ >= firstContainingSlot - 1; }
  bool containingFull() const { return nextContaining_ >= firstSimilarSlot - 1; }
  // The last slot is never filled.
  bool similarFull() const { return nextSimilar_ + 1 >= size_; }

  void addExact(std::int32_t record) { put(nextExact_, 0, record); }
  void addContaining(std::int32_t record) { put(nextContaining_, 1, record); }
  void addSimilar(std::int32_t record, std::int32_t distance) { put(nextSimilar_, distance + 1, record); }

  MatchTable& table() { return table_; }

 private:
  void put(std::size_t& slot, std::int32_t score, std::int32_t record) {
    table_.matchScores[slot] = score;
    table_.matchRecords[slot] = record;
    ++slot;
  }

  std::size_t size_;
  std::size_t nextExact_ = 0;
  std::size_t nextContaining_;
  std::size_t nextSimilar_;
  MatchTable table_;
};

}  // namespace

std::int32_t modelTableSize(std::int16_t brandCount) {
  return brandCount >= firstSimilarSlot ? brandCount : smallModelTableSize;
}

ModelSearchResult searchModels(const ModelFile& models, std::string_view modelQuery,
                               std::int32_t brandNumber, std::int32_t linkedBrand,
                               std::int16_t brandCount) {
  const std::string q = Module2::stripSeparators(modelQuery);
  const std::size_t L = q.size();
  const std::size_t h = L / 2;
  const bool similarAllowed = h >= 3;
  const EditDistanceFrom distanceToQuery(similarAllowed ? q : std::string_view{});

  RegionTable regions(modelTableSize(brandCount));
  std::string name;
  std::string m;
  const std::int32_t count = models.recordCount();
  for (std::int32_t r = 1; r <= count; ++r) {
    if (regions.exactFull() && regions.containingFull() && (!similarAllowed || regions.similarFull()))
      break;  // no record can find a slot any more
    const auto rec = models.record(r);
    if (isEmptyModel(rec)) continue;
    const std::int32_t b = modelBrandNumber(rec);
    if (brandNumber != 0 && b != brandNumber && b != linkedBrand) continue;
    Module2::unpackText6(rec.first(30), name);
    m.clear();
    std::ranges::copy_if(name, std::back_inserter(m), [](char c) { return !isSeparator(c); });

    if (m == q && !regions.exactFull()) {
      regions.addExact(r);
      continue;
    }
    // An exact match finding the exact slots full lands here: it contains q.
    const bool contains = q.empty() ? !m.empty() : m.find(q) != std::string::npos;
    if (contains && !regions.containingFull()) {
      regions.addContaining(r);
      continue;
    }
    const std::size_t M = m.size();
    // The distance is at least M - L, so longer names cannot come within h.
    if (!similarAllowed || M < L || M >= 3 * h || M - L >= h || regions.similarFull()) continue;
    const std::int32_t e = distanceToQuery(m);
    if (e < static_cast<std::int32_t>(h)) regions.addSimilar(r, e);
  }

  ModelSearchResult result;
  result.table = std::move(regions.table());
  auto& scores = result.table.matchScores;
  auto& records = result.table.matchRecords;
  Module2::sortByScore(scores, records);
  for (std::size_t s = 0; s < maxListedModels && s < scores.size(); ++s) {
    if (scores[s] == emptySlotScore) break;
    result.list.push_back({records[s], scores[s], modelName(models.record(records[s]))});
  }
  return result;
}

DataFileStatus searchModels(const std::filesystem::path& dataDir, std::string_view modelQuery,
                            std::int32_t brandNumber, std::int32_t linkedBrand,
                            std::int16_t brandCount, ModelSearchResult& result) {
  ModelFile models;
  auto status = readModelFile(dataDir, models);
  if (status.ok()) result = searchModels(models, modelQuery, brandNumber, linkedBrand, brandCount);
  return status;
}

}  // namespace tavo
