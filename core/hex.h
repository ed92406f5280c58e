// Upper-case hexadecimal text of bytes and numbers, without "0x" or separators.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tavo {

// Two upper-case hex digits per byte, no separators: {0x0A, 0xFF} gives "0AFF".
std::string hexBytes(std::span<const std::uint8_t> bytes);

// The lowest digitCount hex digits of value, upper case, with leading zeros:
// hexDigits(0x101, 4) gives "0101", hexDigits(0x1AB, 2) gives "AB".
std::string hexDigits(unsigned value, int digitCount);

}  // namespace tavo
