// A small GIF89a encoder: one palette image, LZW-compressed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavo::artwork {

using Rgb = std::array<std::uint8_t, 3>;

// The GIF file of a width x height image whose pixels (row by row) are indexes
// into palette (1 to 256 colours). Nothing when the sizes or indexes do not agree.
std::optional<std::vector<std::uint8_t>> writeGif(int width, int height, std::span<const Rgb> palette,
                                                  std::span<const std::uint8_t> pixels);

}  // namespace tavo::artwork
