// The service timer: a value from 1 to 254 that goes into the feature block as
// value x 24 (setTimer, builder/image_format.h).
#pragma once

#include <cstdint>
#include <optional>

namespace tavo {

class TimerValue {
 public:
  static constexpr int lowest = 1;
  static constexpr int highest = 254;

  // The one check of the range: none outside lowest..highest.
  static constexpr std::optional<TimerValue> of(std::int64_t value) {
    if (value < lowest || value > highest) return std::nullopt;
    return TimerValue(static_cast<int>(value));
  }

  constexpr int value() const { return value_; }
  constexpr bool operator==(const TimerValue&) const = default;

 private:
  constexpr explicit TimerValue(int value) : value_(value) {}
  int value_;
};

}  // namespace tavo
