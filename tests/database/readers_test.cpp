// The record-file readers: brand table, category names, model records,
// code-set lookup, and how a missing or damaged file is reported.
#include <gtest/gtest.h>

#include "database/brand_table.h"
#include "database/category_names.h"
#include "database/code_sets.h"
#include "database/model_records.h"
#include "tests/support/search_db.h"

namespace {

using fixture::Bytes;

// Builds record images with the fixture writers and checks what the readers make of them, either
// from the bytes in memory or from a file in a temporary folder. Several tests send the same bytes
// down both paths, so a limit kept in one path and not in the other shows up. Results that come
// from a file carry either a value or a problem, so a test asserts ok() before it uses the value.
// Record numbers start at 1 throughout, and bytes that don't fill a whole record are not read as
// one.
TEST(BrandTable, NamesAndNumbersFromTheRecords) {
  Bytes file = fixture::records(std::vector<fixture::Brand>{{"SONY", 0}, {"SONY VIDEO", 1}, {"A-B C", 0}},
                                fixture::brandRecord);
  file.push_back(0x00);  // a trailing partial record is not counted
  const auto table = tavo::parseBrandTable(file);
  EXPECT_EQ(table.brandCount, 3);
  EXPECT_EQ(table.brandNames, (std::vector<std::string>{"SONY", "SONY VIDEO", "A-B C"}));
  // The numbers are record positions, not the linked brand each record carries: SONY VIDEO links
  // to 1 but is number 2.
  EXPECT_EQ(table.brandNumbers, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(BrandTable, RecordsPastTheLimitAreIgnored) {
  std::vector<fixture::Brand> brands;
  // Record i is named X followed by i, so the last name kept shows by itself where reading
  // stopped.
  for (int i = 1; i <= 32768; ++i) brands.push_back({"X" + std::to_string(i), 0});
  const Bytes file = fixture::records(brands, fixture::brandRecord);
  fixture::TempDir dir;
  fixture::writeFile(dir.path() / "zelr3.dat", file);
  const auto read = tavo::loadBrandTable(dir.path());
  ASSERT_TRUE(read.ok());
  const tavo::BrandTable& fromFile = *read;
  // The limit must hold for the parser alone and for the loader: of 32768 records, 32767 stay, the
  // largest count a signed 16-bit number holds.
  for (const auto& table : {tavo::parseBrandTable(file), fromFile}) {
    EXPECT_EQ(table.brandCount, 32767);
    ASSERT_EQ(table.brandNames.size(), 32767u);
    EXPECT_EQ(table.brandNames.back(), "X32767");
    EXPECT_EQ(table.brandNumbers.back(), 32767);
  }
}

TEST(BrandTable, UnterminatedNameRunsToTheEndOfItsField) {
  // With no terminator the name takes the whole 18-byte field: 18 * 8 = 144 bits, which is 24
  // characters of 6 bits. The spaces must not be trimmed away.
  Bytes record(20, 0);  // 18 zero bytes: 24 spaces, kept as decoded
  EXPECT_EQ(tavo::parseBrandTable(record).brandNames.at(0), std::string(24, ' '));
}

TEST(BrandTable, LinkedBrandAndNameLookup) {
  // Both bytes count: 1 * 256 + 2 = 258, while swapped bytes would give 513.
  EXPECT_EQ(tavo::linkedBrandOf(fixture::brandRecord({"A", 0x0102})), 258);
  const auto table = tavo::parseBrandTable(
      fixture::records(std::vector<fixture::Brand>{{"A", 0}, {"B", 0}}, fixture::brandRecord));
  // Number 2 is the second name, at index 1. Numbers outside 1..2 give an empty name instead of an
  // error, as the next three lines check.
  EXPECT_EQ(tavo::brandNameOf(table, 2), "B");
  EXPECT_EQ(tavo::brandNameOf(table, 0), "");
  EXPECT_EQ(tavo::brandNameOf(table, 3), "");
  EXPECT_EQ(tavo::brandNameOf(table, -1), "");
}

TEST(DataFiles, ProblemsNameTheFile) {
  fixture::TempDir dir;
  auto status = tavo::loadBrandTable(dir.path());
  EXPECT_EQ(problemOf(status), tavo::DataFileProblem::missing);
  EXPECT_EQ(status.reason(), (dir.path() / "zelr3.dat").string() + " is missing");

  fixture::writeFile(dir.path() / "zelr3.dat", Bytes(19, 0));  // not one whole record
  // The file exists now, but 19 bytes are one short of a 20-byte record, so it is reported as
  // empty and no longer as missing.
  status = tavo::loadBrandTable(dir.path());
  EXPECT_EQ(problemOf(status), tavo::DataFileProblem::empty);
  EXPECT_NE(status.reason().find("zelr3.dat"), std::string::npos);

  std::filesystem::create_directory(dir.path() / "zelr1.dat");  // present but not a file
  // Record number 1 is in the valid range, so the problem must come from the folder in the file's
  // place and not from the number.
  const auto record = tavo::readModelRecord(dir.path(), 1);
  EXPECT_EQ(problemOf(record), tavo::DataFileProblem::unreadable);
  EXPECT_EQ(record.reason(), (dir.path() / "zelr1.dat").string() + " is a folder, not a file");

  // Nothing in this test creates zelr8.dat, so the lookup reports that file and not one of the two
  // present. The error holds the bare file name, while reason() gives the full path.
  const auto found = tavo::lookupCodeSet(dir.path(), 5);
  EXPECT_EQ(problemOf(found), tavo::DataFileProblem::missing);
  ASSERT_FALSE(found.ok());
  EXPECT_EQ(found.error().fileName, "zelr8.dat");
}

TEST(DataFiles, UpperCaseNamesFromWindowsMediaAreFound) {
  fixture::TempDir dir;
  fixture::writeFile(dir.path() / "ZELR3.DAT",
                     fixture::records(std::vector<fixture::Brand>{{"A", 7}}, fixture::brandRecord));
  const auto table = tavo::loadBrandTable(dir.path());
  ASSERT_TRUE(table.ok());
  EXPECT_EQ(table->brandNames.at(0), "A");
  // The link is handed back as stored: 7 is returned although the file has a single brand.
  const auto linked = tavo::readLinkedBrand(dir.path(), 1);
  ASSERT_TRUE(linked.ok());
  EXPECT_EQ(*linked, 7);
  EXPECT_EQ(problemOf(tavo::readLinkedBrand(dir.path(), 2)), tavo::DataFileProblem::noSuchRecord);
}

TEST(CategoryNames, LinesBecomeTheTableOf256) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> first;  // the leading names; the rest must be empty
  };
  const Case cases[] = {
      {"CR LF", "TV\r\nVCR\r\n", {"TV", "VCR"}},
      {"CR alone", "TV\rVCR\r", {"TV", "VCR"}},
      {"last line without an end", "TV\r\nVCR", {"TV", "VCR"}},
      {"8-bit bytes kept", "T\xC9L\xC9\r\n", {"T\xC9L\xC9"}},
  };
  for (const auto& c : cases) {
    // Building Bytes from the iterators keeps values above 127 as single bytes, which the 8-bit
    // case depends on.
    const auto names = tavo::parseCategoryNames(Bytes(c.text.begin(), c.text.end()));
    ASSERT_EQ(names.size(), 256u) << c.what;
    // Checking all 256 entries also catches a line end counted twice: if CR LF made two lines, VCR
    // would move from index 1 to 2.
    for (std::size_t i = 0; i < 256; ++i)
      EXPECT_EQ(names[i], i < c.first.size() ? c.first[i] : "") << c.what << " line " << i;
  }
}

TEST(CategoryNames, LinesPast256AreIgnored) {
  std::string text;
  // Line i is named C followed by i, so index 255 must hold C255 and the last 44 lines are
  // dropped.
  for (int i = 0; i < 300; ++i) text += "C" + std::to_string(i) + "\r\n";
  const auto names = tavo::parseCategoryNames(Bytes(text.begin(), text.end()));
  ASSERT_EQ(names.size(), 256u);
  EXPECT_EQ(names[255], "C255");
}

TEST(ModelRecords, FieldsComeFromTheirBytes) {
  // The last byte is 0x80 | 33 = 161. Its top bit selects label 11 instead of 10, and its low six
  // bits, 33, give the suffix letter a.
  const Bytes bytes = fixture::modelRecord({"KV-21 X", 0x0203, 7, 0x0A0B, 0x80 | 33});
  const tavo::ModelRecordView rec(bytes.data(), tavo::modelRecordLength);
  EXPECT_EQ(tavo::modelName(rec), "KV-21 X");
  EXPECT_EQ(tavo::modelBrandNumber(rec), 0x0203);
  EXPECT_EQ(tavo::modelCategory(rec), 7);
  EXPECT_EQ(tavo::modelKeyOf(rec), 0x0A0B);
  EXPECT_EQ(tavo::categoryLabelMessage(rec), 11);
  EXPECT_EQ(tavo::suffixLetter(rec), "a");
  EXPECT_FALSE(tavo::isEmptyModel(rec));
}

TEST(ModelRecords, SuffixLetterAndLabelFromByte35) {
  struct Case {
    std::uint8_t byte35;
    const char* suffix;
    std::int16_t label;
  };
  // The low six bits give a letter from 33 (a) to 58 (z), and other values give none. For 64 + 40
  // they are 40, and 40 - 33 = 7 steps past a is h. For 255 they are 63, so there is no letter,
  // but the top bit still selects label 11.
  const Case cases[] = {
      {33, "a", 10}, {58, "z", 10}, {32, "", 10},        {59, "", 10},
      {0, "", 10},   {128, "", 11}, {128 + 33, "a", 11}, {64 + 40, "h", 10},  // bit 6 is not read
      {255, "", 11},
  };
  for (const auto& c : cases) {
    const Bytes bytes = fixture::modelRecord({"M", 1, 0, 1, c.byte35});
    const tavo::ModelRecordView rec(bytes.data(), tavo::modelRecordLength);
    EXPECT_EQ(tavo::suffixLetter(rec), c.suffix) << int{c.byte35};
    EXPECT_EQ(tavo::categoryLabelMessage(rec), c.label) << int{c.byte35};
  }
}

TEST(ModelRecords, ReadOneByNumberAmongWholeRecords) {
  fixture::TempDir dir;
  Bytes file = fixture::records(std::vector<fixture::Model>{{"A"}, {"B"}}, fixture::modelRecord);
  file.resize(file.size() + 35);  // a partial third record
  fixture::writeFile(dir.path() / "zelr1.dat", file);
  const auto record = tavo::readModelRecord(dir.path(), 2);
  ASSERT_TRUE(record.ok());
  EXPECT_EQ(tavo::modelName(*record), "B");
  // Numbers run from 1 to 2 here. Number 3 would fall on the partial record, which must not be
  // readable.
  for (std::int32_t r : {0, 3, -1})
    EXPECT_EQ(problemOf(tavo::readModelRecord(dir.path(), r)), tavo::DataFileProblem::noSuchRecord) << r;
}

TEST(LookupCodeSet, LastQualifyingRecordWins) {
  struct Case {
    const char* what;
    std::vector<fixture::CodeSetRecord> records;
    std::int32_t key;
    std::int16_t codeNumber, category;  // 0, 0: none found
  };
  // A record qualifies when its key matches and is not 0, its selector is 0 or 1, and its code
  // number is in 1..4095. A later record that doesn't qualify leaves the earlier result in place.
  // Keys 44 and 556 share their low byte with 300 (0x2C), so comparing that byte alone would
  // wrongly match them.
  const Case cases[] = {
      {"the later of two qualifying records", {{300, 0, 1, 12}, {300, 1, 2, 34}}, 300, 34, 2},
      {"code number 0 passed over", {{300, 0, 1, 12}, {300, 0, 2, 0}}, 300, 12, 1},
      {"4096 and above passed over", {{300, 0, 1, 12}, {300, 0, 2, 4096}, {300, 0, 3, 65535}}, 300, 12, 1},
      {"4095 is valid", {{300, 0, 5, 4095}}, 300, 4095, 5},
      {"selector 2 and above does not take part",
       {{300, 0, 1, 12}, {300, 2, 2, 34}, {300, 255, 3, 56}},
       300,
       12,
       1},
      {"other keys ignored, high byte counts",
       {{300, 0, 1, 12}, {44, 0, 2, 34}, {300 + 256, 0, 3, 56}},
       300,
       12,
       1},
      {"key 0 finds nothing", {{0, 0, 1, 12}}, 0, 0, 0},
      {"no record", {}, 300, 0, 0},
  };
  for (const auto& c : cases) {
    const auto found = tavo::lookupCodeSet(fixture::records(c.records, fixture::codeSetRecord), c.key);
    // Zero can stand for no result because a record with code number 0 is passed over.
    EXPECT_EQ(found ? found->codeNumber.value() : 0, c.codeNumber) << c.what;
    EXPECT_EQ(found ? found->categoryIndex : 0, c.category) << c.what;
  }
}

TEST(LookupCodeSet, RecordsPastTheLimitAreIgnored) {
  fixture::TempDir dir;
  // Looks up key 9 through the file and in memory, expects the same answer from both, and returns
  // the in-memory one.
  auto lookUp = [&](const Bytes& file) {
    fixture::writeFile(dir.path() / "zelr8.dat", file);
    const auto read = tavo::lookupCodeSet(dir.path(), 9);
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a lambda returning a
    // number can't do. If the read failed, the -1 below makes the comparison fail too.
    EXPECT_TRUE(read.ok());
    const auto number = [](const std::optional<tavo::CodeSet>& set) {
      return set ? set->codeNumber.value() : std::int16_t{0};
    };
    const auto inMemory = tavo::lookupCodeSet(file, 9);
    EXPECT_EQ(read ? number(*read) : -1, number(inMemory));
    return number(inMemory);
  };
  const Bytes early = fixture::codeSetRecord({9, 0, 1, 55});
  Bytes file(early);
  // Fills the file up to exactly 32767 records, so the record appended next becomes number 32768.
  file.resize(32767 * tavo::codeSetRecordLength, 0);  // key 0: never qualifies
  const Bytes late = fixture::codeSetRecord({9, 0, 1, 77});
  file.insert(file.end(), late.begin(), late.end());
  EXPECT_EQ(lookUp(file), 55) << "record 32768 is past the limit";
  // Removing the second record, a zero filler, moves the late one from position 32768 to 32767. It
  // is then read, and as the last match it wins over the early one.
  file.erase(file.begin() + static_cast<std::ptrdiff_t>(tavo::codeSetRecordLength),
             file.begin() + static_cast<std::ptrdiff_t>(2 * tavo::codeSetRecordLength));
  EXPECT_EQ(lookUp(file), 77) << "record 32767 is read";
}

}  // namespace
