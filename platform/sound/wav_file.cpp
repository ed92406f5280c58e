/*
 * Finds the samples in a WAV file and writes the header of a new one. walkWavChunks steps from
 * chunk to chunk and keeps its place and what it has found in the caller's WavChunkWalk, so the
 * file can come in parts. parseWavLayout runs that walk once with no more bytes to come, and
 * parseWav cuts the samples out at the layout it gets. Numbers are built byte by byte, whatever
 * the machine's byte order.
 */
#include "platform/sound/wav_file.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tavo::sound {

namespace {

// Does not check the range: callers make sure first that all four bytes are there. 44 AC 00 00
// gives 0xAC44, which is 44100.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool isTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

void putLe(std::span<std::uint8_t> b, std::size_t at, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void putTag(std::span<std::uint8_t> b, std::size_t at, const char* tag) {
  std::copy_n(tag, 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;

}  // namespace

Result<std::optional<WavLayout>> walkWavChunks(WavChunkWalk& walk, std::span<const std::uint8_t> part,
                                               std::uint64_t partStart, bool end) {
  // Too few bytes is a failure only at the end of the file; before that, the empty result leaves
  // walk.next where the caller has to go on reading.
  const auto needMore = [&](const char* why) -> Result<std::optional<WavLayout>> {
    if (end) return fail(why);
    return std::optional<WavLayout>();
  };
  // The tags are read from the start of part, so the first part has to begin at the file's start
  // and hold all 12 bytes.
  if (walk.next == 0) {
    if (part.size() < 12) return needMore("not a WAV file");
    if (!isTag(part, 0, "RIFF") || !isTag(part, 8, "WAVE")) return fail("not a WAV file");
    walk.next = 12;
  }
  const auto missing = [&] {
    return walk.format ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
  };
  for (;;) {
    // The first test keeps the unsigned subtraction from wrapping when part begins after the next
    // chunk.
    if (walk.next < partStart || walk.next - partStart > part.size()) return needMore(missing());
    const auto at = static_cast<std::size_t>(walk.next - partStart);
    if (part.size() - at < 8) return needMore(missing());
    const std::uint32_t size = le32(part, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = part.size() - body;
    if (isTag(part, at, "fmt ") && !walk.format) {
      // The plain fields take 16 bytes; the extensible form has its real format tag at offset 24,
      // so 26 are needed.
      const std::size_t wanted = size >= 26 ? 26 : 16;
      if (size < 16) return fail("the WAV format chunk is too short");
      if (available < wanted) {
        // At the end of the file 16 bytes still do for a plain PCM tag; an extensible one cut
        // short keeps its own tag and is refused below.
        if (available < 16 || !end) return needMore("the WAV format chunk is too short");
      }
      std::uint16_t tag = le16(part, body);
      if (tag == formatExtensible && size >= 26 && available >= 26) tag = le16(part, body + 24);
      PcmFormat format;
      format.channels = le16(part, body + 2);
      format.rate = le32(part, body + 4);
      format.bits = le16(part, body + 14);
      if (tag != formatPcm) return fail("the WAV file is not plain PCM");
      if (format.bits != 8 && format.bits != 16)
        return fail("the WAV file has " + std::to_string(format.bits) + " bits a sample, not 8 or 16");
      if (format.channels < 1 || format.channels > 2)
        return fail("the WAV file has " + std::to_string(format.channels) + " channels, not 1 or 2");
      if (format.rate == 0) return fail("the sample rate 0 Hz is not supported");
      // Stored only after the checks, so a layout handed out has 1 or 2 channels and a frame size
      // that is not 0.
      walk.format = format;
      if (walk.dataFirst)
        return std::optional(WavLayout{format, walk.dataFirst->dataOffset, walk.dataFirst->dataSize});
    } else if (isTag(part, at, "data")) {
      // Without a format yet, the default only fills the place; the real one is put in when its
      // chunk turns up.
      const WavLayout layout{walk.format.value_or(PcmFormat{}), static_cast<std::size_t>(partStart + body),
                             size};
      if (walk.format) return std::optional(layout);
      if (!walk.dataFirst) walk.dataFirst = layout;
    }
    // Chunks are padded to an even length: one of 5 bytes at offset 12 puts the next at 12 + 8 + 5
    // + 1 = 26. The sum is 64-bit, so a huge size cannot wrap round.
    walk.next += 8 + std::uint64_t{size} + (size & 1u);
  }
}

Result<WavLayout> parseWavLayout(std::span<const std::uint8_t> head) {
  WavChunkWalk walk;
  const auto layout = walkWavChunks(walk, head, 0, true);
  if (!layout) return fail(layout.error());
  // The inner optional is set here: with end true, a walk that runs out of bytes fails instead.
  return **layout;
}

Result<WavAudio> parseWav(std::span<const std::uint8_t> file) {
  const auto layout = parseWavLayout(file);
  if (!layout) return fail(layout.error());
  const PcmFormat& format = layout->format;
  const std::size_t available = file.size() - layout->dataOffset;
  std::size_t length = std::min<std::size_t>(layout->dataSize, available);
  // Drops a partial last frame: 1003 bytes of 4-byte frames become 1000.
  length -= length % format.frameBytes();
  return WavAudio{format.channels, format.rate, format.bits, file.subspan(layout->dataOffset, length)};
}

void writeWavHeader(std::span<std::uint8_t> file, const PcmFormat& format) {
  const auto length = static_cast<std::uint32_t>(file.size());
  const auto frameBytes = static_cast<std::uint32_t>(format.frameBytes());
  putTag(file, 0, "RIFF");
  // Counts what follows these first 8 bytes. file has to span header and samples together: 1044
  // bytes give 1036 here and 1000 for the data chunk.
  putLe(file, 4, length - 8, 4);
  putTag(file, 8, "WAVE");
  putTag(file, 12, "fmt ");
  putLe(file, 16, 16, 4);  // format chunk length
  putLe(file, 20, formatPcm, 2);
  putLe(file, 22, format.channels, 2);
  putLe(file, 24, format.rate, 4);
  putLe(file, 28, format.rate * frameBytes, 4);  // bytes per second
  putLe(file, 32, frameBytes, 2);
  putLe(file, 34, format.bits, 2);
  putTag(file, 36, "data");
  putLe(file, 40, length - static_cast<std::uint32_t>(wavHeaderSize), 4);
}

}  // namespace tavo::sound
