/*
 * Looks each four-bit group up in one shared digit table, highest group first.
 */
#include "core/hex.h"

namespace tavo {

namespace {
constexpr char digits[] = "0123456789ABCDEF";
}  // namespace

std::string hexBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 0x0F];
  }
  return text;
}

std::string hexDigits(unsigned value, int digitCount) {
  std::string text;
  // A digitCount of 0 or less gives an empty text, as shift then starts below 0.
  for (int shift = 4 * (digitCount - 1); shift >= 0; shift -= 4) text += digits[(value >> shift) & 0x0F];
  return text;
}

}  // namespace tavo
