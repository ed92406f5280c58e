#include "tools/artwork/gif_writer.h"

#include <algorithm>
#include <unordered_map>

namespace tavo::artwork {

namespace {

constexpr int maxCode = 4096;  // codes are at most 12 bits wide

// Packs variable-width codes, least significant bit first, into sub-blocks of
// at most 255 bytes.
class CodeWriter {
 public:
  void put(int code, int width) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFFu));
      bits_ >>= 8;
      count_ -= 8;
    }
  }

  void finishInto(std::vector<std::uint8_t>& out) {
    if (count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFFu));
    for (std::size_t i = 0; i < bytes_.size(); i += 255) {
      const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
      out.push_back(static_cast<std::uint8_t>(n));
      out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(i),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    out.push_back(0);  // block terminator
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

void put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void compress(int minCodeSize, std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int width = minCodeSize + 1;
  int next = clear + 2;
  std::unordered_map<std::uint32_t, int> table;  // (prefix code << 8 | pixel) -> code
  CodeWriter writer;
  writer.put(clear, width);

  int prefix = pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const std::uint8_t k = pixels[i];
    const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | k;
    if (const auto found = table.find(key); found != table.end()) {
      prefix = found->second;
      continue;
    }
    writer.put(prefix, width);
    if (next < maxCode) {
      table.emplace(key, next++);
      // The reader adds each code one step later, so it widens at 2^width + 1.
      if (next > (1 << width) && width < 12) ++width;
    } else {
      writer.put(clear, width);
      table.clear();
      width = minCodeSize + 1;
      next = clear + 2;
    }
    prefix = k;
  }
  writer.put(prefix, width);
  // The reader adds one more code after the last one before it reads the end code.
  if (pixels.size() > 1 && next < maxCode && next + 1 > (1 << width) && width < 12) ++width;
  writer.put(end, width);
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  writer.finishInto(out);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> writeGif(int width, int height, std::span<const Rgb> palette,
                                                  std::span<const std::uint8_t> pixels) {
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return std::nullopt;
  if (palette.empty() || palette.size() > 256) return std::nullopt;
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return std::nullopt;
  if (std::ranges::any_of(pixels, [&](std::uint8_t p) { return p >= palette.size(); })) return std::nullopt;

  int tableBits = 1;  // the colour table holds 2^tableBits entries
  while ((std::size_t{1} << tableBits) < palette.size()) ++tableBits;

  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  put16(out, width);
  put16(out, height);
  out.push_back(static_cast<std::uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
  out.push_back(0);  // background colour index
  out.push_back(0);  // no aspect ratio
  for (std::size_t i = 0; i < (std::size_t{1} << tableBits); ++i) {
    const Rgb colour = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
    out.insert(out.end(), colour.begin(), colour.end());
  }
  out.push_back(0x2C);  // image descriptor
  put16(out, 0);
  put16(out, 0);
  put16(out, width);
  put16(out, height);
  out.push_back(0);  // no local table, not interlaced
  compress(std::max(2, tableBits), pixels, out);
  out.push_back(0x3B);  // trailer
  return out;
}

}  // namespace tavo::artwork
