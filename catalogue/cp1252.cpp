/*
 * Converts between Windows-1252 and UTF-8 one code point at a time. Decoding maps each byte to a
 * code point and appends its UTF-8 form, which works for every byte value. Encoding reads a code
 * point with nextCodePoint and finds its byte with toByte; encodeCp1252 gives up at the first
 * failure, while toCp1252 writes '?' and goes on.
 */
#include "catalogue/cp1252.h"

#include <array>

namespace tavo {

namespace {

// Code points of the bytes 0x80 to 0x9F; the unassigned ones keep their own value.
constexpr std::array<char32_t, 32> high = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(std::uint8_t b) {
  return (b >= 0x80 && b <= 0x9F) ? high[static_cast<std::size_t>(b - 0x80)] : char32_t{b};
}

// Outside 0x80 to 0x9F a byte equals its code point; the others are searched by value. U+20AC
// stands at index 0 and gives 0x80, while U+0080 is not in the table and gives nothing.
std::optional<std::uint8_t> toByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<std::uint8_t>(cp);
  for (std::size_t i = 0; i < high.size(); ++i) {
    if (high[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
  auto put = [&out](std::uint32_t v) { out.push_back(static_cast<char>(static_cast<std::uint8_t>(v))); };
  const auto v = static_cast<std::uint32_t>(cp);
  if (v < 0x80) {
    put(v);
  } else if (v < 0x800) {
    put(0xC0 | (v >> 6));
    put(0x80 | (v & 0x3F));
  } else {
    // Three bytes are enough here, since the highest code point toCodePoint gives is 0x2122.
    // 0x20AC becomes E2 82 AC.
    put(0xE0 | (v >> 12));
    put(0x80 | ((v >> 6) & 0x3F));
    put(0x80 | (v & 0x3F));
  }
}

// The next code point of s at i (advanced past it); nothing on malformed UTF-8.
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& i) {
  const auto byteAt = [&s](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t lead = byteAt(i);
  std::size_t extra = 0;
  std::uint32_t cp = 0;
  // The smallest code point that needs a sequence of this length. It rules out overlong forms: C0
  // 80 would decode to 0, below the 0x80 a two-byte sequence starts at.
  std::uint32_t least = 0;
  if (lead < 0x80) {
    ++i;
    return char32_t{lead};
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07u, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is malformed. Like the other failures, this leaves i
  // where it was, and toCp1252 relies on that to notice it must step on by itself.
  if (i + extra >= s.size()) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const std::uint8_t b = byteAt(i + k);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 x 64 + 0x29, or
    // 0xE9.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return static_cast<char32_t>(cp);
}

}  // namespace

std::string decodeCp1252(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const std::uint8_t b : bytes) appendUtf8(out, toCodePoint(b));
  return out;
}

std::optional<std::vector<std::uint8_t>> encodeCp1252(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  // Enough without growing, as each code point takes at least one byte of UTF-8 and gives one byte
  // here.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto cp = nextCodePoint(utf8, i);
    if (!cp) return std::nullopt;
    const auto b = toByte(*cp);
    if (!b) return std::nullopt;
    out.push_back(*b);
  }
  return out;
}

std::string toCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    const auto cp = nextCodePoint(utf8, i);
    if (i == at) ++i;  // never stall on a byte that starts nothing
    const auto b = cp ? toByte(*cp) : std::nullopt;
    out.push_back(b ? static_cast<char>(*b) : '?');
  }
  return out;
}

std::string fromCp1252(std::string_view bytes) {
  return decodeCp1252(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace tavo
