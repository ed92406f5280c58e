#include "platform/sound/wav_file.h"

#include <algorithm>
#include <cstring>

namespace tavo::sound {

namespace {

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

void putTag(std::span<std::uint8_t> b, std::size_t at, const char* tag) { std::copy_n(tag, 4, b.begin() + static_cast<std::ptrdiff_t>(at)); }

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;

}  // namespace

Result<WavAudio> parseWav(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || !isTag(file, 0, "RIFF") || !isTag(file, 8, "WAVE")) {
    return fail("not a WAV file");
  }
  WavAudio audio;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = 12;
  while (file.size() - at >= 8) {
    const std::uint32_t size = le32(file, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = file.size() - body;
    if (isTag(file, at, "fmt ") && !haveFormat) {
      if (size < 16 || available < 16) {
        return fail("the WAV format chunk is too short");
      }
      std::uint16_t format = le16(file, body);
      if (format == formatExtensible && size >= 26 && available >= 26) format = le16(file, body + 24);
      audio.channels = le16(file, body + 2);
      audio.rate = le32(file, body + 4);
      audio.bits = le16(file, body + 14);
      if (format != formatPcm) {
        return fail("the WAV file is not plain PCM");
      }
      if (audio.channels < 1 || audio.channels > 2 || (audio.bits != 8 && audio.bits != 16) ||
          audio.rate == 0) {
        return fail("the WAV file is not 8 or 16 bits, mono or stereo");
      }
      haveFormat = true;
    } else if (isTag(file, at, "data") && !haveData) {
      audio.data = file.subspan(body, size < available ? size : available);
      haveData = true;
    }
    if (size >= available) break;
    at = body + size + (size & 1u);
  }
  if (!haveFormat || !haveData)
    return fail(haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk");
  const std::size_t frameSize = audio.channels * (audio.bits / 8u);
  audio.data = audio.data.first(audio.data.size() - audio.data.size() % frameSize);
  return audio;
}

void writeWavHeader(std::span<std::uint8_t> file, const PcmFormat& format) {
  const auto length = static_cast<std::uint32_t>(file.size());
  const auto frameBytes = static_cast<std::uint32_t>(format.channels * (format.bits / 8u));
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
