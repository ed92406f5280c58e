// Packed fields of the record files: six-bit names, big-endian numbers, bit
// texts, and the comparisons the searches make on names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes read as one number, the first byte most significant; 0 when empty.
// Only the last four bytes count (the result is 32-bit).
std::int32_t bytesToNumber(ByteView bytes);

// Index of the first element equal to text (exact, case-sensitive), -1 when none.
std::int16_t findInList(const std::vector<std::string>& list, std::string_view text);
std::int16_t findInList(const std::vector<Bytes>& list, ByteView bytes);

// The separators of model names: '-', '.', ' ' and '/'.
bool isSeparator(char c);
// The text without them.
std::string stripSeparators(std::string_view text);

// Decodes six-bit packed text: bytes last to first, bits 0..7 of each, cut into
// groups of six (first bit most significant); 63 ends the text, v gives v + 32.
std::string unpackText6(ByteView field);
// The same into out, reusing its storage (for scans over many records).
void unpackText6(ByteView field, std::string& out);

// Inverse of unpackText6 for a field of fieldBytes bytes: characters 32..94 only,
// ended by 63 when shorter than the field holds. Returns an empty vector when the
// text has a character outside the alphabet or does not fit.
Bytes packText6(std::string_view text, std::size_t fieldBytes);

// A text of '1' and '0' read as a number, the last character least significant;
// other characters count as 0. Wraps to 16 bits.
std::int16_t bitsToNumber(std::string_view bits);

// Eight characters '1'/'0', most significant first; values from 256 give a one
// followed by their seven low bits.
std::string byteToBits(std::int16_t value);

std::string reverseText(std::string_view text);

}  // namespace tavo
