// One frame of plain PCM (8-bit unsigned or 16-bit signed little-endian, one
// or more channels) as one value: the channels' mean, in the sample's own units.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/sound/wav_file.h"

namespace tavo {

inline float monoOfFrame(const sound::PcmFormat& format, const std::uint8_t* frame) {
  float sum = 0;
  for (std::size_t c = 0; c < format.channels; ++c) {
    if (format.bits == 8) {
      sum += static_cast<float>(frame[c]) - 128.0f;
    } else {
      sum += static_cast<float>(static_cast<std::int16_t>(frame[2 * c] | frame[2 * c + 1] << 8));
    }
  }
  return sum / static_cast<float>(format.channels);
}

// The value of a full-scale sample in those units.
inline float fullScaleOf(const sound::PcmFormat& format) { return format.bits == 8 ? 128.0f : 32768.0f; }

// Cuts samples that come a block at a time into whole frames (at most two
// channels of 16 bits); a frame split between two blocks is kept for the next.
class FrameCutter {
 public:
  explicit FrameCutter(std::size_t frameBytes) : frameBytes_(frameBytes) {}

  // Calls take(const std::uint8_t* frame) for each whole frame, in order.
  template <typename Take>
  void feed(std::span<const std::uint8_t> bytes, Take&& take) {
    while (!bytes.empty() && (partialLength_ > 0 || bytes.size() < frameBytes_)) {
      partial_[partialLength_++] = bytes.front();
      bytes = bytes.subspan(1);
      if (partialLength_ == frameBytes_) {
        take(partial_.data());
        partialLength_ = 0;
      }
    }
    const std::size_t whole = bytes.size() / frameBytes_;
    for (std::size_t f = 0; f < whole; ++f) take(bytes.data() + f * frameBytes_);
    for (const std::uint8_t b : bytes.subspan(whole * frameBytes_)) partial_[partialLength_++] = b;
  }

 private:
  std::size_t frameBytes_;
  std::array<std::uint8_t, 4> partial_{};
  std::size_t partialLength_ = 0;
};

}  // namespace tavo
