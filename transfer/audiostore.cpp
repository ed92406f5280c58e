#include "transfer/audiostore.h"

#include <algorithm>

namespace tavo {

namespace {

constexpr int leadInBytes = 32;
constexpr int leadOutBytes = 128;
constexpr std::uint8_t fillByte = 0x55;

void putLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> wavHeader() {
  std::vector<std::uint8_t> h(audiostore::headerSize, 0);
  const auto tag = [&h](std::size_t at, const char* text) { std::copy_n(text, 4, h.begin() + static_cast<std::ptrdiff_t>(at)); };
  tag(0, "RIFF");
  tag(8, "WAVE");
  tag(12, "fmt ");
  putLe(h, 16, 16, 4);                       // format chunk length
  putLe(h, 20, 1, 2);                        // PCM
  putLe(h, 22, 1, 2);                        // one channel
  putLe(h, 24, audiostore::sampleRate, 4);   // samples per second
  putLe(h, 28, audiostore::sampleRate, 4);   // bytes per second
  putLe(h, 32, 1, 2);                        // bytes per frame
  putLe(h, 34, 8, 2);                        // bits per sample
  tag(36, "data");
  return h;
}

}  // namespace

audiostore::audiostore(sound::SoundOutput& output) : output_(output) {}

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
  wavimage_ = wavHeader();
  wavimage_.reserve(headerSize + (leadInBytes + 2 + arrsuono.size() + leadOutBytes) * 8 * cycle0.size());
  for (int i = 0; i < leadInBytes; ++i) aggiungibyte(fillByte);
  aggiungibyte(0x00);
  aggiungibyte(0xFF);
  for (const std::uint8_t b : arrsuono) aggiungibyte(b);
  for (int i = 0; i < leadOutBytes; ++i) aggiungibyte(fillByte);
  const auto length = static_cast<std::uint32_t>(wavimage_.size());
  putLe(wavimage_, 4, length - 8, 4);
  putLe(wavimage_, 40, length - static_cast<std::uint32_t>(headerSize), 4);
}

void audiostore::creasuono(const PumpEvents& pumpEvents) {
  if (pumpEvents && pumpEvents() == Pump::stopNow) return;
  if (!wavimage_.empty()) output_.playAndWait(wavimage_);
  if (pumpEvents) pumpEvents();
}

}  // namespace tavo
