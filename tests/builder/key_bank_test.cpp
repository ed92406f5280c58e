// The key banks: slot order, key data, record selectors, key type patterns and
// the checksum.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "builder/image_format.h"
#include "builder/key_bank.h"
#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"

namespace tavo::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Offset of bank 1's key data, one byte for each of its 42 slots. Bank 2 has the same layout 64
// bytes further on.
constexpr std::size_t bank1 = 259;
constexpr std::size_t bank2 = 323;

// Six different records, as many as the code record table holds. keysUsing deals them out to the
// keys in turn, so key 7 starts again with the first.
const std::vector<CodeRecord> sixRecords = {{1, 1, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0},
                                            {2, 4, 0, 0, 0, 0}, {1, 5, 0, 0, 0, 0}, {2, 6, 0, 0, 0, 0}};

class KeyBank : public ::testing::Test {
 protected:
  TempDir dir;
  Database db = standardTables();

  Bytes build(std::int16_t code, const std::vector<Key>& keys) {
    db.addCodeSet(code, keys);
    db.write(dir.path());
    const auto result = buildImage(dir.path(), tavo::test::codeSetNumbered(code));
    EXPECT_EQ(result.image.size(), 448u) << describe(result.failure);
    return result.image;
  }
};

TEST_F(KeyBank, SlotOrderOfBothBanks) {
  const Bytes image = build(1, keysUsing({{1, 1, 0, 0, 0, 0}}));  // key k has data byte k
  ASSERT_EQ(image.size(), 448u);
  const struct {
    std::size_t slot;
    std::uint8_t key1;
  } cases[] = {{0, 10},  {1, 1},   {9, 9},   {10, 12}, {11, 17}, {14, 35}, {19, 13},
               {20, 14}, {29, 25}, {30, 41}, {31, 19}, {39, 34}, {40, 37}, {41, 42}};
  for (const auto& c : cases) {
    EXPECT_EQ(image[bank1 + c.slot], c.key1) << "slot " << c.slot;
    // Bank 2 uses the same slot order for keys 43 to 84, so each slot holds the key 42 above bank
    // 1's.
    EXPECT_EQ(image[bank2 + c.slot], c.key1 + 42) << "slot " << c.slot;
  }
  // Every key index sits in exactly one slot of its bank.
  for (const std::size_t bank : {bank1, bank2}) {
    // Sorting turns the check into one comparison with 1..42 or 43..84: a key placed twice would
    // push another one out and break the sequence.
    Bytes keys(image.begin() + static_cast<long>(bank), image.begin() + static_cast<long>(bank + 42));
    std::sort(keys.begin(), keys.end());
    Bytes expected(42);
    std::iota(expected.begin(), expected.end(), static_cast<std::uint8_t>(bank == bank1 ? 1 : 43));
    EXPECT_EQ(keys, expected);
  }
}

TEST_F(KeyBank, SelectorsAndKeyData) {
  auto keys = keysUsing(sixRecords);
  // The vector counts from 0, so index 6 is key 7. Its data byte would normally be 7; a code value
  // of 0 must make it 0 and give selector 7, whatever the record's other bytes say.
  keys[6].record = {1, 0, 9, 9, 9, 9};  // key 7: a code record with code value 0
  keys[7].record = {};                  // key 8: no code record at all
  keys[6].type = 107;
  const Bytes image = build(1, keys);
  ASSERT_EQ(image.size(), 448u);
  // Selectors skip 3: the six records get 0, 1, 2, 4, 5 and 6, and 7 means no code. Key 84 is the
  // 84th key, and 83 modulo 6 is 5, so it uses the sixth record and gets selector 6.
  const struct {
    int bank;
    int slot;
    int selector;
    std::uint8_t data;
  } cases[] = {
      {1, 1, 0, 1},  {1, 2, 1, 2},  {1, 3, 2, 3},  {1, 4, 4, 4},   {1, 5, 5, 5},
      {1, 6, 6, 6},  {1, 7, 7, 0},  {1, 8, 7, 0},  {1, 0, 4, 10},  // key 10 uses the fourth record
      {2, 1, 0, 43}, {2, 2, 1, 44}, {2, 4, 4, 46}, {2, 41, 6, 84},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selectorAt(image, c.bank, c.slot), c.selector) << "bank " << c.bank << " slot " << c.slot;
    EXPECT_EQ(image[(c.bank == 1 ? bank1 : bank2) + static_cast<std::size_t>(c.slot)], c.data)
        << "bank " << c.bank << " slot " << c.slot;
  }
  // These six slots exist only because a plane has 48 bits; no key sits in them, so they read as
  // having no code.
  for (int slot = 42; slot < 48; ++slot) EXPECT_EQ(selectorAt(image, 1, slot), 7) << slot;
  // A key without code still sets its key type pattern.
  EXPECT_EQ(keyTypeAt(image, 7), "0001");
  // Selector 4 is plane 0 "1", plane 1 "0", plane 2 "0" (slot 4 is bit 3 of byte 0).
  EXPECT_EQ((image[305] >> 3) & 1, 1);
  // The raw bits are read here without selectorAt, so that a mistake in that helper cannot hide
  // one in the image. Planes are 6 bytes apart.
  EXPECT_EQ((image[311] >> 3) & 1, 0);
  EXPECT_EQ((image[317] >> 3) & 1, 0);
}

TEST_F(KeyBank, KeyTypePatternsAcrossBanks) {
  // Both banks share one pattern per slot. Types 107 and 127 give the same pattern from either
  // bank, but 121 gives 0110 from bank 1 and 0101 from bank 2. If both keys have a pattern, bank
  // 2's wins: 121/107 gives 0001. A bank 2 type without one, such as 5, leaves bank 1's in place.
  // Neighbouring types like 106 and 122 give none.
  const struct {
    std::uint8_t bank1Type;
    std::uint8_t bank2Type;
    const char* pattern;
  } cases[] = {
      {0, 0, "0000"},     {107, 0, "0001"},   {127, 0, "0010"},   {121, 0, "0110"},   {0, 107, "0001"},
      {0, 127, "0010"},   {0, 121, "0101"},   {121, 107, "0001"}, {121, 121, "0101"}, {121, 5, "0110"},
      {107, 127, "0010"}, {106, 108, "0000"}, {122, 120, "0000"},
  };
  std::int16_t code = 1;
  for (const auto& c : cases) {
    auto keys = keysUsing({{1, 1, 0, 0, 0, 0}});
    // Slots 0, 1 and 41 carry keys 10/52, 1/43 and 42/84.
    for (const int key : {10, 1, 42}) {
      keys[static_cast<std::size_t>(key - 1)].type = c.bank1Type;
      // Index key + 41 is the key numbered 42 higher, which shares the slot in bank 2.
      keys[static_cast<std::size_t>(key + 41)].type = c.bank2Type;
    }
    const Bytes image = build(code++, keys);
    ASSERT_EQ(image.size(), 448u);
    for (const int slot : {0, 1, 41})
      EXPECT_EQ(keyTypeAt(image, slot), c.pattern)
          << "types " << int{c.bank1Type} << "/" << int{c.bank2Type} << " slot " << slot;
    // The keys of slot 2 were left as they were, so a pattern here would have leaked from another
    // slot.
    EXPECT_EQ(keyTypeAt(image, 2), "0000");
  }
}

TEST(Checksum, SixteenBitSumHighByteFirst) {
  // 274 bytes 0xFF and one byte 0x82 make 70000.
  Bytes bytes(446, 0x00);
  // 274 x 255 + 130 = 70000, which does not fit in 16 bits. Less 65536 it leaves 4464 = 0x1170, so
  // the test shows that the sum wraps and does not stop at the maximum.
  std::fill(bytes.begin(), bytes.begin() + 274, 0xFF);
  bytes[274] = 0x82;
  ASSERT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0u), 70000u);
  EXPECT_EQ(imageChecksum(bytes), 0x1170);
  EXPECT_EQ(imageChecksum(Bytes(446, 0x00)), 0);
}

}  // namespace
}  // namespace tavo::fixture
