// The comma-separated library tables (newlib.dat, newzel.lib, newzel.tim,
// newzel.bit): line lookup and the reading of field values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::table {

// Fields kept of a line: 0 (the key) to 20.
inline constexpr std::size_t fieldCount = 21;

// The number formed by the leading decimal characters after leading blanks
// (sign and decimal point allowed); 0 when there are none. "12abc" is 12, "x1" is 0.
double numericValue(std::string_view field);

// The value as a byte, taken to the nearest integer with halves to even;
// nothing when that integer lies outside 0..255.
std::optional<std::uint8_t> byteValue(double value);

// The two-byte timing word of a timing value: w = 2 x value to the nearest
// integer (halves to even), plus 0x4000 when above 0. Nothing for a value below 0
// or above 8191.5, which would not fit the 14 bits below the flag.
std::optional<std::uint16_t> timingWord(double value);

// The value of the leading hexadecimal digits after leading blanks (either case);
// 0 when there are none. Callers pass at most two characters.
std::uint8_t hexValue(std::string_view digits);

// Fields 0..20 of the line for key in a table's text; all empty when there is none.
// The first line is a header. Quotes (" and ') are dropped wherever they stand and
// every comma separates. The search stops at the first line whose field 0 has the
// numeric value key; that line counts only when its field 3 is not empty.
std::vector<std::string> findLine(std::string_view tableText, std::int16_t key);

}  // namespace tavo::table
