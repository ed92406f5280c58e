// packText6 against unpackText6: what the generator writes must read back.
#include "database/packed_text.h"
#include "tools/makedb/brands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Space to '^' is 63 characters, with codes 0 to 62. That leaves the six-bit value 63 free as the
// end mark.
std::string alphabet() {
  std::string all;
  for (char c = ' '; c <= '^'; ++c) all += c;
  return all;
}

// Four characters take three bytes, so 18 bytes hold 24 characters and 30 bytes hold 40.
struct RoundTrip {
  std::string text;
  std::size_t fieldBytes;
};

class PackedTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PackedTextRoundTrip, UnpacksToTheSameText) {
  const auto& [text, fieldBytes] = GetParam();
  const auto packed = tavo::packText6(text, fieldBytes);
  // Refused text comes back as an empty vector, so the size is settled before anything is
  // unpacked.
  ASSERT_EQ(packed.size(), fieldBytes);
  EXPECT_EQ(tavo::unpackText6(packed), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, PackedTextRoundTrip,
                         ::testing::Values(RoundTrip{"", 18}, RoundTrip{"", 30}, RoundTrip{"TV", 3},
                                           RoundTrip{"A", 18}, RoundTrip{"KELSTRON", 18},
                                           RoundTrip{std::string(23, 'Z'), 18},  // one short: ended by 63
                                           RoundTrip{std::string(24, 'Z'), 18},  // full field, no end mark
                                           RoundTrip{"KL-28A150 / KL-28A155.2 /X", 30},
                                           RoundTrip{std::string(39, '^'), 30},
                                           RoundTrip{std::string(40, ' '), 30},
                                           RoundTrip{alphabet().substr(0, 40), 30},
                                           RoundTrip{alphabet().substr(40), 30}));

TEST(PackedText, WorkedExampleBytes) {
  const auto packed = tavo::packText6("TV", 3);
  // Codes are ASCII less 32: T is 52, V is 54. Reading from the last byte, lowest bit first, 0xCB
  // and 0xF6 give 11010011 01101111, which splits into 110100 (52), 110110 (54) and then only
  // ones, the end mark.
  EXPECT_EQ(packed, (tavo::Bytes{0xFF, 0xF6, 0xCB}));
}

TEST(PackedText, EmptyTextMarksAnEmptyModelRecord) {
  // Byte 30 of a model record is the first one decoded: 255 there means "empty".
  EXPECT_EQ(tavo::packText6("", 30).back(), 0xFF);
  EXPECT_NE(tavo::packText6("A", 30).back(), 0xFF);
}

TEST(PackedText, RefusesWhatTheFieldCannotHold) {
  // One character more than the 24 that fit is refused, not cut.
  EXPECT_TRUE(tavo::packText6(std::string(25, 'A'), 18).empty());
  EXPECT_TRUE(tavo::packText6("lower", 18).empty());
  EXPECT_TRUE(tavo::packText6("TAB\t", 18).empty());
  EXPECT_TRUE(tavo::packText6("_", 18).empty());  // code 95, past the alphabet
}

// packName accepts any text: it keeps the first 24 characters for 18 bytes and turns those outside
// the alphabet into spaces, so "Ab_c" reads back as A and three spaces.
TEST(PackedText, PackNameCutsAndReplacesInsteadOfFailing) {
  const auto packed = tavo::gen::packName("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 18);
  ASSERT_EQ(packed.size(), 18u);
  EXPECT_EQ(tavo::unpackText6(packed), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(tavo::unpackText6(tavo::gen::packName("Ab_c", 18)), "A   ");
}

}  // namespace
