// Generated databases hold together: record counts, brand numbers, the code set
// of every model key, and the 84 key records of every code set meant to build.
#include "gen_support.h"

#include "database/brand_table.h"
#include "database/code_sets.h"
#include "database/model_records.h"
#include "database/packed_text.h"
#include "database/text_lines.h"
#include "tools/makedb/makedb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

using tavo::gen::Fault;
using tavo::gen::Options;

// One row of the size table. The four numbers of Options are seed, brands, models and code sets,
// so {7, 3, 12, 4} asks for 3 brands, 12 models and 4 code sets from seed 7.
struct Size {
  const char* name;
  Options options;
};

// Found by GoogleTest through the namespace of Size; failures then show the name instead of raw
// bytes.
void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

std::string sizeName(const ::testing::TestParamInfo<Size>& p) { return p.param.name; }

class GeneratedDatabase : public ::testing::TestWithParam<Size> {
 protected:
  // Generates the database of a size on first use and shares it between the tests of this process.
  // The cache is keyed by name alone, so two sizes must not share one. Map entries stay in place
  // when others are added, which keeps earlier references and views into the bytes valid.
  static const tavo::gen::Database& db() {
    static std::map<std::string, tavo::gen::Database> cache;
    const auto& p = GetParam();
    auto it = cache.find(p.name);
    if (it == cache.end()) it = cache.emplace(p.name, tavo::gen::generateDatabase(p.options)).first;
    return it->second;
  }
  static const Options& options() { return GetParam().options; }
};

// Brands and models have exact sizes: "tiny" needs 3 * 20 = 60 and 12 * 36 = 432 bytes. The other
// record files depend on the plan, so they need only be non-empty and hold whole records.
TEST_P(GeneratedDatabase, RecordFilesHoldTheAskedCounts) {
  EXPECT_EQ(gentest::fileOf(db(), "zelr3.dat").size(), static_cast<std::size_t>(options().brands) * 20);
  EXPECT_EQ(gentest::fileOf(db(), "zelr1.dat").size(), static_cast<std::size_t>(options().models) * 36);
  for (const auto& [name, length] : {std::pair{"zelr8.dat", 24}, {"zelr22.dat", 13}, {"zelr4.dat", 6}}) {
    const auto size = gentest::fileOf(db(), name).size();
    EXPECT_GT(size, 0u) << name;
    EXPECT_EQ(size % static_cast<std::size_t>(length), 0u) << name;
  }
  EXPECT_LE(gentest::fileOf(db(), "zelr8.dat").size() / 24, 32767u);
  const auto categories = tavo::splitLines(
      std::string(gentest::fileOf(db(), "zelr2.dat").begin(), gentest::fileOf(db(), "zelr2.dat").end()));
  EXPECT_GE(categories.size(), 10u);
  // A model record keeps its category in one byte, which can tell at most 256 lines apart.
  EXPECT_LE(categories.size(), 256u);
  const std::set<std::string> wanted = {"zelr1.dat",  "zelr2.dat",  "zelr3.dat",  "zelr4.dat",  "zelr8.dat",
                                        "zelr22.dat", "newlib.dat", "newzel.lib", "newzel.tim", "newzel.bit"};
  for (const auto& name : wanted) EXPECT_NE(db().find(name), nullptr) << name;
}

TEST_P(GeneratedDatabase, BrandNamesReadBackAndLinksStayInRange) {
  const auto bytes = gentest::fileOf(db(), "zelr3.dat");
  const auto table = tavo::parseBrandTable(bytes);
  ASSERT_EQ(table.brandCount, options().brands);
  for (std::size_t i = 0; i < table.brandNames.size(); ++i) {
    const auto& name = table.brandNames[i];
    EXPECT_FALSE(name.empty()) << "brand " << i + 1;
    // Packing the name again must give the same 18 bytes, so reading lost nothing. Brand 3 (i = 2)
    // has its name in bytes 40 to 57 and its link in 58 and 59.
    EXPECT_EQ(tavo::packText6(name, 18),
              std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i * 20),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(i * 20 + 18)));
    const auto linked = tavo::linkedBrandOf(bytes.subspan(i * 20, 20));
    EXPECT_GE(linked, 0);
    EXPECT_LE(linked, table.brandCount) << "brand " << i + 1;
  }
}

// Empty and stray records are checked both ways: one the plan lists must be so, and one it does
// not list must not.
TEST_P(GeneratedDatabase, ModelBrandsAreInRangeUnlessMeantNotToBe) {
  const auto models = gentest::fileOf(db(), "zelr1.dat");
  const auto& plan = db().plan;
  const std::set<std::int32_t> stray(plan.strayBrandModels.begin(), plan.strayBrandModels.end());
  const std::set<std::int32_t> empty(plan.emptyModels.begin(), plan.emptyModels.end());
  for (std::int32_t r = 1; r <= gentest::modelCount(models); ++r) {
    const auto rec = gentest::modelRecord(models, r);
    ASSERT_EQ(tavo::isEmptyModel(rec), empty.contains(r)) << "record " << r;
    if (empty.contains(r)) continue;
    const auto brand = tavo::modelBrandNumber(rec);
    const bool inRange = brand >= 1 && brand <= options().brands;
    // With 3 brands, a brand number of 0 or 4 passes only if the plan lists the record as stray.
    EXPECT_EQ(inRange, !stray.contains(r)) << "record " << r << " brand " << brand;
    const auto name = tavo::modelName(rec);
    EXPECT_FALSE(name.empty()) << "record " << r;
    // The name field has 30 bytes; at 6 bits a character that is 240 / 6 = 40 characters.
    EXPECT_LE(name.size(), 40u);
  }
}

TEST_P(GeneratedDatabase, EveryModelKeyLeadsWhereThePlanSays) {
  const auto zelr8 = gentest::fileOf(db(), "zelr8.dat");
  const auto& plan = db().plan;
  std::map<std::uint16_t, tavo::gen::KeyPlan> keys;
  for (const auto& k : plan.keys) {
    keys[k.key] = k;
    const auto found = tavo::lookupCodeSet(zelr8, k.key);
    // A key that finds no code set counts as 0, which is also how the plan marks a key without
    // one.
    EXPECT_EQ(found ? found->codeNumber.value() : 0, k.codeNumber) << "key " << k.key;
    EXPECT_EQ(found ? found->categoryIndex : 0, k.category) << "key " << k.key;
  }
  const auto models = gentest::fileOf(db(), "zelr1.dat");
  for (std::int32_t r = 1; r <= gentest::modelCount(models); ++r) {
    const auto rec = gentest::modelRecord(models, r);
    const auto key = tavo::modelKeyOf(rec);
    // Key 0 stands for no key here, so the plan need not know it.
    if (tavo::isEmptyModel(rec) || key == 0) continue;
    EXPECT_TRUE(keys.contains(static_cast<std::uint16_t>(key))) << "record " << r << " key " << key;
  }
  // Every code number a key leads to is in the plan of code sets.
  std::set<std::int16_t> planned;
  for (const auto& s : plan.codeSets) planned.insert(s.codeNumber);
  for (const auto& k : plan.keys) {
    if (k.codeNumber == 0) continue;
    EXPECT_TRUE(planned.contains(k.codeNumber)) << "code " << k.codeNumber;
  }
}

// Tallies the key records of each planned code set, then compares the tallies with what its fault
// calls for.
TEST_P(GeneratedDatabase, KeyRecordsMatchWhatEachCodeSetIsMeantToDo) {
  const auto zelr22 = gentest::fileOf(db(), "zelr22.dat");
  const auto zelr4 = gentest::fileOf(db(), "zelr4.dat");
  const auto codeRecords = zelr4.size() / 6;
  const auto byCode = gentest::keyRecordsByCode(zelr22);
  int withKeys = 0;
  for (const auto& s : db().plan.codeSets) {
    SCOPED_TRACE("code set " + std::to_string(s.codeNumber) + " " +
                 std::string(tavo::gen::faultName(s.fault)));
    const auto found = byCode.find(s.codeNumber);
    const auto records = found == byCode.end() ? std::vector<gentest::KeyRecord>{} : found->second;
    // Keys count from 1 to 84, so slot 0 stays zero and the sum below is not changed by it.
    std::vector<int> perKey(85, 0);
    bool pastEnd = false;
    std::set<std::vector<std::uint8_t>> distinct;
    std::set<std::uint8_t> libraries;
    for (const auto& k : records) {
      if (k.keyIndex < 1 || k.keyIndex > 84) continue;
      // Counted before the code record is looked at: a key pointing past the end still belongs to
      // the 84.
      ++perKey[k.keyIndex];
      // Code records are numbered from 1, so a number equal to codeRecords is the last one. This
      // check also keeps subspan inside the file.
      if (k.codeRecord > codeRecords) {
        pastEnd = true;
        continue;
      }
      // Zero has to leave here, since 0 - 1u would wrap to a huge offset. Record 3 starts at byte
      // 12.
      if (k.codeRecord == 0) continue;
      const auto rec = zelr4.subspan((k.codeRecord - 1u) * 6u, 6);
      if (rec[1] == 0) continue;
      // Compared by content: two record numbers with the same six bytes count once.
      distinct.emplace(rec.begin(), rec.end());
      libraries.insert(rec[0]);
    }
    const int accepted = static_cast<int>(std::accumulate(perKey.begin(), perKey.end(), 0));
    // Code sets without key records come on top of the number asked for, so the final count leaves
    // them out.
    if (s.fault != Fault::noKeyRecords) ++withKeys;
    switch (s.fault) {
      case Fault::noKeyRecords:
        EXPECT_TRUE(records.empty());
        break;
      case Fault::wrongKeyCount:
        EXPECT_NE(accepted, 84);
        break;
      case Fault::codeRecordPastEnd:
        EXPECT_EQ(accepted, 84);
        EXPECT_TRUE(pastEnd);
        break;
      // Fault::none and the remaining faults share this branch: their key records must be complete
      // whatever else is wrong with them.
      default:
        EXPECT_EQ(accepted, 84);
        EXPECT_FALSE(pastEnd);
        // The sum alone is not enough: one key twice and another missing also makes 84.
        EXPECT_TRUE(std::ranges::all_of(perKey.begin() + 1, perKey.end(), [](int n) { return n == 1; }));
        EXPECT_EQ(static_cast<int>(distinct.size()), s.codeRecords);
        EXPECT_EQ(static_cast<int>(libraries.size()), s.libraries);
        EXPECT_EQ(libraries.contains(114), s.usesLibrary114);
        break;
    }
    // These limits hold only for code sets meant to build; a faulty one may exceed them.
    if (s.fault == Fault::none) {
      EXPECT_GE(s.codeRecords, 1);
      EXPECT_LE(s.codeRecords, 6);
      EXPECT_LE(s.libraries, 3);
    }
  }
  EXPECT_EQ(withKeys, options().codeSets);
}

// The last size asks for 4095 code sets, the most that checkOptions accepts.
INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedDatabase,
                         ::testing::Values(Size{"single", {1, 1, 1, 1}}, Size{"tiny", {7, 3, 12, 4}},
                                           Size{"mid", {42, 500, 20000, 200}},
                                           Size{"everyCodeNumber", {5, 5, 100, 4095}}),
                         sizeName);

// Generates twice on purpose; the cached db() would compare a database with itself.
TEST(GeneratedDatabase, SameOptionsGiveTheSameBytes) {
  const Options o{99, 60, 900, 40};
  const auto a = tavo::gen::generateDatabase(o);
  const auto b = tavo::gen::generateDatabase(o);
  ASSERT_EQ(a.files.size(), b.files.size());
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    EXPECT_EQ(a.files[i].name, b.files[i].name);
    // Compared inside EXPECT_TRUE so that a failure names the file and does not print its bytes.
    EXPECT_TRUE(a.files[i].bytes == b.files[i].bytes) << a.files[i].name;
  }
}

// Only the seed differs, so a change in the bytes can come from nothing else.
TEST(GeneratedDatabase, AnotherSeedGivesOtherModels) {
  const auto a = tavo::gen::generateDatabase({1, 60, 900, 40});
  const auto b = tavo::gen::generateDatabase({2, 60, 900, 40});
  EXPECT_NE(a.find("zelr1.dat")->bytes, b.find("zelr1.dat")->bytes);
  EXPECT_NE(a.find("zelr22.dat")->bytes, b.find("zelr22.dat")->bytes);
}

// Tries each limit from both sides, such as 32767 and 32768 brands. Only the options are checked,
// so the case of a million models generates nothing.
TEST(GeneratedDatabase, SizesOutsideTheFormatLimitsAreRefused) {
  struct Case {
    Options o;
    bool ok;
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, true},   {{1, 32767, 1000000, 4095}, true},
      {{1, 0, 1, 1}, false},  {{1, 32768, 1, 1}, false},
      {{1, 1, 0, 1}, false},  {{1, 1, 1000001, 1}, false},
      {{1, 1, 1, 0}, false},  {{1, 1, 1, 4096}, false},
      {{1, -5, 1, 1}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavo::gen::checkOptions(c.o).empty(), c.ok)
        << c.o.brands << " brands, " << c.o.models << " models, " << c.o.codeSets << " code sets";
}

}  // namespace
