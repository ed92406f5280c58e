// The generated data exercises the formats: every shape of brand, model, code set
// record, library line and code file that the readers and the builder must handle.
#include "gen_support.h"

#include "database/brand_table.h"
#include "database/model_records.h"
#include "tools/makedb/makedb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using tavo::gen::Fault;

struct Case {
  const char* name;
  tavo::gen::Options options;
};

// Found by GoogleTest through the argument's type; without it a failure would show the parameter
// as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Exercises : public ::testing::TestWithParam<Case> {
 protected:
  // Each database is generated once and shared by the tests of its case. The cache is keyed by
  // name alone, so two cases with one name would get the same data whatever their options.
  // Elements of a std::map stay in place as others are added, so the reference returned stays
  // valid.
  static const tavo::gen::Database& db() {
    static std::map<std::string, tavo::gen::Database> cache;
    auto it = cache.find(GetParam().name);
    if (it == cache.end())
      it = cache.emplace(GetParam().name, tavo::gen::generateDatabase(GetParam().options)).first;
    return it->second;
  }
};

// Directive groups at the start of library data: D and two hex digits, up to four.
int directiveCount(const std::string& f8) {
  int n = 0;
  // Having p + 3 within the size keeps a lone D at the end from counting. "D01D02A5F" gives 2: D
  // at 0 and at 3, then the A at 6 stops the count.
  for (std::size_t p = 0; n < 4 && p + 3 <= f8.size() && f8[p] == 'D'; p += 3) ++n;
  return n;
}

TEST_P(Exercises, EveryFailureOfACodeSetAndEveryGoodShape) {
  std::set<Fault> faults;
  std::set<int> libraryCounts, recordCounts;
  bool with114 = false;
  for (const auto& s : db().plan.codeSets) {
    faults.insert(s.fault);
    // Only sets meant to build count for the shapes, so one seen solely in a faulty set does not
    // pass, and the counts of a faulty set cannot upset the exact comparisons below.
    if (s.fault != Fault::none) continue;
    libraryCounts.insert(s.libraries);
    recordCounts.insert(s.codeRecords);
    with114 = with114 || s.usesLibrary114;
  }
  // Looked up one by one, so that a fault outside the list may occur without failing the test.
  // badKeyIndex and fileSizeRefused belong to code files and are checked in CodeFilesGoodAndBad.
  for (Fault f :
       {Fault::none, Fault::noKeyRecords, Fault::wrongKeyCount, Fault::codeRecordPastEnd,
        Fault::tooManyCodeRecords, Fault::tooManyLibraries, Fault::noCodedKey, Fault::libraryNotEnabled,
        Fault::libraryMissing, Fault::timingSetMissing, Fault::bitPatternMissing, Fault::valueDoesNotFit})
    EXPECT_TRUE(faults.contains(f)) << tavo::gen::faultName(f);
  EXPECT_EQ(libraryCounts, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(recordCounts, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(with114);
}

TEST_P(Exercises, KeyTypesWithAMeaning) {
  std::set<std::uint8_t> types;
  // Types are pooled over all code numbers: it is enough that each turns up somewhere in the
  // database.
  for (const auto& [code, records] : gentest::keyRecordsByCode(gentest::fileOf(db(), "zelr22.dat")))
    for (const auto& k : records) types.insert(k.type);
  for (int t : {107, 121, 127}) EXPECT_TRUE(types.contains(static_cast<std::uint8_t>(t))) << t;
  EXPECT_GT(types.size(), 3u);  // and types without one
}

TEST_P(Exercises, LibraryTablesInEveryShape) {
  const auto lib = gentest::fileOf(db(), "newzel.lib");
  std::set<int> directives;
  bool lowerD = false, longData = false, emptyField3 = false, halfTiming = false;
  for (const auto& fields : gentest::tableLines(lib)) {
    // Stops the test before fields[8] is read from a line that is too short.
    ASSERT_GE(fields.size(), 9u);
    ASSERT_LE(fields.size(), 21u);
    directives.insert(directiveCount(fields[8]));
    // directiveCount knows only the capital D, so a line starting with 'd' also counts as one with
    // 0 directives.
    lowerD = lowerD || (!fields[8].empty() && fields[8][0] == 'd');
    longData = longData || fields[8].size() > 64;
    emptyField3 = emptyField3 || fields[3].empty();
    // Compared as text: "12.5" counts, "12.50" would not.
    halfTiming = halfTiming || fields[4].ends_with(".5") || fields[5].ends_with(".5");
  }
  EXPECT_EQ(directives, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(lowerD);
  EXPECT_TRUE(longData);
  EXPECT_TRUE(emptyField3);
  EXPECT_TRUE(halfTiming);
  for (const char* table : {"newlib.dat", "newzel.lib", "newzel.tim"}) {
    const auto bytes = gentest::fileOf(db(), table);
    // The raw text is searched because tableLines drops the quotes. A comma right before the quote
    // means a quoted field that is not the first of its line.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find(",\""), std::string::npos) << table << ": double quotes";
    EXPECT_NE(text.find("\r\n"), std::string::npos) << table;
  }
  const auto newlib = gentest::fileOf(db(), "newlib.dat");
  EXPECT_NE(std::string(newlib.begin(), newlib.end()).find(",'"), std::string::npos) << "single quotes";
}

TEST_P(Exercises, BrandsLinkedAndNamedTwice) {
  const auto bytes = gentest::fileOf(db(), "zelr3.dat");
  const auto table = tavo::parseBrandTable(bytes);
  int linked = 0;
  // Name i belongs to the 20-byte record at i * 20, so the third name goes with bytes 40 to 59. A
  // link of 0 means none.
  for (std::size_t i = 0; i < table.brandNames.size(); ++i)
    if (tavo::linkedBrandOf(bytes.subspan(i * 20, 20)) != 0) ++linked;
  EXPECT_GE(linked, 2);
  std::set<std::string> seen;
  bool twice = false;
  // insert reports false for a name already in the set. Once twice is true the rest is no longer
  // inserted, which cannot change the result.
  for (const auto& n : table.brandNames) twice = twice || !seen.insert(n).second;
  EXPECT_TRUE(twice);
}

TEST_P(Exercises, ModelRecordsInEveryShape) {
  const auto models = gentest::fileOf(db(), "zelr1.dat");
  std::set<std::string> suffixes;
  std::set<std::int16_t> labels;
  std::set<char> separators;
  bool fullLengthName = false, noSuffixValue = false, keyZero = false;
  for (std::int32_t r = 1; r <= gentest::modelCount(models); ++r) {
    const auto rec = gentest::modelRecord(models, r);
    // Skipped so that the contents of an empty record cannot satisfy one of the checks below.
    if (tavo::isEmptyModel(rec)) continue;
    labels.insert(tavo::categoryLabelMessage(rec));
    const auto suffix = tavo::suffixLetter(rec);
    suffixes.insert(suffix);
    // Looks for a record whose low six bits of byte 34 are set although they give no suffix
    // letter. The mask drops the two top bits: 0x45 gives 5, 0xC0 gives 0 and would not count.
    noSuffixValue = noSuffixValue || (suffix.empty() && (rec[34] & 63) != 0);
    const auto name = tavo::modelName(rec);
    for (char c : name)
      if (c == '-' || c == '.' || c == '/' || c == ' ') separators.insert(c);
    fullLengthName = fullLengthName || name.size() == 40;
    keyZero = keyZero || tavo::modelKeyOf(rec) == 0;
  }
  EXPECT_FALSE(db().plan.emptyModels.empty());
  EXPECT_FALSE(db().plan.strayBrandModels.empty());
  EXPECT_EQ(labels, (std::set<std::int16_t>{10, 11}));
  EXPECT_GT(suffixes.size(), 10u);
  EXPECT_TRUE(noSuffixValue);
  EXPECT_EQ(separators, (std::set<char>{'-', '.', '/', ' '}));
  EXPECT_TRUE(fullLengthName);
  EXPECT_TRUE(keyZero);
}

// Read by byte position, apart from database/record_formats.h, through which
// tavo-makedb writes: a cross-check of where its fields land.
TEST_P(Exercises, CodeSetRecordsWithSelectorsTwinsAndGaps) {
  const auto zelr8 = gentest::fileOf(db(), "zelr8.dat");
  std::map<int, int> qualifying;
  bool highSelector = false, invalidNumber = false;
  for (std::size_t at = 0; at + 24 <= zelr8.size(); at += 24) {
    const auto r = zelr8.subspan(at, 24);
    // The halves of both numbers lie apart, high byte times 256 plus low byte: r[2] = 1 and r[0] =
    // 44 make key 300.
    const int key = r[2] * 256 + r[0];
    const int number = r[14] * 256 + r[22];
    // Records with a selector above 1 stay out of the count, so twins are two records of one key
    // that both have selector 0 or 1.
    if (r[1] > 1)
      highSelector = true;
    else
      ++qualifying[key];
    invalidNumber = invalidNumber || number == 0 || number > 4095;
  }
  EXPECT_TRUE(highSelector);
  EXPECT_TRUE(invalidNumber);
  EXPECT_TRUE(std::ranges::any_of(qualifying, [](const auto& kv) { return kv.second > 1; }));
  EXPECT_TRUE(std::ranges::any_of(db().plan.keys, [](const auto& k) { return k.codeNumber == 0; }));
}

TEST_P(Exercises, CodeFilesGoodAndBad) {
  std::set<Fault> faults;
  bool header = false, noHeader = false, timer = false;
  for (const auto& f : db().plan.codeFiles) {
    faults.insert(f.fault);
    const auto bytes = gentest::fileOf(db(), std::string(tavo::gen::codeFolder) + "/" + f.name);
    // Whole 9-byte records, from 1 to 85 of them. The test for empty is needed because 0 % 9 is 0
    // too; 774 bytes are 86 whole records and fail only by the limit.
    const bool sizeOk = !bytes.empty() && bytes.size() % 9 == 0 && bytes.size() <= 765;
    EXPECT_EQ(sizeOk, f.fault != Fault::fileSizeRefused) << f.name;
    if (f.fault != Fault::none) continue;
    header = header || f.hasHeader;
    noHeader = noHeader || !f.hasHeader;
    // A timer of 0xFF stands for none set, so it does not count as a file with a timer.
    timer = timer || (f.hasHeader && f.timer != 0xFF);
    EXPECT_EQ(f.hasHeader, bytes[0] == 0x00) << f.name;
  }
  // An exact match: code files must show these two faults and no others.
  EXPECT_EQ(faults, (std::set<Fault>{Fault::none, Fault::badKeyIndex, Fault::fileSizeRefused}));
  EXPECT_TRUE(header && noHeader && timer);
}

// Every test above runs once per database. The case name ends the test name, where GoogleTest
// takes only letters, digits and underscores and no name twice.
INSTANTIATE_TEST_SUITE_P(Databases, Exercises,
                         ::testing::Values(Case{"sample", tavo::gen::sampleOptions()},
                                           Case{"mid", {42, 500, 20000, 200}}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
