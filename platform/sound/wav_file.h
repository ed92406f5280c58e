// Reading and writing the PCM samples of a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/result.h"

namespace tavo::sound {

struct WavAudio {
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;              // frames per second
  std::uint16_t bits = 0;              // 8 (unsigned) or 16 (signed, little-endian)
  std::span<const std::uint8_t> data;  // interleaved samples, whole frames only
  std::size_t frames() const { return data.size() / (channels * (bits / 8u)); }
};

// The PCM audio of a WAV file held in memory; data points into file. A failure
// when it is not a PCM WAV of 1 or 2 channels, 8 or 16 bits. A data chunk
// longer than the file is cut to what is there.
Result<WavAudio> parseWav(std::span<const std::uint8_t> file);

// The layout of plain PCM samples.
struct PcmFormat {
  std::uint16_t channels = 1;
  std::uint32_t rate = 0;  // frames per second
  std::uint16_t bits = 8;  // 8 (unsigned) or 16 (signed, little-endian)
  std::size_t frameBytes() const { return channels * (bits / 8u); }
};

// Where the samples of a WAV file are: its format, and the offset and length
// its data chunk declares (the file may hold fewer bytes).
struct WavLayout {
  PcmFormat format;
  std::size_t dataOffset = 0;
  std::uint32_t dataSize = 0;
};

// The layout of a WAV file from its first bytes, which must reach at least the
// start of the data chunk; the same checks as parseWav.
Result<WavLayout> parseWavLayout(std::span<const std::uint8_t> head);

// A walk through the chunks of a WAV file read a part at a time, for a file
// whose chunks before the data may be of any length.
struct WavChunkWalk {
  std::optional<PcmFormat> format;     // once its chunk is passed
  std::optional<WavLayout> dataFirst;  // a data chunk that came before the format chunk
  std::uint64_t next = 0;              // where the next chunk starts in the file; 0: the file's start
};

// Goes on with walk in part, the bytes of the file from offset partStart on:
// the layout (its dataOffset counted from the file's start) once the data
// chunk is reached, or none when the walk needs the bytes from walk.next on.
// end says that no more bytes come after part; a walk that would need them
// fails, as parseWavLayout does.
Result<std::optional<WavLayout>> walkWavChunks(WavChunkWalk& walk, std::span<const std::uint8_t> part,
                                               std::uint64_t partStart, bool end);

inline constexpr std::size_t wavHeaderSize = 44;

// Writes the header of a PCM WAV file into the first 44 bytes of file; the
// samples fill the rest of it.
void writeWavHeader(std::span<std::uint8_t> file, const PcmFormat& format);

}  // namespace tavo::sound
