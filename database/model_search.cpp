#include "database/model_search.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "database/edit_distance.h"
#include "database/model_prefilter.h"
#include "database/packed_text.h"
#include "database/sort_by_score.h"

namespace tavo {

namespace {

// One search: the records are fed to it in file order, block by block.
class ModelScan {
 public:
  ModelScan(std::string_view modelQuery, const BrandChoice& brand, std::int16_t brandCount, NamePrefilter how)
      : q_(tavo::stripSeparators(modelQuery)),
        h_(q_.size() / 2),
        similarAllowed_(h_ >= 3),
        distanceToQuery_(similarAllowed_ ? q_ : std::string_view{}),
        prefilter_(q_, similarAllowed_, h_, brand, how),
        size_(static_cast<std::size_t>(modelTableSize(brandCount))) {}

  // Feeds the whole records in bytes, the first being record firstRecord.
  // False once no later record can find a slot.
  bool scan(std::span<const std::uint8_t> bytes, std::int32_t firstRecord);

  ModelSearchResult finish();

 private:
  bool exactFull() const { return nextExact_ >= firstContainingSlot - 1; }
  bool containingFull() const { return nextContaining_ >= firstSimilarSlot - 1; }
  // The last slot is never filled.
  bool similarFull() const { return nextSimilar_ + 1 >= size_; }
  bool allFull() const { return exactFull() && containingFull() && (!similarAllowed_ || similarFull()); }

  void put(std::size_t& slot, std::int32_t score, std::int32_t record) {
    filled_.push_back({slot, score, record, name_});
    ++slot;
  }

  void consider(ModelRecordView rec, std::int32_t r);

  std::string q_;
  std::size_t h_;
  bool similarAllowed_;
  EditDistanceFrom distanceToQuery_;
  ModelPrefilter prefilter_;
  std::vector<std::uint32_t> picked_;  // the records of a block worth a full look
  std::size_t size_;
  // The filled slots, in the order they were filled; the others score 255
  // and hold record 0.
  struct Filled {
    std::size_t slot;
    std::int32_t score;
    std::int32_t record;
    std::string name;  // as stored
  };
  std::vector<Filled> filled_;
  std::size_t nextExact_ = 0;
  std::size_t nextContaining_ = firstContainingSlot - 1;
  std::size_t nextSimilar_ = firstSimilarSlot - 1;
  std::string name_;  // the record being looked at, as stored
  std::string m_;     // the same without separators
};

bool ModelScan::scan(std::span<const std::uint8_t> bytes, std::int32_t firstRecord) {
  if (allFull()) return false;
  picked_.clear();
  prefilter_.pick(bytes, picked_);
  for (const std::uint32_t i : picked_) {
    if (allFull()) return false;
    consider(ModelRecordView(bytes.data() + std::size_t{i} * modelRecordLength, modelRecordLength),
             firstRecord + static_cast<std::int32_t>(i));
  }
  return !allFull();
}

// rec is one the prefilter picked: not empty and of a brand looked for.
void ModelScan::consider(ModelRecordView rec, std::int32_t r) {
  tavo::unpackText6(rec.first(30), name_);
  m_.clear();
  std::ranges::copy_if(name_, std::back_inserter(m_), [](char c) { return !tavo::isSeparator(c); });

  if (m_ == q_ && !exactFull()) {
    put(nextExact_, 0, r);
    return;
  }
  // An exact match finding the exact slots full lands here: it contains q.
  const bool contains = q_.empty() ? !m_.empty() : m_.find(q_) != std::string::npos;
  if (contains && !containingFull()) {
    put(nextContaining_, 1, r);
    return;
  }
  const std::size_t M = m_.size();
  const std::size_t L = q_.size();
  // The distance is at least M - L, so longer names cannot come within h.
  if (!similarAllowed_ || M < L || M >= 3 * h_ || M - L >= h_ || similarFull()) return;
  const std::int32_t e = distanceToQuery_(m_);
  if (e < static_cast<std::int32_t>(h_)) put(nextSimilar_, e + 1, r);
}

ModelSearchResult ModelScan::finish() {
  // The exchange sort puts the filled slots (scores below 255) in the order
  // it gives them sorted alone, and the empty ones after them: only the few
  // filled ones are sorted, taken in slot order.
  std::ranges::sort(filled_, {}, &Filled::slot);
  std::vector<std::int32_t> scores;
  std::vector<std::int32_t> order;  // index into filled_
  for (std::size_t i = 0; i < filled_.size(); ++i) {
    scores.push_back(filled_[i].score);
    order.push_back(static_cast<std::int32_t>(i));
  }
  tavo::sortByScore(scores, order);
  ModelSearchResult result;
  result.table.matchScores = std::move(scores);
  result.table.matchScores.resize(size_, emptySlotScore);
  result.table.matchRecords.reserve(size_);
  for (std::int32_t i : order)
    result.table.matchRecords.push_back(filled_[static_cast<std::size_t>(i)].record);
  result.table.matchRecords.resize(size_, 0);
  for (std::size_t s = 0; s < maxListedModels && s < order.size(); ++s) {
    Filled& f = filled_[static_cast<std::size_t>(order[s])];
    result.list.push_back({f.record, f.score, std::move(f.name)});
  }
  return result;
}

}  // namespace

std::int32_t modelTableSize(std::int16_t brandCount) {
  return brandCount >= firstSimilarSlot ? brandCount : smallModelTableSize;
}

ModelSearchResult searchModels(std::span<const std::uint8_t> zelr1, std::string_view modelQuery,
                               const BrandChoice& brand, std::int16_t brandCount, NamePrefilter how) {
  ModelScan scan(modelQuery, brand, brandCount, how);
  scan.scan(zelr1, 1);
  return scan.finish();
}

DataFileResult<ModelSearchResult> searchModels(const std::filesystem::path& dataDir,
                                               std::string_view modelQuery, const BrandChoice& brand,
                                               std::int16_t brandCount, NamePrefilter how) {
  ModelScan scan(modelQuery, brand, brandCount, how);
  const auto scanned = scanRecords(dataDir, "zelr1.dat", modelRecordLength, maxModelRecords,
                                   [&](std::span<const std::uint8_t> block, std::int64_t firstRecord) {
                                     return scan.scan(block, static_cast<std::int32_t>(firstRecord));
                                   });
  if (!scanned) return fail(scanned.error());
  return scan.finish();
}

}  // namespace tavo
