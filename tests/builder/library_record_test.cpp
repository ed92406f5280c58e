// The 80-byte library records at offsets 16, 96 and 176, built from the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"

namespace tavo::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

class LibraryRecord : public ::testing::Test {
 protected:
  TempDir dir;
  Database db = standardTables();

  // Builds code set 1, every key using library 'library', and returns its first
  // library record (empty when the build fails).
  Bytes recordOf(std::uint8_t library) {
    db.addCodeSet(1, keysUsing({{library, 5, 0x11, 0x22, 0, 0}}));
    db.write(dir.path());
    last = buildImage(dir.path(), tavo::test::codeSetNumbered(1));
    if (last.image.size() != 448) return {};
    return Bytes(last.image.begin() + 16, last.image.begin() + 96);
  }

  BuildResult last;
};

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes block(std::uint8_t k) {
  const auto b = patternBlock(k);
  return Bytes(b.begin(), b.end());
}

Bytes repeat(std::size_t n, std::uint8_t v) { return Bytes(n, v); }

TEST_F(LibraryRecord, EmptyDataFieldGivesPaddingAndTheBasePatternFourTimes) {
  // Library 1: F2 2, F3 3, F4 100, F5 0, timing set 1, bit pattern 1, F8 empty.
  const Bytes expected = concat({{15, 0x23, 0xC8, 0x40, 0x00, 0x00, 1, 1},
                                 repeat(32, 0xFF),
                                 {1, 2, 3, 4, 5, 6, 7, 8},
                                 block(1),
                                 block(1),
                                 block(1),
                                 block(1)});
  EXPECT_EQ(recordOf(1), expected);
}

TEST_F(LibraryRecord, DataDigitsTimingHalvesAndSecondTimingSet) {
  // Library 2: F2 1, F3 0, F4 50.25 (100.5 rounds to 100), F5 10, set 2, pattern 2, F8 0A0B.
  const Bytes expected = concat({{19, 0x10, 0x64, 0x40, 0x14, 0x40, 2, 2, 0x0A, 0x0B},
                                 repeat(30, 0xFF),
                                 {10, 20, 30, 40, 50, 60, 70, 80},
                                 block(2),
                                 block(2),
                                 block(2),
                                 block(2)});
  EXPECT_EQ(recordOf(2), expected);
}

TEST_F(LibraryRecord, DirectiveD41FillsSlot1FromKey1) {
  const Bytes r = recordOf(3);
  ASSERT_EQ(r.size(), 80u);
  EXPECT_EQ(r[0], 18);
  EXPECT_EQ(Bytes(r.begin() + 8, r.begin() + 40), concat({{0xD4, 0x1F}, repeat(30, 0xFF)}));
  EXPECT_EQ(Bytes(r.begin() + 48, r.end()), concat({block(3), block(1), block(3), block(3)}));
}

TEST_F(LibraryRecord, DirectivesD05D8AFillSlots0And2) {
  const Bytes r = recordOf(4);
  ASSERT_EQ(r.size(), 80u);
  EXPECT_EQ(r[0], 15 + 8);
  EXPECT_EQ(Bytes(r.begin() + 8, r.begin() + 12), Bytes({0xD0, 0x5D, 0x8A, 0x12}));
  EXPECT_EQ(Bytes(r.begin() + 48, r.end()), concat({block(5), block(4), block(10), block(4)}));
}

struct DirectiveCase {
  const char* f8;
  std::vector<std::uint8_t> slotKeys;  // bit pattern key in slots 0..3 (base pattern 3)
};

TEST_F(LibraryRecord, PatternDirectiveScan) {
  const DirectiveCase cases[] = {
      {"d41", {3, 3, 3, 3}},              // lower-case d is no directive
      {"D41d05D02", {3, 1, 3, 3}},        // the scan stops at the lower-case d
      {"D01D41D81DC1", {1, 1, 1, 1}},     // four directives, one per slot
      {"D01D41D81DC1D02", {1, 1, 1, 1}},  // a fifth group is only data
      {"D01D02", {2, 3, 3, 3}},           // a later directive for a slot replaces
      {"X01D02", {3, 3, 3, 3}},           // only groups from the start count
      {"D7E", {3, 62, 3, 3}},             // 0x7E: key 62, slot 1
      {"DFE", {3, 3, 3, 62}},             // 0xFE: key 62, slot 3
  };
  for (const auto& c : cases) {
    db = standardTables();
    db.addLibrary(20, "1", std::string("T,0,0,0,0,1,3,") + c.f8);
    const Bytes r = recordOf(20);
    ASSERT_EQ(r.size(), 80u) << c.f8;
    Bytes expected;
    for (const auto k : c.slotKeys) expected = concat({expected, block(k)});
    EXPECT_EQ(Bytes(r.begin() + 48, r.end()), expected) << c.f8;
  }
}

TEST_F(LibraryRecord, FieldValuesFromTextFields) {
  const struct {
    const char* fields;  // newzel.lib fields 1..8
    std::size_t offset;
    Bytes bytes;
  } cases[] = {
      {"Q,\"1\",\"2\",0,0,1,1,", 1, {0x12}},                  // quotes around numbers are dropped
      {"Q,15,15,0,0,1,1,", 1, {0xFF}},                        // 15 x 16 + 15 fits
      {"Q,x,y,0,0,1,1,", 1, {0x00}},                          // no number reads as 0
      {"Q,0,0,0.75,1.25,1,1,", 2, {0x02, 0x40, 0x02, 0x40}},  // 1.5 and 2.5 go to 2
      {"Q,0,0,8191.5,0,1,1,", 2, {0xFF, 0x7F, 0x00, 0x00}},
      {"Q,0,0,0,0,1.5,2.5,", 6, {2, 2}},                      // keys as integers, halves to even
      {"Q,0,0,0,0,1,1,0a0bGG", 8, {0x0A, 0x0B, 0x00, 0xFF}},  // hex pairs, either case
  };
  for (const auto& c : cases) {
    db = standardTables();
    db.addLibrary(20, "1", c.fields);
    const Bytes r = recordOf(20);
    ASSERT_EQ(r.size(), 80u) << c.fields << ": " << describe(last.failure);
    EXPECT_EQ(Bytes(r.begin() + static_cast<long>(c.offset),
                    r.begin() + static_cast<long>(c.offset + c.bytes.size())),
              c.bytes)
        << c.fields;
  }
}

TEST_F(LibraryRecord, EnableFlagIsANumericValue) {
  const struct {
    const char* flag;
    bool builds;
  } cases[] = {{"1", true},    {"0", false},  {"", false}, {"no", false},
               {"0.0", false}, {"0.5", true}, {"-1", true}};
  for (const auto& c : cases) {
    db = standardTables();
    db.addLibrary(20, c.flag, "Q,0,0,0,0,1,1,");
    EXPECT_EQ(recordOf(20).size() == 80, c.builds) << '"' << c.flag << '"';
    if (!c.builds) {
      EXPECT_EQ(last.failure, BuildFailure::libraryNotEnabled) << c.flag;
    }
  }
}

TEST_F(LibraryRecord, LibraryZeroFollowsTheKeyZeroRule) {
  // Library 0 is found only on the first data line of each table it is looked up in.
  db = standardTables();
  db.newlib = "LIB,ENABLED,NAME,NOTE\r\n0,1,x,y\r\n";
  db.newzelLib = "HEADER\r\n0,Z,0,0,0,0,1,1,\r\n";
  EXPECT_EQ(recordOf(0).size(), 80u);

  db = standardTables();
  db.addLibrary(0, "1", "Z,0,0,0,0,1,1,");  // after other lines: never found
  EXPECT_TRUE(recordOf(0).empty());
  EXPECT_EQ(last.failure, BuildFailure::libraryMissing);
}

}  // namespace
}  // namespace tavo::fixture
