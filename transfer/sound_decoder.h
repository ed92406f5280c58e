// Recovers the programming image from a recording of the transfer sound.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/result.h"

namespace tavo {

// Accepts WAV files of 8 or 16 bits, mono or stereo, at any rate from 8000
// to 192000 Hz, with level changes, DC offset, noise and silence around. The
// 448-byte image, or why nothing was recovered.
Result<std::vector<std::uint8_t>> decodeTransferSound(std::span<const std::uint8_t> wavFile);

}  // namespace tavo
