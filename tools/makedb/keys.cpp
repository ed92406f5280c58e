#include "tools/makedb/keys.h"

#include "tools/makedb/categories.h"
#include "tools/makedb/prng.h"

#include <algorithm>
#include <array>

namespace tavo::gen {

namespace {

enum class Kind {
  plain,
  earlierRecord,  // an earlier qualifying record with another code set: the last one counts
  selectorAfter,  // a later record with a selector above 1, which is passed over
  invalidAfter,   // a later record with code number 0 or above 4095, passed over
  noRecord,       // no zelr8.dat record: no code set
  selectorOnly,   // only a record with a selector above 1: no code set
  invalidOnly,    // only a record with an invalid code number: no code set
  phantom,        // a code number without key records
};

// The first keys take every kind once, the ones that still find a code set first.
const std::vector<Kind> firstKinds = {Kind::earlierRecord, Kind::selectorAfter, Kind::invalidAfter,
                                      Kind::noRecord,      Kind::phantom,       Kind::selectorOnly,
                                      Kind::invalidOnly};

// The bounds add up, so each share is the difference to the one before: plain has 86 in 100,
// earlierRecord 89 - 86 = 3 and phantom the last 2.
Kind randomKind(Prng& rng) {
  const auto roll = rng.below(100);
  if (roll < 86) return Kind::plain;
  if (roll < 89) return Kind::earlierRecord;
  if (roll < 92) return Kind::selectorAfter;
  if (roll < 94) return Kind::invalidAfter;
  if (roll < 96) return Kind::noRecord;
  if (roll < 97) return Kind::selectorOnly;
  if (roll < 98) return Kind::invalidOnly;
  return Kind::phantom;
}

using Record = CodeSetRecordBytes;

Record codeSetRecord(Prng& rng, std::uint16_t key, std::uint8_t selector, std::uint16_t codeNumber,
                     std::uint8_t category) {
  Record r{};
  for (auto& b : r) b = rng.byte();  // bytes the tool does not read
  encodeInto(r, CodeSetRecord{key, selector, category, codeNumber});
  return r;
}

std::uint16_t invalidCodeNumber(Prng& rng) {
  return rng.chance(50) ? std::uint16_t{0} : static_cast<std::uint16_t>(rng.range(4096, 65535));
}

}  // namespace

KeyTables makeKeys(std::uint64_t seed, int wanted, const std::vector<CodeSetPlan>& codeSets) {
  Prng rng(seed, "keys");
  KeyTables out;
  out.byCategory.resize(categoryNames().size());

  // Pointers into codeSets, which must stay unchanged during the call.
  std::vector<const CodeSetPlan*> good, withKeys, phantoms;
  for (const auto& plan : codeSets) {
    if (plan.fault == Fault::noKeyRecords)
      phantoms.push_back(&plan);
    else
      withKeys.push_back(&plan);
    if (plan.fault == Fault::none) good.push_back(&plan);
  }
  // Without a good set, the keys fall back on sets that have key records but fail.
  if (good.empty()) good = withKeys;

  // Distinct key values 1..65535.
  std::vector<std::uint16_t> values(65535);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint16_t>(i + 1);
  const auto count = static_cast<std::size_t>(std::clamp(wanted, 1, 30000));
  // A shuffle that stops after count places: each place swaps with itself or a later one, so the
  // values stay distinct.
  for (std::size_t i = 0; i < count; ++i)
    std::swap(values[i], values[i + rng.below(static_cast<std::uint32_t>(values.size() - i))]);
  values.resize(count);

  // A key has at most one record in each list, so the order within a list does not affect the
  // result.
  std::vector<Record> head, tail;  // tail records come after every head record
  // Counts the tail records. With 30,000 keys there is room for 2,767 of them; after that, kinds
  // that need two records become plain.
  std::size_t extras = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t key = values[i];
    Kind kind = i < firstKinds.size() ? firstKinds[i] : randomKind(rng);
    if (kind == Kind::phantom && phantoms.empty()) kind = Kind::plain;
    // zelr8.dat holds at most 32,767 records.
    if (count + extras >= static_cast<std::size_t>(maxCodeSetRecords) &&
        (kind == Kind::earlierRecord || kind == Kind::selectorAfter || kind == Kind::invalidAfter))
      kind = Kind::plain;

    // Nine in ten keys get a good set. The rest pick from all sets with key records, good ones
    // included.
    const CodeSetPlan* set = kind == Kind::phantom                ? rng.pick(phantoms)
                             : rng.chance(90) || withKeys.empty() ? rng.pick(good)
                                                                  : rng.pick(withKeys);
    // What the lookup should find; the kinds without a code set replace it with number and
    // category 0.
    KeyPlan plan{key, set->codeNumber, set->category};
    const auto number = static_cast<std::uint16_t>(set->codeNumber);
    // 0 and 1 both count as valid selectors, so both are used.
    const auto selector = static_cast<std::uint8_t>(rng.below(2));
    const auto ignoredSelector = static_cast<std::uint8_t>(rng.range(2, 255));
    switch (kind) {
      case Kind::plain:
      case Kind::phantom:
        head.push_back(codeSetRecord(rng, key, selector, number, plan.category));
        break;
      case Kind::earlierRecord: {
        // May happen to be the same set as the key's own; the plan holds either way.
        const CodeSetPlan* other = rng.pick(withKeys);
        head.push_back(
            codeSetRecord(rng, key, 0, static_cast<std::uint16_t>(other->codeNumber), other->category));
        tail.push_back(codeSetRecord(rng, key, selector, number, plan.category));
        ++extras;
        break;
      }
      case Kind::selectorAfter: {
        const CodeSetPlan* other = rng.pick(withKeys);
        head.push_back(codeSetRecord(rng, key, selector, number, plan.category));
        tail.push_back(codeSetRecord(rng, key, ignoredSelector, static_cast<std::uint16_t>(other->codeNumber),
                                     other->category));
        ++extras;
        break;
      }
      case Kind::invalidAfter: {
        head.push_back(codeSetRecord(rng, key, selector, number, plan.category));
        const auto invalid = invalidCodeNumber(rng);
        // The selector is a valid one, so the code number alone makes this record be passed over.
        tail.push_back(codeSetRecord(rng, key, selector, invalid, randomCategory(rng)));
        ++extras;
        break;
      }
      case Kind::noRecord:
        plan = {key, 0, 0};
        break;
      case Kind::selectorOnly:
        head.push_back(codeSetRecord(rng, key, ignoredSelector, number, plan.category));
        plan = {key, 0, 0};
        break;
      case Kind::invalidOnly:
        head.push_back(codeSetRecord(rng, key, selector, invalidCodeNumber(rng), plan.category));
        plan = {key, 0, 0};
        break;
    }
    // Filed under the drawn set's category even when the plan says no code set is found.
    out.byCategory[set->category].push_back(key);
    out.all.push_back(key);
    out.plans.push_back(plan);
  }
  // Only head is shuffled, and on its own; mixing in tail could put an earlier record last and
  // change the result.
  rng.shuffle(head);
  for (const auto* part : {&head, &tail})
    for (const auto& r : *part) out.zelr8.insert(out.zelr8.end(), r.begin(), r.end());
  std::ranges::sort(out.plans, {}, &KeyPlan::key);
  return out;
}

}  // namespace tavo::gen
