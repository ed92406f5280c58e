// A code-set number: what zelr22.dat keys its key records by, zelr8.dat gives
// a model, and tavo's CODE and the service mode take. Among them 4000 stands
// for a code file (codeSourceOf, builder/code_source.h).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace tavo {

// The largest number the 16-bit field holds.
inline constexpr std::int32_t largestCodeNumber = 32767;

class CodeNumber {
 public:
  // The one way in: none for 0 (no code set) and for anything outside
  // 1..largestCodeNumber.
  static constexpr std::optional<CodeNumber> of(std::int64_t number) {
    if (number < 1 || number > largestCodeNumber) return std::nullopt;
    return CodeNumber(static_cast<std::int16_t>(number));
  }

  constexpr std::int16_t value() const { return value_; }
  constexpr auto operator<=>(const CodeNumber&) const = default;

 private:
  constexpr explicit CodeNumber(std::int16_t value) : value_(value) {}
  std::int16_t value_;
};

}  // namespace tavo
