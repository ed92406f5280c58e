// Packed text, numbers, bits, lines and the edit distance.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/edit_distance.h"
#include "database/packed_text.h"
#include "database/text_lines.h"

namespace {

using tavo::Bytes;

// CB read from bit 0 gives 110100, the first bit being the highest: 52, plus 32 is 84, T. Its last
// two bits and the first four of F6 give 110110: 54, so V. The next six bits are all ones, which
// ends the text.
TEST(PackedText, DecodesTheWorkedExample) {
  // FF F6 CB: byte 3 first, bits from bit 0 up, six bits a character.
  EXPECT_EQ(tavo::unpackText6(Bytes{0xFF, 0xF6, 0xCB}), "TV");
}

TEST(PackedText, EdgeCases) {
  struct Case {
    const char* what;
    Bytes field;
    std::string text;
  };
  // Without an end group the text runs to the end of the field: 18 bytes are 144 bits, or 24
  // characters. Two bytes hold two groups and four spare bits.
  const Case cases[] = {
      {"empty field", {}, ""},
      {"last byte FF ends at once", {0x12, 0x34, 0xFF}, ""},
      {"18 zero bytes run to 24 spaces", Bytes(18, 0), std::string(24, ' ')},
      {"30 zero bytes run to 40 spaces", Bytes(30, 0), std::string(40, ' ')},
      {"bits that fill no group are dropped", {0x00, 0x00}, "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(tavo::unpackText6(c.field), c.text) << c.what;
}

// The overload with a buffer replaces the old contents instead of adding to them.
TEST(PackedText, ReusedBufferGivesTheSameText) {
  std::string buffer = "left over from before";
  tavo::unpackText6(Bytes{0xFF, 0xF6, 0xCB}, buffer);
  EXPECT_EQ(buffer, "TV");
}

TEST(PackedText, PackRoundTripsEveryCharacterAndLength) {
  std::string alphabet;
  // These 63 characters use the groups 0 to 62; 63 is left as the end mark.
  for (char c = ' '; c <= '^'; ++c) alphabet.push_back(c);  // codes 32..94
  std::mt19937 random(7);
  // 4 and 5 bytes: whole triples, then bytes that do not make one.
  for (std::size_t fieldBytes :
       {std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{18}, std::size_t{30}}) {
    // Rounded down: 4 bytes hold 5 characters, 5 bytes hold 6. At full capacity in 3, 18 or 30
    // bytes no bit is left for an end mark, and the text must still come back whole.
    const std::size_t capacity = fieldBytes * 8 / 6;
    for (std::size_t length = 0; length <= capacity; ++length) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
      const Bytes field = tavo::packText6(text, fieldBytes);
      ASSERT_EQ(field.size(), fieldBytes) << text;
      EXPECT_EQ(tavo::unpackText6(field), text) << "field of " << fieldBytes;
    }
  }
}

// A refusal shows as an empty result. Code 95 would become group 63, the end mark, and 18 bytes
// have room for 24 characters, not 25.
TEST(PackedText, PackRefusesWhatCannotBeStored) {
  EXPECT_TRUE(tavo::packText6("abc", 18).empty()) << "lower case is outside the alphabet";
  EXPECT_TRUE(tavo::packText6("_", 18).empty()) << "code 95 is outside the alphabet";
  EXPECT_TRUE(tavo::packText6(std::string(25, 'A'), 18).empty()) << "25 characters in 18 bytes";
  EXPECT_EQ(tavo::packText6("TV", 3), (Bytes{0xFF, 0xF6, 0xCB}));
}

TEST(Numbers, BytesToNumber) {
  // The high byte comes first: 1 * 256 + 44 = 300.
  EXPECT_EQ(tavo::bytesToNumber(Bytes{0x01, 0x2C}), 300);
  EXPECT_EQ(tavo::bytesToNumber(Bytes{}), 0);
  EXPECT_EQ(tavo::bytesToNumber(Bytes{0xFF, 0xFF}), 65535);
  EXPECT_EQ(tavo::bytesToNumber(Bytes{0x7F, 0xFF, 0xFF, 0xFF}), 2147483647);
}

TEST(Numbers, BitsToNumber) {
  struct Case {
    const char* bits;
    std::int16_t value;
  };
  // A character other than 1 counts as a zero bit but still takes a place, so 1x and 12 both read
  // as binary 10. The result is a signed 16-bit number: bit 15 makes it negative, and of 17 digits
  // the first drops out.
  const Case cases[] = {
      {"101", 5},
      {"1x", 2},
      {"12", 2},
      {"", 0},
      {"00000101", 5},
      {"11111111", 255},
      {"0111111111111111", 32767},
      {"1000000000000000", -32768},
      {"11000000000000000", -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(tavo::bitsToNumber(c.bits), c.value) << c.bits;
}

TEST(Numbers, ByteToBits) {
  struct Case {
    std::int16_t value;
    const char* bits;
  };
  // 300 does not fit a byte. Its low seven bits, 0101100, are kept, but the first digit is 1
  // although bit 7 of 300 is 0, so this is not a plain cut to eight bits.
  const Case cases[] = {{0, "00000000"}, {255, "11111111"}, {5, "00000101"}, {300, "10101100"}};
  for (const auto& c : cases) EXPECT_EQ(tavo::byteToBits(c.value), c.bits) << c.value;
  for (std::int16_t v = 0; v < 256; ++v) EXPECT_EQ(tavo::bitsToNumber(tavo::byteToBits(v)), v);
}

// Positions count from 0, a text that is not found gives -1, and case matters.
TEST(Texts, FindInListGivesTheFirstEqualElement) {
  const std::vector<std::string> list = {"A", "SONY", "B", "SONY"};
  EXPECT_EQ(tavo::findInList(list, "SONY"), 1);
  EXPECT_EQ(tavo::findInList(list, "sony"), -1);
  EXPECT_EQ(tavo::findInList(list, "C"), -1);
}

TEST(Texts, StripSeparatorsAndReverse) {
  EXPECT_EQ(tavo::stripSeparators("-. /-. /"), "");
  EXPECT_EQ(tavo::stripSeparators("KV-21 C.5/X"), "KV21C5X");
  EXPECT_EQ(tavo::reverseText("ABC"), "CBA");
  EXPECT_EQ(tavo::reverseText(""), "");
}

TEST(Texts, SplitLinesEndsAndLastLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // A line end at the end of the text does not start another, empty line. None of these texts has
  // an LF without a CR before it, so both functions must agree on them.
  const Case cases[] = {
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"CR alone", "A\rB\r", {"A", "B"}},
      {"last line without end", "A\r\nB", {"A", "B"}},
      {"empty lines kept", "A\r\n\r\nB", {"A", "", "B"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavo::splitLines(c.text), c.lines) << c.what;
    EXPECT_EQ(tavo::splitCrLines(c.text), c.lines) << c.what;
  }
  // A lone LF ends a line of the library tables only; in zelr2.dat it is text.
  EXPECT_EQ(tavo::splitLines("TV\nVCR\r\nSAT"), (std::vector<std::string>{"TV", "VCR", "SAT"}));
  EXPECT_EQ(tavo::splitCrLines("TV\nVCR\r\nSAT"), (std::vector<std::string>{"TV\nVCR", "SAT"}));
}

TEST(Texts, MinOfThree) {
  EXPECT_EQ(tavo::minOfThree(3, 1, 2), 1);
  EXPECT_EQ(tavo::minOfThree(-1, 0, -1), -1);
}

}  // namespace
