// The two key banks of the image: slot order, key type patterns, record
// selectors and bit packing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::keybank {

inline constexpr int slotCount = 42;
inline constexpr int bank2Offset = 42;

// The bank 1 key index carried by each slot; bank 2 adds 42.
inline constexpr std::array<std::uint8_t, slotCount> slotKeyOrder = {
    10, 1,  2,  3,  4,  5,  6,  7,  8,  9,   //
    12, 17, 11, 18, 35, 36, 26, 33, 28, 13,  //
    14, 15, 16, 24, 32, 29, 27, 31, 23, 25,  //
    41, 19, 20, 21, 22, 38, 30, 39, 40, 34,  //
    37, 42};

// The four-character key type pattern of a key type code in a bank (offset 0 or
// 42); empty for a code without pattern.
std::string_view keyTypePattern(std::uint8_t keyType, int bankOffset);

// The 3-bit selector of record n (0..5) of the code set: 0, 1, 2, 4, 5, 6.
std::uint8_t selectorOf(int recordNumber);

// Writes a text of '1'/'0' packed 8 characters to a byte, first character most
// significant: out holds a byte for each 8 characters.
void writeBits(std::span<std::uint8_t> out, std::string_view bits);

}  // namespace tavo::keybank
