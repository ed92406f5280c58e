/*
 * Converts between the packed bytes of records and the text and numbers made from them. Packing
 * and unpacking share one bit order, starting at bit 0 of the field's last byte, so a change to
 * either must be mirrored in the other. Unpacking reverses each byte through a table and cuts
 * whole groups by shifts; packing sets bits one at a time.
 */
#include "database/packed_text.h"

#include "database/format_limits.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavo {

std::int32_t bytesToNumber(ByteView bytes) {
  // Unsigned, so that bits shifted off the top are simply dropped: 1, 2 gives 258, and of five
  // bytes the first is lost.
  std::uint32_t value = 0;
  for (std::uint8_t b : bytes) value = (value << 8) | b;
  return static_cast<std::int32_t>(value);
}

std::int16_t findInList(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size() && i <= static_cast<std::size_t>(max16BitValue); ++i)
    if (list[i] == text) return static_cast<std::int16_t>(i);
  return -1;
}

std::int16_t findInList(const std::vector<Bytes>& list, ByteView bytes) {
  for (std::size_t i = 0; i < list.size() && i <= static_cast<std::size_t>(max16BitValue); ++i)
    if (std::ranges::equal(list[i], bytes)) return static_cast<std::int16_t>(i);
  return -1;
}

bool isSeparator(char c) { return c == '-' || c == '.' || c == ' ' || c == '/'; }

std::string stripSeparators(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!isSeparator(c)) out.push_back(c);
  return out;
}

namespace {
// Each byte with its bits in reverse order: the packed bits are taken from
// bit 0 up.
constexpr auto reversedBits = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v) {
    unsigned r = 0;
    for (unsigned bit = 0; bit < 8; ++bit) r |= ((v >> bit) & 1u) << (7 - bit);
    table[v] = static_cast<std::uint8_t>(r);
  }
  return table;
}();
}  // namespace

void unpackText6(ByteView field, std::string& out) {
  // Sized for the longest text first because the loops write through a raw pointer; each exit must
  // cut out back to the characters written. 30 bytes allow 40.
  out.resize(field.size() * 8 / 6);  // the most groups the field holds
  char* const first = out.data();
  char* next = first;
  // Three bytes hold four whole groups: the triples from the end first.
  std::size_t end = field.size();
  for (; end >= 3; end -= 3) {
    // The last byte goes on top, so its bit 0, reversed to bit 7, becomes bit 23 and leads the
    // first group.
    const unsigned triple = static_cast<unsigned>(reversedBits[field[end - 1]]) << 16 |
                            static_cast<unsigned>(reversedBits[field[end - 2]]) << 8 |
                            reversedBits[field[end - 3]];
    for (int shift = 18; shift >= 0; shift -= 6) {
      const unsigned group = (triple >> shift) & 63u;
      if (group == 63) {
        out.resize(static_cast<std::size_t>(next - first));
        return;
      }
      *next++ = static_cast<char>(group + 32);
    }
  }
  // The one or two bytes left, when the field is not made of triples.
  unsigned pending = 0;  // the newest bits at the bottom
  unsigned count = 0;    // how many of them are not yet grouped
  for (; end > 0; --end) {
    // Bits already grouped stay above count and are masked off by 63. A single leftover byte gives
    // one character and two unused bits.
    pending = (pending << 8) | reversedBits[field[end - 1]];
    count += 8;
    while (count >= 6) {
      count -= 6;
      const unsigned group = (pending >> count) & 63u;
      if (group == 63) {
        out.resize(static_cast<std::size_t>(next - first));
        return;
      }
      *next++ = static_cast<char>(group + 32);
    }
  }
  out.resize(static_cast<std::size_t>(next - first));
}

std::string unpackText6(ByteView field) {
  std::string out;
  unpackText6(field, out);
  return out;
}

Bytes packText6(std::string_view text, std::size_t fieldBytes) {
  const std::size_t groups = fieldBytes * 8 / 6;
  if (text.size() > groups) return {};
  std::vector<unsigned> values;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 94) return {};
    values.push_back(code - 32u);
  }
  // Fill the rest with 63: the first ends the text, the others are never read.
  while (values.size() < groups) values.push_back(63);
  // Bits beyond the last whole group stay 1. A text that fills every group has no 63 after it;
  // unpacking then stops at the end of the field.
  Bytes field(fieldBytes, 0xFF);
  std::size_t bitIndex = 0;  // position in the bit sequence
  for (unsigned v : values) {
    for (int k = 5; k >= 0; --k, ++bitIndex) {
      const std::size_t byteFromEnd = bitIndex / 8;
      const unsigned bitInByte = static_cast<unsigned>(bitIndex % 8);
      auto& b = field[fieldBytes - 1 - byteFromEnd];
      const auto mask = static_cast<std::uint8_t>(1u << bitInByte);
      // 'A' is 33, binary 100001: it sets bits 0 and 5 of the last byte, which the fill after it
      // completes to 0xE1.
      if ((v >> k) & 1u)
        b = static_cast<std::uint8_t>(b | mask);
      else
        b = static_cast<std::uint8_t>(b & ~mask);
    }
  }
  return field;
}

std::int16_t bitsToNumber(std::string_view bits) {
  std::uint16_t value = 0;
  std::uint16_t place = 1;
  // place becomes 0 after sixteen shifts, which ends the loop: characters further left are
  // ignored, and a '1' in the sixteenth place makes the result negative.
  for (auto it = bits.rbegin(); it != bits.rend() && place != 0; ++it) {
    if (*it == '1') value = static_cast<std::uint16_t>(value + place);
    place = static_cast<std::uint16_t>(place << 1);
  }
  return static_cast<std::int16_t>(value);
}

std::string byteToBits(std::int16_t value) {
  std::string out;
  int v = value;
  for (int n = 7; n >= 0; --n) {
    const int p = 1 << n;
    // A quotient above 1 still gives one '1': 300 / 128 is 2, and the remainder 44 completes
    // "10101100".
    out.push_back(v / p != 0 ? '1' : '0');
    v %= p;
  }
  return out;
}

std::string reverseText(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

}  // namespace tavo
