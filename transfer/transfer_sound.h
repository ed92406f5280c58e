// The transfer sound: the image as one sine cycle per bit, 8-bit mono PCM at
// 22050 samples per second, held as a complete WAV file in memory.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/sound_output.h"
#include "transfer/pump_events.h"

namespace tavo {

class TransferSound {
 public:
  // The waveform of a 0 bit (1378.125 Hz) and of a 1 bit (1837.5 Hz).
  static constexpr std::array<std::uint8_t, 16> zeroBitCycle = {128, 177, 218, 245, 255, 245, 218, 177,
                                                                128, 79,  38,  11,  1,   11,  38,  79};
  static constexpr std::array<std::uint8_t, 12> oneBitCycle = {128, 192, 238, 255, 238, 192,
                                                               128, 64,  18,  1,   18,  65};
  static constexpr std::uint32_t sampleRate = 22050;

  // The output must outlive the store.
  explicit TransferSound(sound::SoundOutput& output);

  // Builds the WAV of lead-in, start marks, image and lead-out.
  void encode(std::span<const std::uint8_t> image);
  // Plays the WAV and returns when it has been played; events are pumped
  // before and after. Nothing is played when none is built or when the
  // first pump says stop. False when the output could not play it.
  bool play(const PumpEvents& pumpEvents = {});

  const std::vector<std::uint8_t>& wav() const { return wav_; }

 private:
  void appendBitCycles(std::uint8_t b);

  sound::SoundOutput& output_;
  std::vector<std::uint8_t> wav_;
};

// The WAV of image's transfer sound, built and not played.
std::vector<std::uint8_t> transferSoundOf(std::span<const std::uint8_t> image);

}  // namespace tavo
