/*
 * Checks the PCM WAV reader and header writer on bytes built in memory, with no file on disk. The
 * helpers build from the inside out: the put functions append fields, format and chunk make the
 * parts, and riff wraps them into a file. The reader's tests pass such a file to parseWav, whole
 * or damaged, and check the audio or the reason for refusal. The writer's test compares against
 * the same helpers, so a change to one affects both sides.
 */
#include "platform/sound/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& b, const std::string& text) { b.insert(b.end(), text.begin(), text.end()); }
// Lowest byte first, as RIFF stores numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The size field leaves out the pad byte. A body of 3 bytes has size 3 but takes 4 + 4 + 3 + 1 =
// 12 bytes, so a reader that steps by the size alone misses the next chunk by one byte.
Bytes chunk(const std::string& id, const Bytes& body) {
  Bytes b;
  put(b, id);
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) b.push_back(0);
  return b;
}

// Byte rate and frame size are derived: 2 channels of 16 bits at 22050 Hz give 88200 bytes a
// second and 4 bytes a frame.
Bytes format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes f;
  put16(f, tag);
  put16(f, channels);
  put32(f, rate);
  put32(f, rate * channels * bits / 8);
  put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  put16(f, bits);
  return f;
}

// The size counts from WAVE on, 8 less than the file's length.
Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  put(body, "WAVE");
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes file;
  put(file, "RIFF");
  put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Odd in length, so the data chunk gets a pad byte, which must stay out of the samples when the
// size field is right.
const Bytes samples = {1, 2, 3, 4, 5, 6, 7};

TEST(ParseWav, FindsFormatAndDataAmongOtherChunks) {
  // An odd-sized chunk before the format, padded to an even length.
  const Bytes file =
      riff({chunk("LIST", {9, 9, 9}), chunk("fmt ", format(1, 1, 44100, 8)), chunk("data", samples)});
  const auto audio = tavo::sound::parseWav(file);
  ASSERT_TRUE(audio) << audio.reason();
  EXPECT_EQ(audio->channels, 1);
  EXPECT_EQ(audio->rate, 44100u);
  EXPECT_EQ(audio->bits, 8);
  EXPECT_EQ(Bytes(audio->data.begin(), audio->data.end()), samples);
}

TEST(ParseWav, KeepsWholeFramesOnlyAndCutsADataChunkLongerThanTheFile) {
  // Counting back over the samples, the pad byte and the 4 size bytes reaches the lowest byte of
  // the data size: 7 becomes 255.
  Bytes file = riff({chunk("fmt ", format(1, 2, 22050, 16)), chunk("data", samples)});
  // Claim more data than there is.
  file[file.size() - samples.size() - 1 - 4] = 0xFF;
  const auto audio = tavo::sound::parseWav(file);
  ASSERT_TRUE(audio) << audio.reason();
  // 7 bytes and a pad byte hold two 4-byte frames.
  EXPECT_EQ(audio->data.size(), 8u);
  EXPECT_EQ(audio->frames(), 2u);
}

TEST(ParseWav, AcceptsExtensiblePcm) {
  // The extension's length of 22 follows the 16 common bytes, and the sub-format sits at offset
  // 24; 16 + 2 + 22 makes the 40 bytes below.
  Bytes f = format(0xFFFE, 1, 48000, 16);
  put16(f, 22);
  put16(f, 16);
  put32(f, 4);
  put16(f, 1);  // sub-format: PCM
  f.resize(40, 0);
  const auto audio = tavo::sound::parseWav(riff({chunk("fmt ", f), chunk("data", {0, 0})}));
  EXPECT_TRUE(audio) << audio.reason();
}

TEST(ParseWav, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    Bytes file;
  };
  Bytes notRiff = riff({chunk("fmt ", format(1, 1, 8000, 8)), chunk("data", samples)});
  notRiff[0] = 'X';
  Bytes shortFormat = format(1, 1, 8000, 8);
  shortFormat.resize(12);
  // Sixteen bytes keep the 12 of the RIFF header and the chunk's id, but not its size.
  Bytes cutHeader = riff({chunk("fmt ", format(1, 1, 8000, 8))});
  cutHeader.resize(16);
  const Case cases[] = {
      {"empty", {}},
      {"not RIFF", notRiff},
      {"no format chunk", riff({chunk("data", samples)})},
      {"no data chunk", riff({chunk("fmt ", format(1, 1, 8000, 8))})},
      {"format chunk too short", riff({chunk("fmt ", shortFormat), chunk("data", samples)})},
      {"float samples", riff({chunk("fmt ", format(3, 1, 8000, 32)), chunk("data", samples)})},
      {"24 bits", riff({chunk("fmt ", format(1, 1, 8000, 24)), chunk("data", samples)})},
      {"three channels", riff({chunk("fmt ", format(1, 3, 8000, 8)), chunk("data", samples)})},
      {"no channel", riff({chunk("fmt ", format(1, 0, 8000, 8)), chunk("data", samples)})},
      {"rate 0", riff({chunk("fmt ", format(1, 1, 0, 8)), chunk("data", samples)})},
      {"cut in the chunk header", cutHeader},
  };
  for (const auto& c : cases) {
    const auto audio = tavo::sound::parseWav(c.file);
    EXPECT_FALSE(audio) << c.name;
    EXPECT_FALSE(audio.reason().empty()) << c.name;
  }
}

TEST(ParseWav, NamesTheFormatItCannotTake) {
  const struct {
    Bytes format;
    const char* reason;
  } cases[] = {
      {format(1, 1, 0, 8), "the sample rate 0 Hz is not supported"},
      {format(1, 1, 8000, 24), "the WAV file has 24 bits a sample, not 8 or 16"},
      {format(1, 3, 8000, 16), "the WAV file has 3 channels, not 1 or 2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavo::sound::parseWav(riff({chunk("fmt ", c.format), chunk("data", samples)})).reason(),
              c.reason);
}

TEST(WriteWavHeader, WritesTheHeaderThatTheReaderExpects) {
  const tavo::sound::PcmFormat formats[] = {{1, 22050, 8}, {1, 44100, 16}, {2, 8000, 16}};
  for (const auto& f : formats) {
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};  // whole frames in every case
    // The filler exposes a header byte left unwritten, since whole files are compared. The writer
    // gets no data length, only the buffer that holds it.
    Bytes file(tavo::sound::wavHeaderSize, 0xAA);
    file.insert(file.end(), data.begin(), data.end());
    tavo::sound::writeWavHeader(file, f);
    const Bytes expected = riff({chunk("fmt ", format(1, f.channels, f.rate, f.bits)), chunk("data", data)});
    EXPECT_EQ(file, expected) << f.rate;
    const auto audio = tavo::sound::parseWav(file);
    ASSERT_TRUE(audio) << audio.reason();
    EXPECT_EQ(audio->rate, f.rate);
    EXPECT_EQ(audio->data.size(), data.size());
  }
}

}  // namespace
