// The checksum that closes a programming image.
#pragma once

#include <cstdint>
#include <span>

namespace tavo {

// True when the image is 448 bytes long and its last two bytes hold the sum of
// the other 446 modulo 65536, high byte first.
bool imageChecksumHolds(std::span<const std::uint8_t> image);

}  // namespace tavo
