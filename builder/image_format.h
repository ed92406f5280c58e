// The programming image that the remote stores: its size, its keys, the
// feature block it carries and the checksum that closes it. Where each field
// lies: builder/image_layout.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "builder/image_layout.h"
#include "database/format_limits.h"

namespace tavo {

inline constexpr std::size_t imageSize = imageLayout::imageSize;
// The code number of a code file: its image carries it, the screens show it, and
// the number 4000 from zelr8.dat or tavo's CODE stands for a code file
// (codeSourceOfNumber, builder/code_source.h).
inline constexpr std::int16_t codeFileNumber = 4000;

// The feature block, bytes 4 to 15 of the image: byte 0 the feature byte, bytes 1
// and 2 the timer x 24 (low byte first; both 0xFF: no timer), the rest 0xFF.
inline constexpr std::size_t featureBlockSize = imageLayout::featureBlock.size;
using FeatureBlock = std::array<std::uint8_t, featureBlockSize>;

// 0x00 and eleven 0xFF: no feature, no timer.
constexpr FeatureBlock defaultFeatureBlock() {
  FeatureBlock block{};
  block.fill(0xFF);
  block[0] = 0x00;
  return block;
}

// Puts timer x 24 into bytes 1 and 2.
void setTimer(FeatureBlock& featureBlock, int timer);

// True when bytes 1 and 2 hold a timer (they are not both 0xFF).
bool hasTimer(const FeatureBlock& featureBlock);

// The timer that bytes 1 and 2 hold (their value / 24); 0 when they hold none.
int timerOf(const FeatureBlock& featureBlock);

// The 16-bit sum of the bytes.
std::uint16_t imageChecksum(std::span<const std::uint8_t> bytes);

// Writes the checksum of the bytes before it into an image of imageSize bytes.
void writeChecksum(std::span<std::uint8_t> image);

// True when the image is 448 bytes long and its checksum field holds the sum of
// the bytes before it modulo 65536, high byte first.
bool imageChecksumHolds(std::span<const std::uint8_t> image);

}  // namespace tavo
