// The notification sounds, synthesised: 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavo::artwork {

inline constexpr int soundRate = 44100;

// A WAV file of 16-bit mono samples at soundRate.
std::vector<std::uint8_t> wavFile(std::span<const std::int16_t> samples);

std::vector<std::int16_t> startSound();   // two rising notes: the program is starting
std::vector<std::int16_t> chimesSound();  // a rising bell arpeggio: success
std::vector<std::int16_t> chordSound();   // a falling, dissonant pair: failure

}  // namespace tavo::artwork
