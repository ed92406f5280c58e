/*
 * Makes the recordings that stand in for a microphone: the real transfer sound or test tone is
 * generated, padded with silence, altered as the case asks, and wrapped as 16-bit mono input.
 */
#include "tests/support/heard_sound.h"

#include "platform/sound/sound_output.h"
#include "tests/transfer/recording.h"
#include "transfer/sound_check.h"
#include "transfer/transfer_sound.h"

#include <cmath>
#include <vector>

namespace tavo::test {

namespace {

// 16 bits: the 8-bit units x 256, so that a peak of 127 is nearly full scale.
std::unique_ptr<sound::RecordedInput> microphone(const Signal& heard) {
  return std::make_unique<sound::RecordedInput>(
      sound::PcmFormat{.channels = 1, .rate = heard.rate, .bits = 16}, fullScalePcmOf(heard, 1));
}

Signal inTheRoom(const std::vector<std::uint8_t>& wav) { return padded(signalOf(wav), 0.25, 0.25); }

}  // namespace

std::unique_ptr<sound::RecordedInput> heardTransferSound(std::span<const std::uint8_t> image, Heard how) {
  const Signal sound = inTheRoom(transferSoundOf(image));
  switch (how) {
    case Heard::itself:
      return microphone(sound);
    case Heard::quieter:
      // Decibels become a factor on the amplitude: 10^(-30/20) is about 0.032, so a peak of 127
      // drops to about 4.
      return microphone(scaled(sound, std::pow(10.0, -30.0 / 20)));
    case Heard::withNoise:
      return microphone(withNoise(sound, 3, 7));
    case Heard::otherBytes: {
      std::vector<std::uint8_t> other(image.begin(), image.end());
      // XOR with a value other than zero changes every byte it meets. An image of 100 bytes or
      // fewer stays as it is.
      for (std::size_t i = 100; i < 103 && i < other.size(); ++i) other[i] ^= 0x5A;
      return microphone(inTheRoom(transferSoundOf(other)));
    }
    case Heard::cutShort:
      return microphone(part(sound, 0, 0.6));
    case Heard::startLost:
      return microphone(part(sound, 0.2, 1));
    case Heard::silence:
      break;
  }
  // Silence keeps the length of the real sound.
  return microphone(scaled(sound, 0));
}

std::unique_ptr<sound::RecordedInput> heardTestTone(double db) {
  return microphone(scaled(padded(signalOf(testToneWav()), 0.1, 0.1), std::pow(10.0, db / 20)));
}

}  // namespace tavo::test
