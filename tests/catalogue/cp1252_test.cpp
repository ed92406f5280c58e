// Windows-1252 to UTF-8 and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/cp1252.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// From 0xA0 up a byte equals its code point, while 0x80 to 0x9F need a table. Unassigned bytes
// such as 0x81 keep their own number instead of failing.
TEST(Cp1252, DecodesEachRangeOfTheCodePage) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x41, "A"},      {0x80, "\u20AC"},  // euro sign
      {0x85, "\u2026"}, {0x96, "\u2013"}, {0x9F, "\u0178"}, {0x81, "\u0081"},
      {0x9D, "\u009D"},  // unassigned: the C1 control
      {0xA0, "\u00A0"}, {0xB0, "\u00B0"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavo::decodeCp1252(Bytes{c.byte}), c.utf8) << int{c.byte};
  }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  Bytes all;
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  const auto back = tavo::encodeCp1252(tavo::decodeCp1252(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp1252, EncodesAccentedTexts) {
  // The 19 UTF-8 bytes become 13, one for each character.
  EXPECT_EQ(tavo::encodeCp1252("Español – Ü €"),
            (Bytes{'E', 's', 'p', 'a', 0xF1, 'o', 'l', ' ', 0x96, ' ', 0xDC, ' ', 0x80}));
  EXPECT_EQ(tavo::encodeCp1252(""), Bytes{});
}

// One bad character refuses the whole text: "ok" and a stray byte give no value, not "ok". No
// value also differs from the empty result of an empty text.
TEST(Cp1252, RefusesWhatTheCodePageCannotHold) {
  const char* const refused[] = {
      "\u2212",        // minus sign
      "\u2192",        // arrow
      "\U0001F600",    // outside the basic plane
      "\xC3",          // cut short
      "\xC0\xAF",      // overlong
      "\xED\xA0\x80",  // surrogate
      "\xFF",          // never a UTF-8 byte
      "ok\x80",        // stray continuation byte
  };
  for (const char* text : refused) {
    EXPECT_FALSE(tavo::encodeCp1252(text).has_value()) << text;
  }
}

}  // namespace
