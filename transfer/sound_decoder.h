// Recovers the programming image from a recording of the transfer sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/result.h"

namespace tavo {

// The longest recording decoded; a longer one is refused before the work.
inline constexpr std::uint32_t maxRecordingSeconds = 10 * 60;

// Fills the start of buffer with the next bytes of a recording: how many, 0 at
// its end, or why it could not be read.
using ReadRecording = std::function<Result<std::size_t>(std::span<std::uint8_t> buffer)>;

// Accepts WAV files of 8 or 16 bits, mono or stereo, at any rate from 8000
// to 192000 Hz, with level changes, DC offset, noise and silence around, up
// to maxRecordingSeconds long. The recording is read a block at a time, so the
// memory used does not grow with its length. The 448-byte image, or why
// nothing was recovered.
Result<std::vector<std::uint8_t>> decodeTransferSound(const ReadRecording& read);

// The same, for a WAV file held in memory.
Result<std::vector<std::uint8_t>> decodeTransferSound(std::span<const std::uint8_t> wavFile);

}  // namespace tavo
