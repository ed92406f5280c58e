/*
 * Checks the WAV that TransferSound builds from an image, from the single bit cycles up to the
 * whole sample stream, and when it is played. cyclesOf rebuilds the expected samples from the
 * class's own two cycle tables, so those tables are first compared with a computed sine and some
 * stretches of the stream are checked at fixed positions. A recording output takes the place of a
 * sound device, so playback can be counted and compared with the stored WAV.
 */
#include "transfer/transfer_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/sound/recording_output.h"
#include "tests/transfer/transfer_fixtures.h"

namespace {

using tavo::TransferSound;
using tavo::test::Bytes;

// Reads size bytes, at most 4, with the lowest byte first, by starting at the highest one. The
// bytes 22 56 00 00 in hex give 0x5622 = 22050.
std::uint32_t le(const Bytes& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

Bytes soundOf(const Bytes& image) {
  tavo::sound::RecordingOutput output;
  TransferSound store(output);
  store.encode(image);
  return store.wav();
}

// The samples of the bits of one byte, low bit first.
Bytes cyclesOf(std::uint8_t b) {
  // A 1 bit takes 12 samples and a 0 bit 16, so the length depends on the value: 0x00 gives 128
  // samples, 0xFF gives 96 and 0x55 gives 4 * 12 + 4 * 16 = 112.
  Bytes out;
  for (int i = 0; i < 8; ++i) {
    if ((b >> i) & 1)
      out.insert(out.end(), TransferSound::oneBitCycle.begin(), TransferSound::oneBitCycle.end());
    else
      out.insert(out.end(), TransferSound::zeroBitCycle.begin(), TransferSound::zeroBitCycle.end());
  }
  return out;
}

TEST(Cycles, FollowTheSineWithinRounding) {
  const auto check = [](const auto& cycle) {
    const double n = static_cast<double>(cycle.size());
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      const double exact = std::sin(2 * std::numbers::pi * static_cast<double>(i) / n) * 127 + 128;
      // The limit of 1.0 accepts rounding either way as well as truncation, so it does not fix the
      // exact table values.
      EXPECT_LE(std::fabs(cycle[i] - exact), 1.0) << "sample " << i << " of " << cycle.size();
    }
  };
  check(TransferSound::zeroBitCycle);
  check(TransferSound::oneBitCycle);
  // Where float arithmetic rounds differently from exact arithmetic.
  EXPECT_EQ(TransferSound::oneBitCycle[7], 64);
  // Samples 7 and 11 both lie at a sine of -0.5, exactly 64.5. One is stored as 64 and the other
  // as 65; the tolerance above accepts both values for both, so only these two lines pin them.
  EXPECT_EQ(TransferSound::oneBitCycle[11], 65);
}

TEST(TransferSoundEncode, LengthsAndHeaderForExtremeImages) {
  struct Case {
    std::uint8_t fill;
    std::uint32_t samples;
  };
  // Lead-in 32 * 112, marks 128 + 96 and lead-out 128 * 112 make 18144 samples. The image adds 448
  // * 128 = 57344 for all 0 bits, giving 75488, or 448 * 96 = 43008 for all 1 bits, giving 61152.
  for (const Case c : {Case{0x00, 75488}, Case{0xFF, 61152}}) {
    const Bytes wav = soundOf(Bytes(448, c.fill));
    ASSERT_EQ(wav.size(), c.samples + 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF length leaves out its own 8 leading bytes: 44 + samples - 8.
    EXPECT_EQ(le(wav, 4, 4), c.samples + 36u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le(wav, 16, 4), 16u);     // format chunk length
    EXPECT_EQ(le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(le(wav, 24, 4), 22050u);  // samples per second
    EXPECT_EQ(le(wav, 28, 4), 22050u);  // bytes per second
    EXPECT_EQ(le(wav, 32, 2), 1u);      // bytes per frame
    EXPECT_EQ(le(wav, 34, 2), 8u);      // bits per sample
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(le(wav, 40, 4), c.samples);
  }
}

TEST(TransferSoundEncode, SampleStreamIsLeadInStartMarksImageLeadOut) {
  Bytes image = tavo::test::sampleImage();
  // A fixed first byte gives the bit checks at the end a known pattern. The checksum no longer
  // matches, which encode does not mind.
  image[0] = 0x01;
  const Bytes wav = soundOf(image);

  Bytes expected;
  for (int i = 0; i < 32; ++i) {
    const Bytes c = cyclesOf(0x55);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  for (const std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
    const Bytes c = cyclesOf(b);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  // Recorded before the image is appended, so it is the position in the WAV, header included, of
  // the first image sample.
  const std::size_t imageStart = 44 + expected.size();
  for (const std::uint8_t b : image) {
    const Bytes c = cyclesOf(b);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  for (int i = 0; i < 128; ++i) {
    const Bytes c = cyclesOf(0x55);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  ASSERT_EQ(Bytes(wav.begin() + 44, wav.end()), expected);

  // Written out by hand: the lead-in starts with a 1 bit, the marks are eight 0 bits and eight 1 bits,
  // and the image byte 0x01 is one 1 bit and seven 0 bits.
  EXPECT_EQ(Bytes(wav.begin() + 44, wav.begin() + 44 + 12),
            Bytes(TransferSound::oneBitCycle.begin(), TransferSound::oneBitCycle.end()));
  // The second bit of the lead-in byte 0x55 is 0, and it starts after the 12 samples of the first
  // bit: 44 + 12 = 56.
  EXPECT_EQ(Bytes(wav.begin() + 56, wav.begin() + 56 + 16),
            Bytes(TransferSound::zeroBitCycle.begin(), TransferSound::zeroBitCycle.end()));
  // This is 3852, worked out from the cycle lengths without cyclesOf, so a mistake in that helper
  // cannot hide in both sides of the comparison.
  EXPECT_EQ(imageStart, 44u + 32u * 112u + 128u + 96u);
  EXPECT_EQ(Bytes(wav.begin() + static_cast<std::ptrdiff_t>(imageStart),
                  wav.begin() + static_cast<std::ptrdiff_t>(imageStart) + 12),
            Bytes(TransferSound::oneBitCycle.begin(), TransferSound::oneBitCycle.end()));
  for (std::size_t bit = 1; bit < 8; ++bit) {
    // Bit 0 takes 12 samples and each later bit 16, so bit 1 starts at 3864 and bit 7 at 3960.
    const auto at = static_cast<std::ptrdiff_t>(imageStart + 12 + (bit - 1) * 16);
    EXPECT_EQ(Bytes(wav.begin() + at, wav.begin() + at + 16),
              Bytes(TransferSound::zeroBitCycle.begin(), TransferSound::zeroBitCycle.end()))
        << "bit " << bit;
  }
}

TEST(TransferSoundEncode, SameBytesGiveTheSameFileAndANewImageReplacesTheOld) {
  tavo::sound::RecordingOutput output;
  TransferSound store(output);
  store.encode(Bytes(448, 0x00));
  // The store is used again without a reset; samples left from the all-zero image would make the
  // WAV differ from that of a new store.
  store.encode(tavo::test::sampleImage());
  const Bytes second = store.wav();
  store.encode(tavo::test::sampleImage());
  EXPECT_EQ(store.wav(), second);
  EXPECT_EQ(second, soundOf(tavo::test::sampleImage()));
}

TEST(TransferSoundPlay, PlaysTheBuiltSoundOnceAndWaits) {
  tavo::sound::RecordingOutput output;
  TransferSound store(output);
  // play before the first encode is allowed and does nothing.
  store.play();
  EXPECT_TRUE(output.played.empty()) << "nothing built, nothing played";

  store.encode(tavo::test::sampleImage());
  int pumps = 0;
  store.play([&pumps] {
    ++pumps;
    return tavo::Pump::carryOn;
  });
  ASSERT_EQ(output.played.size(), 1u);
  EXPECT_EQ(output.played[0], store.wav());
  // The callback runs twice for one playback.
  EXPECT_EQ(pumps, 2);
  EXPECT_TRUE(output.files.empty());

  // The sound is still built at this point, so it is the stopNow answer alone that keeps the count
  // at 1.
  store.play([] { return tavo::Pump::stopNow; });
  EXPECT_EQ(output.played.size(), 1u) << "a closing window plays nothing";
}

}  // namespace
