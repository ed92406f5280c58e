// What a microphone in the room hears of the window's sounds, for its sound
// check and volume test: the transfer sound itself, quieter, with noise, cut,
// or silence; the test tone at a level. 16-bit mono at 22050 Hz.
#pragma once

#include "platform/sound/sound_input.h"

#include <cstdint>
#include <memory>
#include <span>

namespace tavo::test {

enum class Heard {
  itself,      // with a little silence before and after
  quieter,     // 30 dB quieter
  withNoise,   // loud noise over it
  otherBytes,  // the sound of an image with three bytes changed
  cutShort,    // broken off inside the image
  startLost,   // its beginning missing
  silence,
};

// The transfer sound of image as heard.
std::unique_ptr<sound::RecordedInput> heardTransferSound(std::span<const std::uint8_t> image, Heard how);

// The test tone heard at db below full scale.
std::unique_ptr<sound::RecordedInput> heardTestTone(double db);

}  // namespace tavo::test
