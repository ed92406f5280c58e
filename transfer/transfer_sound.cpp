/*
 * Builds the transfer sound in memory and hands it to a sound output. encode replaces the whole of
 * wav_, one waveform cycle per bit, and play sends whatever the last encode left there, so encode
 * comes first.
 */
#include "transfer/transfer_sound.h"

#include "platform/sound/wav_file.h"

namespace tavo {

namespace {

constexpr int leadInBytes = 32;
constexpr int leadOutBytes = 128;
constexpr std::uint8_t fillByte = 0x55;

}  // namespace

TransferSound::TransferSound(sound::SoundOutput& output) : output_(output) {}

void TransferSound::appendBitCycles(std::uint8_t b) {
  // Bits go out lowest first: 0x55 becomes 1, 0, 1, 0 and so on.
  for (int i = 0; i < 8; ++i) {
    if ((b >> i) & 1) {
      wav_.insert(wav_.end(), oneBitCycle.begin(), oneBitCycle.end());
    } else {
      wav_.insert(wav_.end(), zeroBitCycle.begin(), zeroBitCycle.end());
    }
  }
}

void TransferSound::encode(std::span<const std::uint8_t> image) {
  wav_.assign(sound::wavHeaderSize, 0);
  // Sized as if each bit were a 0, the longer cycle (16 samples against 12), so appending never
  // reallocates.
  wav_.reserve(sound::wavHeaderSize +
               (leadInBytes + 2 + image.size() + leadOutBytes) * 8 * zeroBitCycle.size());
  for (int i = 0; i < leadInBytes; ++i) appendBitCycles(fillByte);
  appendBitCycles(0x00);
  appendBitCycles(0xFF);
  for (const std::uint8_t b : image) appendBitCycles(b);
  for (int i = 0; i < leadOutBytes; ++i) appendBitCycles(fillByte);
  sound::writeWavHeader(wav_, {.channels = 1, .rate = sampleRate, .bits = 8});
}

bool TransferSound::play(const PumpEvents& pumpEvents) {
  // A stop is not a playback failure, so it also returns true.
  if (pumpEvents && pumpEvents() == Pump::stopNow) return true;
  const bool played = wav_.empty() || output_.playAndWait(wav_, {});
  if (pumpEvents) pumpEvents();
  return played;
}

std::vector<std::uint8_t> transferSoundOf(std::span<const std::uint8_t> image) {
  sound::SilentOutput silent;
  TransferSound store(silent);
  store.encode(image);
  return store.wav();
}

}  // namespace tavo
