/*
 * Walks the chunks of a RIFF file to find its format and sample bytes, and lays down a matching
 * header for output. parseWav runs parseWavLayout over the whole file, then limits the declared
 * length to the whole frames that are present. The byte helpers check no bounds, so parseWavLayout
 * compares sizes before it reads. No samples are copied: the returned span is valid only as long
 * as the caller's buffer.
 */
#include "platform/sound/wav_file.h"

#include <algorithm>
#include <cstring>

namespace tavo::sound {

namespace {

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  // Each byte is widened before its shift: a plain byte would be promoted to a signed int, and one
  // of 0x80 or more shifted by 24 would run into the sign bit.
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

Result<WavLayout> parseWavLayout(std::span<const std::uint8_t> head) {
  if (head.size() < 12 || !isTag(head, 0, "RIFF") || !isTag(head, 8, "WAVE")) {
    return fail("not a WAV file");
  }
  WavLayout layout;
  PcmFormat& format = layout.format;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = 12;
  while (head.size() - at >= 8) {
    const std::uint32_t size = le32(head, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = head.size() - body;
    if (isTag(head, at, "fmt ") && !haveFormat) {
      if (size < 16 || available < 16) {
        return fail("the WAV format chunk is too short");
      }
      std::uint16_t tag = le16(head, body);
      // The extensible format keeps its real format code in the first two bytes of the sub-format
      // at offset 24, hence the need for 26 bytes. A shorter chunk keeps the extensible tag and is
      // refused below.
      if (tag == formatExtensible && size >= 26 && available >= 26) tag = le16(head, body + 24);
      format.channels = le16(head, body + 2);
      format.rate = le32(head, body + 4);
      format.bits = le16(head, body + 14);
      if (tag != formatPcm) {
        return fail("the WAV file is not plain PCM");
      }
      if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16) ||
          format.rate == 0) {
        return fail("the WAV file is not 8 or 16 bits, mono or stereo");
      }
      haveFormat = true;
    } else if (isTag(head, at, "data") && !haveData) {
      layout.dataOffset = body;
      layout.dataSize = size;
      haveData = true;
    }
    // Ending here keeps at within head, so the unsigned subtraction in the loop condition cannot
    // wrap. With body 20 and 30 bytes available, a size of 29 gives 20 + 29 + 1 = 50, exactly the
    // end; the added 1 is the pad byte after an odd chunk.
    if (size >= available) break;
    at = body + size + (size & 1u);
  }
  if (!haveFormat || !haveData)
    return fail(haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk");
  return layout;
}

Result<WavAudio> parseWav(std::span<const std::uint8_t> file) {
  const auto layout = parseWavLayout(file);
  if (!layout) return fail(layout.error());
  const PcmFormat& format = layout->format;
  const std::size_t available = file.size() - layout->dataOffset;
  std::size_t length = std::min<std::size_t>(layout->dataSize, available);
  // Drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, become 8. The
  // format checks have already ruled out a frame size of zero.
  length -= length % format.frameBytes();
  return WavAudio{format.channels, format.rate, format.bits, file.subspan(layout->dataOffset, length)};
}

// file must already have its final size, at least 44 bytes, because both length fields come from
// it. A file of 144 bytes gets 136 in the RIFF field, which leaves out the first 8 bytes, and 100
// in the data field.
void writeWavHeader(std::span<std::uint8_t> file, const PcmFormat& format) {
  const auto length = static_cast<std::uint32_t>(file.size());
  const auto frameBytes = static_cast<std::uint32_t>(format.frameBytes());
  putTag(file, 0, "RIFF");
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
