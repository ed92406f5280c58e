// Edit distance from one fixed text to many others (the searches compare
// one entry with every brand or model name).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

std::int16_t minOfThree(std::int16_t a, std::int16_t b, std::int16_t c);

// Levenshtein distance, 0 for texts equal but for case; 16-bit.
std::int16_t editDistance(std::string_view a, std::string_view b);

// Gives the same value as editDistance(pattern, text) for every text.
class EditDistanceFrom {
 public:
  explicit EditDistanceFrom(std::string_view pattern);
  std::int16_t operator()(std::string_view text) const;

 private:
  std::string pattern_;
  std::array<std::uint64_t, 256> positions_{};  // bit i: pattern[i] is that byte
};

}  // namespace tavo
