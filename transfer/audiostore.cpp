/*
 * Turns bytes into a one-channel, 8-bit WAV in memory and plays it. creabytesuono replaces the
 * whole wave, and creasuono then plays it; with no wave built it plays nothing and returns true.
 */
#include "transfer/audiostore.h"

#include "platform/sound/wav_file.h"

namespace tavo {

namespace {

constexpr int leadInBytes = 32;
constexpr int leadOutBytes = 128;
constexpr std::uint8_t fillByte = 0x55;

}  // namespace

audiostore::audiostore(sound::SoundOutput& output) : output_(output) {}

// Lowest bit first: 0x01 gives one cycle1, then seven cycle0.
void audiostore::aggiungibyte(std::uint8_t b) {
  for (int i = 0; i < 8; ++i) {
    if ((b >> i) & 1) {
      wavimage_.insert(wavimage_.end(), cycle1.begin(), cycle1.end());
    } else {
      wavimage_.insert(wavimage_.end(), cycle0.begin(), cycle0.end());
    }
  }
}

void audiostore::creabytesuono(std::span<const std::uint8_t> arrsuono) {
  // Zeros hold the header's place until the samples behind it are complete.
  wavimage_.assign(sound::wavHeaderSize, 0);
  wavimage_.reserve(sound::wavHeaderSize + (leadInBytes + 2 + arrsuono.size() + leadOutBytes) * 8 * cycle0.size());
  for (int i = 0; i < leadInBytes; ++i) aggiungibyte(fillByte);
  aggiungibyte(0x00);
  aggiungibyte(0xFF);
  for (const std::uint8_t b : arrsuono) aggiungibyte(b);
  for (int i = 0; i < leadOutBytes; ++i) aggiungibyte(fillByte);
  sound::writeWavHeader(wavimage_, {.channels = 1, .rate = sampleRate, .bits = 8});
}

bool audiostore::creasuono(const PumpEvents& pumpEvents) {
  // A stop before playing also returns true, so false means only failed playback.
  if (pumpEvents && pumpEvents() == Pump::stopNow) return true;
  const bool played = wavimage_.empty() || output_.playAndWait(wavimage_);
  if (pumpEvents) pumpEvents();
  return played;
}

}  // namespace tavo
