// The layout of whole images: fixed bytes, code number, library slots and the
// code record table.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"

namespace tavo::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Three records with different libraries, code values and data bytes, so that a mix-up between
// them shows in the image.
const CodeRecord lib1 = {1, 5, 0x11, 0x22, 0, 0};
const CodeRecord lib2 = {2, 6, 0x33, 0x44, 0, 0};
const CodeRecord lib3 = {3, 7, 0x55, 0x66, 0, 0};

// Does no bounds check; callers assert the 448-byte size first.
Bytes slice(const Bytes& image, std::size_t offset, std::size_t length) {
  return Bytes(image.begin() + static_cast<long>(offset), image.begin() + static_cast<long>(offset + length));
}

class ImageLayout : public ::testing::Test {
 protected:
  TempDir dir;
  Database db = standardTables();

  Bytes build(std::int16_t code, const std::vector<CodeRecord>& records) {
    db.addCodeSet(code, keysUsing(records));
    db.write(dir.path());
    const auto result = buildImage(dir.path(), tavo::test::codeSetNumbered(code));
    EXPECT_EQ(result.failure, BuildFailure::none) << describe(result.failure);
    return result.image;
  }
};

TEST_F(ImageLayout, FixedBytesAndInvariantsOfEverySuccessfulImage) {
  const std::vector<std::vector<CodeRecord>> codeSets = {
      {lib1},
      {lib1, lib2},
      {lib3, lib2, lib1},
      {{114, 1, 0, 0, 0, 0},
       {114, 2, 0, 0, 0, 0},
       {1, 1, 0xFF, 0xFF, 0xFF, 0xFF},
       lib1,
       lib2,
       {2, 255, 1, 2, 3, 4}},
  };
  std::int16_t code = 1;
  for (const auto& records : codeSets) {
    const Bytes image = build(code, records);
    ASSERT_EQ(image.size(), 448u) << "code set " << code;
    EXPECT_EQ(slice(image, 0, 4), Bytes({0x0F, 0x04, 0x01, 0x50}));
    EXPECT_EQ(slice(image, 4, 12), defaultFeatureBlock());
    EXPECT_EQ(slice(image, 301, 4), Bytes(4, 0x00));  // after bank 1's key data
    EXPECT_EQ(slice(image, 365, 4), Bytes(4, 0x00));  // after bank 2's key data
    EXPECT_EQ(slice(image, 408, 2), Bytes(2, 0x00));  // unused key type characters
    EXPECT_EQ(slice(image, 434, 4), Bytes(4, 0x00));
    EXPECT_EQ(slice(image, 438, 8), Bytes(8, 0xFF));
    for (const std::size_t planeEnd : {310u, 316u, 322u, 374u, 380u, 386u})
      EXPECT_EQ(image[planeEnd] & 0x3F, 0x3F) << "plane byte " << planeEnd;  // slots 42..47
    EXPECT_TRUE(checksumHolds(image));

    // A second build gives the same image.
    Bytes feature = defaultFeatureBlock();
    EXPECT_EQ(imageOf(ImageBuilder(dir.path()).build(tavo::test::codeSetNumbered(code), feature)), image);
    ++code;
  }
}

// 4000 is never a database code set: its bytes are those a code file's image
// carries (CodeFileTest).
TEST_F(ImageLayout, CodeNumberBytes) {
  const struct {
    std::int16_t code;
    Bytes bytes;
  } cases[] = {
      {1234, {0xEA, 0x00, 0x01}}, {999, {0xE7, 0x03, 0x00}},   {3999, {0xE7, 0x03, 0x03}},
      {1, {0x01, 0x00, 0x00}},    {1000, {0x00, 0x00, 0x01}},  {4095, {0x5F, 0x00, 0x04}},
      {5000, {0x00, 0x00, 0x05}}, {32767, {0xFF, 0x02, 0x20}}, {4001, {0x01, 0x00, 0x04}},
  };
  for (const auto& c : cases) {
    const Bytes image = build(c.code, {lib1});
    ASSERT_EQ(image.size(), 448u) << c.code;
    EXPECT_EQ(slice(image, 256, 3), c.bytes) << c.code;
  }
}

// An image has three library slots of 80 bytes, at 16, 96 and 176. With fewer than three libraries
// the last one used fills the slots left over.
TEST_F(ImageLayout, LibrarySlotsRepeatTheLastRecord) {
  const Bytes one = build(1, {lib1});
  const Bytes two = build(2, {lib1, lib2});
  const Bytes three = build(3, {lib1, lib2, lib3});
  const Bytes firstUse = build(4, {lib2, lib1});
  ASSERT_EQ(one.size(), 448u);
  ASSERT_EQ(two.size(), 448u);
  ASSERT_EQ(three.size(), 448u);
  ASSERT_EQ(firstUse.size(), 448u);

  // Each library's record is taken from the slot where it first appears, then serves as the
  // expected value for the other slots and images.
  const Bytes rec1 = slice(one, 16, 80);
  const Bytes rec2 = slice(two, 96, 80);
  const Bytes rec3 = slice(three, 176, 80);
  // The first byte is 15 plus the number of characters in the data field: 15 + 0, 15 + 4 and 15 +
  // 3.
  EXPECT_EQ(rec1[0], 15);  // library 1: empty data field
  EXPECT_EQ(rec2[0], 19);  // library 2: four data digits
  EXPECT_EQ(rec3[0], 18);  // library 3: D41

  EXPECT_EQ(slice(one, 96, 80), rec1);
  EXPECT_EQ(slice(one, 176, 80), rec1);
  EXPECT_EQ(slice(two, 16, 80), rec1);
  EXPECT_EQ(slice(two, 176, 80), rec2);
  EXPECT_EQ(slice(three, 16, 80), rec1);
  EXPECT_EQ(slice(three, 96, 80), rec2);
  // Slots follow the order in which the keys first use a library.
  EXPECT_EQ(slice(firstUse, 16, 80), rec2);
  // Library 1 is now the last one used, so it fills the third slot as well.
  EXPECT_EQ(slice(firstUse, 96, 80), rec1);
  EXPECT_EQ(slice(firstUse, 176, 80), rec1);
}

struct TableCase {
  const char* name;
  std::vector<CodeRecord> records;
  Bytes table;  // offsets 410..433
};

// A table entry is the record's fourth byte, its third byte, the slot index of its library and its
// code value. In the six-record case library 114 is the third library used, so its index is 2, and
// its code value 5 is stored as 4. Six entries of 4 bytes fill the 24-byte table.
TEST_F(ImageLayout, CodeRecordTable) {
  const CodeRecord r0 = {1, 1, 0x10, 0x20, 0, 0};
  const CodeRecord r1 = {2, 2, 0x11, 0x21, 0, 0};
  const Bytes e0 = {0x20, 0x10, 0, 1};
  const Bytes e1 = {0x21, 0x11, 1, 2};
  // Joins the entries into one run of bytes, to compare the table in a single step.
  const auto entries = [](std::initializer_list<Bytes> list) {
    Bytes out;
    for (const auto& e : list) out.insert(out.end(), e.begin(), e.end());
    return out;
  };
  const TableCase cases[] = {
      {"six records",
       {r0,
        r1,
        {1, 3, 0x12, 0x22, 0, 0},
        {114, 5, 0x13, 0x23, 0, 0},
        {2, 200, 0x14, 0x24, 0, 0},
        {1, 255, 0x15, 0x25, 9, 9}},
       entries({e0, e1, {0x22, 0x12, 0, 3}, {0x23, 0x13, 2, 4}, {0x24, 0x14, 1, 200}, {0x25, 0x15, 0, 255}})},
      {"one record repeats", {r0}, entries({e0, e0, e0, e0, e0, e0})},
      {"two records, the last repeats", {r0, r1}, entries({e0, e1, e1, e1, e1, e1})},
      {"equal records give one entry", {r0, r0, r1}, entries({e0, e1, e1, e1, e1, e1})},
      {"records differing only in bytes 5 and 6",
       {r0, {1, 1, 0x10, 0x20, 1, 0}, {1, 1, 0x10, 0x20, 0, 1}, r1},
       entries({e0, e0, e0, e1, e1, e1})},
      {"library 114 code value less 1",
       {{114, 1, 0xAB, 0xCD, 0, 0}},
       entries({{0xCD, 0xAB, 0, 0},
                {0xCD, 0xAB, 0, 0},
                {0xCD, 0xAB, 0, 0},
                {0xCD, 0xAB, 0, 0},
                {0xCD, 0xAB, 0, 0},
                {0xCD, 0xAB, 0, 0}})},
  };
  std::int16_t code = 1;
  for (const auto& c : cases) {
    // The number goes up with each case, so no case adds a code set under a number already in the
    // database.
    const Bytes image = build(code++, c.records);
    ASSERT_EQ(image.size(), 448u) << c.name;
    EXPECT_EQ(slice(image, 410, 24), c.table) << c.name;
  }
}

// The table has no room for bytes 5 and 6, so these three records give equal entries there. They
// still count as different records, and each keeps its own selector.
TEST_F(ImageLayout, RecordsDifferingOnlyInBytes5And6GetTheirOwnSelectors) {
  const Bytes image =
      build(1, {{1, 1, 0x10, 0x20, 0, 0}, {1, 1, 0x10, 0x20, 7, 0}, {1, 1, 0x10, 0x20, 0, 7}});
  ASSERT_EQ(image.size(), 448u);
  // Keys 1, 2, 3 sit in bank 1 slots 1, 2, 3.
  EXPECT_EQ(selectorAt(image, 1, 1), 0);
  EXPECT_EQ(selectorAt(image, 1, 2), 1);
  EXPECT_EQ(selectorAt(image, 1, 3), 2);
}

TEST_F(ImageLayout, DataFilesAreFoundWhateverTheCaseOfTheirNames) {
  const Bytes expected = build(1, {lib1, lib2});
  ASSERT_EQ(expected.size(), 448u);
  for (const char* name :
       {"zelr22.dat", "zelr4.dat", "newlib.dat", "newzel.lib", "newzel.tim", "newzel.bit"}) {
    std::string upper = name;
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::filesystem::rename(dir.path() / name, dir.path() / upper);
  }
  EXPECT_EQ(buildImage(dir.path(), tavo::test::codeSetNumbered(1)).image, expected);
}

}  // namespace
}  // namespace tavo::fixture
