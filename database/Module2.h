// Stateless conversion, search and sort routines shared by the brand and
// model search and by the image builder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Module2 {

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

// Fills lines with the file's lines from element 0 on: a line ends with CR LF or
// a CR alone, and a last line without an end is read too. False when the file
// cannot be read.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines);
// The same for text already in memory. A lone LF is part of the line.
std::vector<std::string> splitCrLines(std::string_view text);
// Lines ended by CR LF, a CR alone or an LF alone (the library tables).
std::vector<std::string> splitLines(std::string_view text);

std::int16_t minOfThree(std::int16_t a, std::int16_t b, std::int16_t c);

// Levenshtein distance, 0 for texts equal but for case; 16-bit.
std::int16_t editDistance(std::string_view a, std::string_view b);

// Ascending exchange sort of scores, records following (records is made at
// least as long as scores); equal scores end in the exact order the exchange
// sort gives (not stable): 2 1 1 0 with A B C D gives 0 1 1 2 with D C B A.
void sortByScore(std::vector<std::int32_t>& scores, std::vector<std::int32_t>& records);

}  // namespace Module2
