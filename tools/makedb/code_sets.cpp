/*
 * Builds the key records and code records of the code sets, with a plan of what each set should do
 * in the builder. makeCodeSets pairs code numbers with scenarios, and writeSet turns each pair
 * into libraries, a key layout and records that SetWriter appends to the tables. One Prng runs
 * through these steps, so adding, removing or reordering a draw shifts what is generated after it.
 * SetWriter::finish must follow the last set, because only then is the number of code records
 * known.
 */
#include "tools/makedb/code_sets.h"

#include "tools/makedb/categories.h"

#include <algorithm>
#include <array>
#include <map>

namespace tavo::gen {

namespace {

// What one code set should look like. records must be at least libraries, as makeKeyLayout gives
// each library a record of its own; 0 is the exception, for a set in which no key has a code.
struct Scenario {
  Fault fault = Fault::none;
  int libraries = 1;
  int records = 1;
  bool with114 = false;
  bool ignoredRecords = false;  // extra key records with key index 0 or above 84
};

// The first code sets cover every shape a build can take, good and bad in turn, so
// that even a small database has them.
const std::vector<Scenario>& coverage() {
  // A fault listed more than once reaches writeSet with variants 0, 1 and so on: the two
  // wrongKeyCount entries give one set with a key missing and one with a key doubled.
  static const std::vector<Scenario> list = {
      {Fault::none, 1, 1, true, false},
      {Fault::wrongKeyCount, 1, 2, false, false},
      {Fault::none, 2, 3, false, false},
      {Fault::tooManyCodeRecords, 2, 7, false, false},
      {Fault::none, 3, 6, false, false},
      {Fault::tooManyLibraries, 4, 5, false, false},
      {Fault::none, 1, 6, false, true},
      {Fault::noCodedKey, 1, 0, false, false},
      {Fault::none, 2, 2, true, false},
      {Fault::libraryNotEnabled, 2, 3, false, false},
      {Fault::none, 3, 4, false, false},
      {Fault::libraryMissing, 1, 2, false, false},
      {Fault::none, 2, 5, false, false},
      {Fault::timingSetMissing, 2, 2, false, false},
      {Fault::none, 1, 2, false, true},
      {Fault::bitPatternMissing, 1, 1, false, false},
      {Fault::none, 3, 3, true, false},
      {Fault::codeRecordPastEnd, 2, 3, false, false},
      {Fault::valueDoesNotFit, 1, 3, false, false},
      {Fault::wrongKeyCount, 2, 4, false, false},
      {Fault::bitPatternMissing, 2, 4, false, false},
      {Fault::libraryMissing, 3, 5, false, false},
      {Fault::valueDoesNotFit, 2, 2, false, false},
      {Fault::timingSetMissing, 1, 1, false, false},
      {Fault::libraryMissing, 2, 2, false, false},
      {Fault::valueDoesNotFit, 3, 3, false, false},
  };
  return list;
}

Scenario randomScenario(Prng& rng) {
  Scenario s;
  s.libraries = rng.range(1, 3);
  s.records = rng.range(s.libraries, 6);
  s.with114 = rng.chance(10);
  s.ignoredRecords = rng.chance(5);
  if (rng.chance(85)) return s;
  static const std::vector<Fault> faults = {
      Fault::wrongKeyCount,     Fault::tooManyCodeRecords, Fault::tooManyLibraries, Fault::noCodedKey,
      Fault::libraryNotEnabled, Fault::libraryMissing,     Fault::timingSetMissing, Fault::bitPatternMissing,
      Fault::codeRecordPastEnd, Fault::valueDoesNotFit};
  s.fault = rng.pick(faults);
  if (s.fault == Fault::tooManyCodeRecords) s.records = 7;
  // Four libraries against at most three in a faultless set, while the records stay within six so
  // that only the library limit is broken.
  if (s.fault == Fault::tooManyLibraries) {
    s.libraries = 4;
    s.records = rng.range(4, 6);
  }
  if (s.fault == Fault::noCodedKey) s.records = 0;
  return s;
}

// Code numbers 1..4095; 4000 only when every number is taken, since it selects the
// code file. The landmarks come first so that a small database has them; the rest
// follow in random order.
std::vector<std::int16_t> chooseNumbers(Prng& rng, int count, std::vector<std::int16_t>& unused) {
  // When 4000 is left out here it is missing from unused too, so it cannot become a phantom
  // number.
  std::vector<std::int16_t> all;
  for (int n = 1; n <= maxCodeNumber; ++n)
    if (n != codeFileNumber || count == maxCodeNumber) all.push_back(static_cast<std::int16_t>(n));
  const std::vector<std::int16_t> landmarks = {1234, 999, 3999, 4011, 1, maxCodeNumber};
  std::vector<std::int16_t> rest;
  for (auto n : all)
    if (std::ranges::find(landmarks, n) == landmarks.end()) rest.push_back(n);
  rng.shuffle(rest);
  std::vector<std::int16_t> chosen(landmarks.begin(), landmarks.end());
  chosen.insert(chosen.end(), rest.begin(), rest.end());
  // Must come before the resize, which drops this tail. With count 3 the sets get 1234, 999 and
  // 3999, and unused starts with 4011.
  unused.assign(chosen.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(chosen.size())),
                chosen.end());
  chosen.resize(std::min<std::size_t>(static_cast<std::size_t>(count), chosen.size()));
  return chosen;
}

class SetWriter {
 public:
  explicit SetWriter(Prng& rng, CodeSetTables& out) : rng_(rng), out_(out) {}

  // Returns the record's number counted from 1: the first record makes the table one record long,
  // giving 1. That leaves 0 free for a key without a code record.
  std::uint16_t addCodeRecord(const CodeRecord& rec) {
    out_.zelr4.insert(out_.zelr4.end(), rec.begin(), rec.end());
    return static_cast<std::uint16_t>(out_.zelr4.size() / codeRecord::size);
  }

  void addKeyRecord(std::int16_t codeNumber, std::uint8_t keyIndex, std::uint16_t codeRecordNumber,
                    std::uint8_t data, std::uint8_t type) {
    const auto number = static_cast<std::uint16_t>(codeNumber);
    KeyRecordBytes r{};
    for (auto& b : r) b = rng_.byte();  // bytes the builder does not read
    encodeInto(r, KeyRecord{keyIndex, number, codeRecordNumber, data, type});
    out_.zelr22.insert(out_.zelr22.end(), r.begin(), r.end());
  }

  // The key record just added will point past the last code record.
  void markPastEnd() { pastEnd_.push_back(out_.zelr22.size() - keyRecord::size); }

  // Once every code record is written: set the marked records' code record numbers.
  void finish() {
    // A number just past the end while sets are still being written would soon name a real record.
    // With 1200 records in all, the marked key records get numbers from 1201 to 1700.
    const auto records = out_.zelr4.size() / codeRecord::size;
    for (auto at : pastEnd_) {
      const auto past =
          static_cast<std::uint16_t>(std::min<std::size_t>(records + 1 + rng_.below(500), 65535));
      keyRecord::codeRecord.put(std::span(out_.zelr22).subspan(at, keyRecord::size), past);
    }
  }

 private:
  Prng& rng_;
  CodeSetTables& out_;
  // Byte offsets into zelr22; pointers would not survive the vector growing.
  std::vector<std::size_t> pastEnd_;
};

// For the faults that lie in a library, one failing library takes the place of a good one, at a
// random position. makeKeyLayout gives every library a record and every record a key, so the
// failing one is certain to be used.
std::vector<std::uint8_t> setLibraries(Prng& rng, const LibraryPool& pool, const Scenario& s,
                                       int failVariant) {
  switch (s.fault) {
    case Fault::libraryNotEnabled:
    case Fault::libraryMissing:
    case Fault::timingSetMissing:
    case Fault::bitPatternMissing:
    case Fault::valueDoesNotFit: {
      auto libs = pickGoodLibraries(rng, pool, s.libraries - 1, false);
      const auto at = rng.below(static_cast<std::uint32_t>(libs.size() + 1));
      libs.insert(libs.begin() + at, pool.failing(s.fault, failVariant));
      return libs;
    }
    default:
      return pickGoodLibraries(rng, pool, s.libraries, s.with114);
  }
}

// Writes the code records first, for their numbers, then the key records that refer to them. The
// plan's counts come from the layout, before the fault changes any key record.
void writeSet(Prng& rng, SetWriter& w, const LibraryPool& pool, std::int16_t number, const Scenario& s,
              int failVariant, CodeSetPlan& plan) {
  const auto libs = setLibraries(rng, pool, s, failVariant);
  const KeyLayout layout = makeKeyLayout(rng, libs, s.records);
  std::vector<std::uint8_t> used;
  for (const auto& rec : layout.records)
    if (std::ranges::find(used, rec[0]) == used.end()) used.push_back(rec[0]);
  plan.libraries = static_cast<int>(used.size());
  plan.codeRecords = static_cast<int>(layout.records.size());
  // Read off the records, not off with114: library 114 may also be drawn as an ordinary good
  // library when the pool holds it.
  plan.usesLibrary114 = std::ranges::find(used, library114) != used.end();

  // Each distinct record once in zelr4.dat, now and then a second copy that some
  // keys use instead: equal bytes make one record in the image.
  std::vector<std::array<std::uint16_t, 2>> numbers;
  for (const auto& rec : layout.records) {
    const auto first = w.addCodeRecord(rec);
    numbers.push_back({first, rng.chance(15) ? w.addCodeRecord(rec) : first});
  }
  // A record whose code value is 0: keys that point to it have no code.
  CodeRecord blank{libs.empty() ? pool.good.front() : libs.front(), 0, rng.byte(), rng.byte(), 0, 0};
  const auto blankNumber = w.addCodeRecord(blank);

  std::vector<KeySpec> keys = layout.keys;
  if (rng.chance(20)) rng.shuffle(keys);
  const auto pastEndKey = rng.below(keyCount);
  const auto dropKey = rng.below(keyCount);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const KeySpec& k = keys[i];
    // 0 means no code record. An uncoded key gets either 0 or the blank record; a coded one gets
    // either of its record's two numbers, which name equal bytes.
    std::uint16_t recordNumber = 0;
    if (k.coded)
      recordNumber = numbers[static_cast<std::size_t>(k.record)][rng.below(2)];
    else if (rng.chance(50))
      recordNumber = blankNumber;
    // Even variants leave one key out, for 83 key records instead of 84; odd ones write it twice,
    // for 85.
    if (s.fault == Fault::wrongKeyCount && failVariant % 2 == 0 && i == dropKey) continue;
    w.addKeyRecord(number, k.keyIndex, recordNumber, k.data, k.type);
    if (s.fault == Fault::codeRecordPastEnd && i == pastEndKey) w.markPastEnd();
    // A second record for the same key counts twice.
    if (s.fault == Fault::wrongKeyCount && failVariant % 2 == 1 && i == dropKey)
      w.addKeyRecord(number, k.keyIndex, recordNumber, k.data, k.type);
    // Happens at i = 0, 20, 40, 60 and 80; the first extra has key index 0, the later ones an
    // index above 84.
    if (s.ignoredRecords && i % 20 == 0) {
      const auto ignoredIndex = static_cast<std::uint8_t>(i == 0 ? 0 : rng.range(85, 255));
      // Drawn before the call, because C++ does not fix the order in which arguments are evaluated
      // and the two draws could swap.
      const auto data = rng.byte();
      w.addKeyRecord(number, ignoredIndex, blankNumber, data, randomKeyType(rng));
    }
  }
}

}  // namespace

// Draws without replacement, so fewer than count come back when the pool runs out. with114 false
// does not keep library 114 out; true takes it off the candidates so that it cannot come twice.
std::vector<std::uint8_t> pickGoodLibraries(Prng& rng, const LibraryPool& pool, int count, bool with114) {
  std::vector<std::uint8_t> candidates;
  for (auto lib : pool.good)
    if (!with114 || lib != library114) candidates.push_back(lib);
  std::vector<std::uint8_t> libs;
  if (with114 && count > 0) libs.push_back(library114);
  while (static_cast<int>(libs.size()) < count && !candidates.empty()) {
    const auto at = rng.below(static_cast<std::uint32_t>(candidates.size()));
    libs.push_back(candidates[at]);
    candidates.erase(candidates.begin() + at);
  }
  // Otherwise library 114 would always stand first.
  if (with114 && libs.size() > 1) rng.shuffle(libs);
  return libs;
}

CodeSetTables makeCodeSets(std::uint64_t seed, int count, const LibraryPool& pool) {
  Prng rng(seed, "code sets");
  CodeSetTables out;
  std::vector<std::int16_t> unused;
  auto numbers = chooseNumbers(rng, count, unused);

  std::vector<Scenario> scenarios;
  for (int i = 0; i < count; ++i)
    scenarios.push_back(static_cast<std::size_t>(i) < coverage().size()
                            ? coverage()[static_cast<std::size_t>(i)]
                            : randomScenario(rng));
  // Scenarios spread over the numbers; the landmarks, which come first, build.
  std::vector<std::size_t> order(scenarios.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  rng.shuffle(order);
  // Faultless scenarios move to the front, where they meet the landmark numbers. From 11 sets on,
  // coverage supplies at least six of them, enough for all six landmarks; with 6 sets there are
  // only three.
  std::stable_partition(order.begin(), order.end(),
                        [&](std::size_t i) { return scenarios[i].fault == Fault::none; });
  std::vector<std::pair<std::int16_t, std::size_t>> sets;
  for (std::size_t i = 0; i < numbers.size(); ++i) sets.emplace_back(numbers[i], order[i]);
  std::ranges::sort(sets);

  SetWriter writer(rng, out);
  std::map<Fault, int> variants;
  for (const auto& [number, scenarioIndex] : sets) {
    // 4000 selects the code file, so its key records are never read: a plain set.
    const Scenario s = number == codeFileNumber ? Scenario{} : scenarios[scenarioIndex];
    CodeSetPlan plan;
    plan.codeNumber = number;
    plan.category = randomCategory(rng);
    plan.fault = number == codeFileNumber ? Fault::readAsCodeFile : s.fault;
    writeSet(rng, writer, pool, number, s, variants[s.fault]++, plan);
    out.plans.push_back(plan);
  }
  writer.finish();

  // Numbers that zelr8.dat will name although no key record has them.
  const std::size_t phantoms =
      std::min<std::size_t>(unused.size(), static_cast<std::size_t>(std::clamp(count / 30, 1, 50)));
  // One phantom for every 30 sets, at least 1 and at most 50, as far as unused numbers last: 300
  // sets give 10. With fewer than six sets the first ones are leftover landmarks.
  for (std::size_t i = 0; i < phantoms; ++i) {
    CodeSetPlan plan;
    plan.codeNumber = unused[i];
    plan.category = randomCategory(rng);
    plan.fault = Fault::noKeyRecords;
    out.plans.push_back(plan);
  }
  std::ranges::sort(out.plans, {}, &CodeSetPlan::codeNumber);
  return out;
}

}  // namespace tavo::gen
