// Recovers the programming image from a recording of the transfer sound.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavo {

struct DecodedSound {
  std::vector<std::uint8_t> image;  // 448 bytes when failure is empty
  std::string failure;              // why nothing was recovered
};

// Accepts WAV files of 8 or 16 bits, mono or stereo, at any rate from 8000
// to 192000 Hz, with level changes, DC offset, noise and silence around.
DecodedSound decodeTransferSound(std::span<const std::uint8_t> wavFile);

}  // namespace tavo
