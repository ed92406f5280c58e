// Edit distance from one fixed text to many others (the searches compare
// one entry with every brand or model name).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

// Gives the same value as Module2::editDistance(pattern, text) for every text.
class EditDistanceFrom {
 public:
  explicit EditDistanceFrom(std::string_view pattern);
  std::int16_t operator()(std::string_view text) const;

 private:
  std::string pattern_;
  std::array<std::uint64_t, 256> positions_{};  // bit i: pattern[i] is that byte
};

}  // namespace tavo
