// One frame of plain PCM (8-bit unsigned or 16-bit signed little-endian, one
// or more channels) as one value: the channels' mean, in the sample's own units.
#pragma once

#include <cstdint>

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

}  // namespace tavo
