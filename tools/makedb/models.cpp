#include "tools/makedb/models.h"

#include "tools/makedb/categories.h"
#include "tools/makedb/model_names.h"
#include "tools/makedb/prng.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace tavo::gen {

namespace {

enum class Slot : std::uint8_t { model, empty, strayBrand };

using Record = ModelRecordBytes;

std::array<std::uint8_t, modelRecord::name.size> packedName(const std::string& name) {
  const auto packed = packName(name, modelRecord::name.size);
  std::array<std::uint8_t, modelRecord::name.size> field{};
  std::copy(packed.begin(), packed.end(), field.begin());
  return field;
}

// Byte 35: bit 7 picks the category label; bits 0-5 give a suffix letter when
// 33..58; bit 6 is not read.
std::uint8_t flagsByte(Prng& rng) {
  // low stays within 0 to 63, so it cannot disturb bits 6 and 7, which are added afterwards. With
  // low 33 and both bits set the byte is 0xE1.
  std::uint8_t low = 0;
  if (rng.chance(20))
    low = static_cast<std::uint8_t>(rng.range(33, 58));
  else if (rng.chance(10))
    low = static_cast<std::uint8_t>(rng.chance(50) ? rng.range(0, 32) : rng.range(59, 63));
  std::uint8_t flags = low;
  if (rng.chance(30)) flags = static_cast<std::uint8_t>(flags | 0x80);
  if (rng.chance(10)) flags = static_cast<std::uint8_t>(flags | 0x40);
  return flags;
}

Record modelRecord(Prng& rng, const std::string& name, std::uint16_t brand, std::uint8_t category,
                   std::uint16_t key) {
  return encode(ModelRecord{packedName(name), brand, category, key, flagsByte(rng)});
}

// What one brand makes: a few categories, each with a few keys (code sets).
struct Range {
  std::vector<std::uint8_t> categories;
  std::vector<std::vector<std::uint16_t>> keys;  // parallel to categories
};

// Big brands make TVs and VCRs and more; small ones one to three kinds of device.
Range brandRange(Prng& rng, const KeyTables& keys, bool big) {
  std::vector<std::uint8_t> wanted;
  if (big) wanted = {tv, vcr};
  const int more = rng.range(1, 3);
  for (int c = 0; c < more; ++c) wanted.push_back(randomCategory(rng));
  Range range;
  for (auto category : wanted) {
    // Repeated categories are dropped, so a big brand ends with two to five and a small one with
    // one to three.
    if (std::ranges::find(range.categories, category) != range.categories.end()) continue;
    // A category without keys borrows from the full list, because a pick needs at least one entry.
    const auto& pool = keys.byCategory[category].empty() ? keys.all : keys.byCategory[category];
    std::vector<std::uint16_t> chosen;
    const int keysHere = rng.range(1, 3);
    // The same key can be picked twice, which makes it likelier for this brand's models.
    for (int k = 0; k < keysHere; ++k) chosen.push_back(rng.pick(pool));
    range.categories.push_back(category);
    range.keys.push_back(std::move(chosen));
  }
  return range;
}

// One brand's models, sorted by name as a catalogue lists them.
std::vector<Record> brandModels(Prng& rng, const Brand& brand, std::uint16_t number, std::uint32_t count,
                                const KeyTables& keys) {
  const Range range = brandRange(rng, keys, brand.weight >= 5);
  std::vector<std::pair<std::string, Record>> models;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The first kind of device is the brand's main line.
    const auto c = rng.chance(40) ? 0u : rng.below(static_cast<std::uint32_t>(range.categories.size()));
    // For a big brand index 0 is tv, since brandRange puts it first.
    const auto category = range.categories[c];
    auto name = modelName(rng, brand.prefix, category);
    // Some models get key 0 instead of one of the brand's keys.
    const auto key = rng.chance(4) ? std::uint16_t{0} : rng.pick(range.keys[c]);
    const Record rec = modelRecord(rng, name, number, category, key);
    models.emplace_back(std::move(name), rec);
  }
  // Models with equal names keep the order they were drawn in. An unstable sort could order them
  // differently in another standard library and change the bytes.
  std::ranges::stable_sort(models, {}, &std::pair<std::string, Record>::first);
  std::vector<Record> out;
  out.reserve(models.size());
  for (auto& m : models) out.push_back(m.second);
  return out;
}

std::vector<Slot> slotPlan(Prng& rng, std::size_t count) {
  std::vector<Slot> slots(count, Slot::model);
  // For 400 models this gives 5 empty slots and 2 strays, leaving 393 ordinary ones. Below 20
  // models there are neither.
  const std::size_t empties = count / 100 + (count >= 20 ? 1 : 0);
  const std::size_t strays = count / 1000 + (count >= 20 ? 2 : 0);
  auto mark = [&](Slot kind, std::size_t n) {
    for (std::size_t placed = 0; placed < n;) {
      auto& s = slots[rng.below(static_cast<std::uint32_t>(count))];
      // A slot already taken is drawn again without counting, so both kinds reach their exact
      // number. The loop ends because the marked slots are a small share: 3 of 20 at the smallest
      // count that has them.
      if (s != Slot::model) continue;
      s = kind;
      ++placed;
    }
  };
  mark(Slot::empty, empties);
  mark(Slot::strayBrand, strays);
  return slots;
}

}  // namespace

Bytes modelFile(std::uint64_t seed, int count, const std::vector<Brand>& brands, const KeyTables& keys,
                Plan& plan) {
  Prng rng(seed, "models");
  const auto total = static_cast<std::size_t>(std::max(count, 0));
  const auto slots = slotPlan(rng, total);
  const auto modelSlots = static_cast<std::size_t>(std::ranges::count(slots, Slot::model));

  // Models per brand, drawn by weight.
  std::vector<std::uint64_t> cumulative;
  std::uint64_t sum = 0;
  for (const auto& b : brands) cumulative.push_back(sum += static_cast<std::uint64_t>(b.weight));
  std::vector<std::uint32_t> perBrand(brands.size(), 0);
  for (std::size_t i = 0; i < modelSlots; ++i) {
    const auto at = std::ranges::upper_bound(cumulative, rng.next() % sum) - cumulative.begin();
    ++perBrand[static_cast<std::size_t>(at)];
  }

  Bytes out;
  out.reserve(total * modelRecord::size);
  std::size_t brand = 0;
  std::vector<Record> pending;  // the current brand's models not yet written
  std::size_t nextPending = 0;
  for (std::size_t r = 0; r < total; ++r) {
    const auto recordNumber = static_cast<std::int32_t>(r + 1);
    Record rec{};
    if (slots[r] == Slot::empty) {
      for (auto& b : rec) b = rng.byte();
      modelRecord::emptyMark.put(rec, modelRecord::empty);
      plan.emptyModels.push_back(recordNumber);
    } else if (slots[r] == Slot::strayBrand) {
      const auto stray =
          rng.chance(50) ? std::uint16_t{0}
                         : static_cast<std::uint16_t>(rng.range(static_cast<int>(brands.size()) + 1, 65535));
      const auto category = randomCategory(rng);
      const auto name = modelName(rng, "X", category);
      rec = modelRecord(rng, name, stray, category, rng.pick(keys.all));
      plan.strayBrandModels.push_back(recordNumber);
    } else {
      while (nextPending == pending.size()) {
        pending =
            brandModels(rng, brands[brand], static_cast<std::uint16_t>(brand + 1), perBrand[brand], keys);
        nextPending = 0;
        ++brand;
      }
      rec = pending[nextPending++];
    }
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

}  // namespace tavo::gen
