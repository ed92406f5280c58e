/*
 * Checks that an image turned into a transfer sound comes back from the decoder byte for byte, and
 * that a recording without a usable sound is refused with an exact reason. Most tests go the same
 * way: transferSoundOf makes a WAV, clean turns it into bare samples, helpers spoil those samples,
 * wavOf packs them again and decodeTransferSound reads the result. The decoder takes either the
 * whole file or a reader it calls for more bytes; the readers built here keep their own position
 * and report 0 bytes at the end. The last test covers the image checksum alone, with no sound
 * involved.
 */
#include "transfer/sound_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <functional>
#include <string>
#include <vector>

#include "builder/image_format.h"
#include "platform/sound/sound_output.h"
#include "platform/sound/wav_file.h"
#include "tests/transfer/recording.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/transfer_sound.h"

namespace {

using tavo::test::Bytes;
using tavo::test::Signal;

// The recovered image; empty when there is none.
Bytes imageOf(const tavo::Result<Bytes>& decoded) { return decoded ? *decoded : Bytes{}; }

// Goes through the finished WAV and back to samples with a rate, because the helpers that add
// noise, silence or an offset work on a Signal and not on file bytes.
Signal clean(const Bytes& image) { return tavo::test::signalOf(tavo::transferSoundOf(image)); }

TEST(DecodeTransferSound, RecoversTheImageFromDegradedRecordings) {
  using namespace tavo::test;
  struct Case {
    const char* name;
    // Makes the complete WAV file for one image. Being a function, it lets the same damage be
    // applied to every image in the list below.
    std::function<Bytes(const Bytes& image)> record;
  };
  const Case cases[] = {
      {"the tool's own sound", [](const Bytes& i) { return tavo::transferSoundOf(i); }},
      {"16 bits", [](const Bytes& i) { return wavOf(clean(i), 16, 1); }},
      {"resampled to 44100 Hz", [](const Bytes& i) { return wavOf(resampled(clean(i), 44100), 16, 1); }},
      {"resampled to 48000 Hz", [](const Bytes& i) { return wavOf(resampled(clean(i), 48000), 16, 1); }},
      {"a quarter of the amplitude", [](const Bytes& i) { return wavOf(scaled(clean(i), 0.25), 8, 1); }},
      {"white noise at 20 dB", [](const Bytes& i) { return wavOf(withNoise(clean(i), 20, 1), 16, 1); }},
      {"white noise at 12 dB, at 48000 Hz",
       [](const Bytes& i) { return wavOf(withNoise(resampled(clean(i), 48000), 12, 2), 16, 1); }},
      {"DC offset", [](const Bytes& i) { return wavOf(withOffset(scaled(clean(i), 0.5), 60), 16, 1); }},
      {"a second of silence around", [](const Bytes& i) { return wavOf(padded(clean(i), 1, 1), 8, 1); }},
      {"stereo", [](const Bytes& i) { return wavOf(resampled(clean(i), 44100), 16, 2); }},
      {"all at once",
       [](const Bytes& i) {
         // The sound is resampled, scaled and shifted first; noise follows, and silence is added
         // last, so that the silent second on either side stays free of both offset and noise.
         const Signal s = withOffset(scaled(resampled(clean(i), 48000), 0.25), -20);
         return wavOf(padded(withNoise(s, 20, 7), 1, 1), 16, 2);
       }},
  };
  // Besides the varied sample, the two extremes: no bit set and all bits set, where the sound has
  // no change of data to lean on. The 0xFF image does not carry a matching checksum, yet it must
  // come back too, since a single copy is returned unchecked.
  const Bytes images[] = {tavo::test::sampleImage(), Bytes(448, 0x00), Bytes(448, 0xFF)};
  for (const auto& c : cases) {
    for (const Bytes& image : images) {
      const auto decoded = tavo::decodeTransferSound(c.record(image));
      // The reason is compared first because it is empty on success and otherwise names the cause;
      // the image comparison after it would only show an empty vector.
      EXPECT_EQ(decoded.reason(), "") << c.name;
      EXPECT_EQ(imageOf(decoded), image) << c.name << ", image starting " << int(image[0]);
    }
  }
}

TEST(DecodeTransferSound, PrefersACopyWhoseChecksumHolds) {
  const Bytes good = tavo::test::sampleImage();
  Bytes bad = good;
  // Byte 100 of the sample is 0xC5 and becomes 0xD5, so the sum of the bytes is 16 too high for
  // the stored checksum. The sound itself is still well formed.
  bad[100] ^= 0x10;
  // The bad copy comes first, so a decoder that settles for the first complete image fails here.
  // Half a second of silence lies before it and between the two copies.
  Signal twice = tavo::test::padded(clean(bad), 0.5, 0.5);
  const Signal second = clean(good);
  // Joining the samples directly works only because both signals come from clean and so share one
  // rate; twice keeps the rate of the first.
  twice.samples.insert(twice.samples.end(), second.samples.begin(), second.samples.end());

  EXPECT_EQ(imageOf(tavo::decodeTransferSound(tavo::test::wavOf(twice, 8, 1))), good);
  // A single copy is returned as it is; the caller checks it.
  EXPECT_EQ(imageOf(tavo::decodeTransferSound(tavo::transferSoundOf(bad))), bad);
}

TEST(DecodeTransferSound, SaysWhyNothingWasRecovered) {
  using namespace tavo::test;
  const Signal sound = clean(sampleImage());
  Signal cut = sound;
  // Keeps the first 60% of the samples, which is past the lead-in and start marks but short of the
  // last image byte. The failure must therefore be the early end and not a missing sound.
  cut.samples.resize(cut.samples.size() * 6 / 10);
  Signal gap = sound;
  // Blanks 400 samples in the middle of the image. The sound goes on afterwards, which is what
  // separates this case from the cut recording. The signal must be longer than 30400 samples for
  // these iterators to be valid.
  std::fill(gap.samples.begin() + 30000, gap.samples.begin() + 30400, 0.0);
  Signal slow = sound;
  // Only the stated rate changes; the samples are those of the good sound. The refusal thus rests
  // on the rate in the WAV header.
  slow.rate = 4000;
  Signal silence;
  silence.rate = 22050;
  silence.samples.assign(22050, 0.0);
  struct Case {
    const char* name;
    Bytes file;
    std::string failure;
  };
  const Case cases[] = {
      {"not a WAV", Bytes(100, 0x41), "not a WAV file"},
      {"rate too low", wavOf(slow, 8, 1), "the sample rate 4000 Hz is not supported"},
      {"silence", wavOf(silence, 8, 1), "no transfer sound found (no lead-in and start marks)"},
      {"noise", wavOf(withNoise(scaled(silence, 0), 0, 3), 16, 1),
       "no transfer sound found (no lead-in and start marks)"},
      {"cut in the image", wavOf(cut, 8, 1), "the recording ends before the image is complete"},
      {"a gap in the image", wavOf(gap, 8, 1), "the sound breaks off inside the image"},
  };
  for (const auto& c : cases) {
    const auto decoded = tavo::decodeTransferSound(c.file);
    EXPECT_EQ(decoded.reason(), c.failure) << c.name;
    // A failure carries no partial image, even where part of the data had been heard before the
    // cut or the gap.
    EXPECT_TRUE(imageOf(decoded).empty()) << c.name;
  }
}

// A reader that hands out file in pieces of the given sizes, in turn.
tavo::ReadRecording inPieces(const Bytes& file, std::vector<std::size_t> sizes) {
  // File and sizes are copied into the reader, so it stays usable after the arguments are gone.
  // Its position lives in at and turn, which is why the lambda is mutable and why a reader serves
  // for one pass only.
  return [file, sizes, at = std::size_t{0}, turn = std::size_t{0}](std::span<std::uint8_t> buffer) mutable {
    // The smallest of three limits wins: room in the buffer, bytes left and the size whose turn it
    // is. With sizes {3, 5} the pieces are 3, 5, 3, 5 and so on, until nothing is left and n is 0.
    // The list must not be empty, and a size of 0 would look like the end of the file.
    const std::size_t n = std::min({buffer.size(), file.size() - at, sizes[turn++ % sizes.size()]});
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, buffer.begin());
    at += n;
    return tavo::Result<std::size_t>(n);
  };
}

// A WAV of the given seconds of silence, made as it is read.
tavo::ReadRecording silentRecording(double seconds, std::uint32_t rate) {
  const auto frames = static_cast<std::uint64_t>(seconds * rate);
  // Room for the header and one 16-bit mono frame; the frame is dropped again below, once the
  // header has been written.
  Bytes header(tavo::sound::wavHeaderSize + 2);
  tavo::sound::writeWavHeader(header, {1, rate, 16});
  // The data size field has 32 bits, so longer recordings are capped just below its limit. Ten
  // minutes at 8000 Hz give 4800000 frames or 9600000 bytes, 0x927C00, stored low byte first as 00
  // 7C 92 00.
  const auto dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * 2, 0xFFFFFFF0u));
  for (std::size_t i = 0; i < 4; ++i) header[40 + i] = static_cast<std::uint8_t>(dataSize >> (8 * i));
  header.resize(tavo::sound::wavHeaderSize);
  // Samples are never stored: left counts down the bytes still owed, so ten minutes of recording
  // need no more memory than the header.
  return [header, left = frames * 2, sent = false](std::span<std::uint8_t> buffer) mutable {
    if (!sent) {
      sent = true;
      // The first call copies the whole header without looking at the buffer size, so the caller
      // has to offer at least that many bytes.
      std::copy(header.begin(), header.end(), buffer.begin());
      return tavo::Result<std::size_t>(header.size());
    }
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), left));
    std::fill_n(buffer.begin(), n, 0);
    left -= n;
    return tavo::Result<std::size_t>(n);
  };
}

TEST(DecodeTransferSound, ReadInPiecesGivesTheSameImage) {
  using namespace tavo::test;
  const Bytes image = sampleImage();
  // 16-bit stereo: pieces that split frames and samples.
  const Bytes file = wavOf(padded(resampled(clean(image), 44100), 0.2, 0.2), 16, 2);
  // A frame here is 4 bytes, two for each channel. Single bytes and odd sizes leave the halves of
  // a sample in different reads, so the decoder has to carry the remainder over; 70000 followed by
  // 1 mixes large and tiny reads.
  for (const auto& sizes : std::vector<std::vector<std::size_t>>{{1}, {3, 5}, {4097}, {70000, 1}}) {
    EXPECT_EQ(imageOf(tavo::decodeTransferSound(inPieces(file, sizes))), image) << sizes.front();
  }
}

// Chunks of any number and length before the format and the samples are
// passed over, read in pieces or held whole; what lies before the samples is
// bounded, and a rate the decoder cannot take is named.
TEST(DecodeTransferSound, WalksTheChunksBeforeTheSamples) {
  using namespace tavo::test;
  const Bytes image = sampleImage();
  const Bytes plain = wavOf(clean(image), 8, 1);
  // Puts extra chunks between the 12 bytes of the RIFF header and the first chunk of a good file.
  // The total size in the RIFF header stays that of the plain file, so the decoder cannot rely on
  // it to find the samples.
  const auto withChunks = [&](const std::vector<std::size_t>& sizes) {
    Bytes file(plain.begin(), plain.begin() + 12);
    for (const std::size_t size : sizes) {
      const Bytes head = {'L',
                          'I',
                          'S',
                          'T',
                          static_cast<std::uint8_t>(size),
                          static_cast<std::uint8_t>(size >> 8),
                          static_cast<std::uint8_t>(size >> 16),
                          static_cast<std::uint8_t>(size >> 24)};
      file.insert(file.end(), head.begin(), head.end());
      // RIFF pads a chunk of odd length with one byte that its size does not count: 333 is
      // followed by 334 bytes. A walk that forgets the pad looks for the next chunk one byte too
      // early.
      file.insert(file.end(), size + (size & 1), 0x7F);
    }
    file.insert(file.end(), plain.begin() + 12, plain.end());
    return file;
  };
  const struct {
    const char* name;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {"one of 2 MB", {2u << 20}},
      {"one ending where a read ends", {(1u << 20) - 20}},
      {"3000 small ones, odd sizes among them", std::vector<std::size_t>(3000, 333)},
      {"small ones and a large one", {7, 1u << 20, 9, 3u << 20, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = withChunks(c.sizes);
    EXPECT_EQ(imageOf(tavo::decodeTransferSound(file)), image);
    // For the second case, 12 header bytes, 8 bytes of chunk head and 1048556 of content make
    // exactly 1 MiB, so with full reads the next chunk head starts a new piece.
    EXPECT_EQ(imageOf(tavo::decodeTransferSound(inPieces(file, {1u << 20}))), image);
    // Small uneven pieces also cut through the 8-byte chunk heads themselves.
    EXPECT_EQ(imageOf(tavo::decodeTransferSound(inPieces(file, {4097, 13}))), image);
  }
  // A recording whose first chunk claims 100 MB: refused without reading them.
  Bytes head(plain.begin(), plain.begin() + 12);
  const std::uint32_t claimed = 100u << 20;
  // The id is followed by the claimed size, low byte first: 100 MiB is 0x06400000, hence 00 00 40
  // 06. The assertion below checks these bytes against claimed.
  for (const int b : {int{'J'}, int{'U'}, int{'N'}, int{'K'}, 0, 0, 0x40, 0x06})
    head.push_back(static_cast<std::uint8_t>(b));
  ASSERT_EQ(head[16] | head[17] << 8 | head[18] << 16 | head[19] << 24, static_cast<int>(claimed));
  std::uint64_t handedOut = 0;
  // Never reports an end: after the 20 bytes of head it supplies zeros for as long as it is asked.
  // Capturing by reference leaves the count in handedOut for the check afterwards.
  const tavo::ReadRecording endless = [&](std::span<std::uint8_t> buffer) {
    std::fill(buffer.begin(), buffer.end(), 0);
    for (std::size_t i = 0; i < buffer.size() && handedOut + i < head.size(); ++i)
      buffer[i] = head[static_cast<std::size_t>(handedOut) + i];
    handedOut += buffer.size();
    return tavo::Result<std::size_t>(buffer.size());
  };
  EXPECT_EQ(tavo::decodeTransferSound(endless).reason(),
            "the WAV file holds more than 64 MiB before its samples");
  // At most 2 MiB may have been read, far below the 64 MiB limit, so the refusal has to come from
  // the size the chunk claims and not from counting skipped bytes.
  EXPECT_LE(handedOut, 2u << 20);
  Signal still = clean(image);
  // A rate of 0 must be turned down before anything is computed from it, both for a file held
  // whole and for one read in pieces.
  still.rate = 0;
  EXPECT_EQ(tavo::decodeTransferSound(wavOf(still, 8, 1)).reason(), "the sample rate 0 Hz is not supported");
  EXPECT_EQ(tavo::decodeTransferSound(inPieces(wavOf(still, 8, 1), {100})).reason(),
            "the sample rate 0 Hz is not supported");
}

TEST(DecodeTransferSound, RefusesRecordingsOverTenMinutes) {
  // Exactly ten minutes is still accepted and searched, so the answer is that no sound was found;
  // a hundredth of a second more, about 80 frames, gives the refusal for length.
  EXPECT_EQ(tavo::decodeTransferSound(silentRecording(600, 8000)).reason(),
            "no transfer sound found (no lead-in and start marks)");
  EXPECT_EQ(tavo::decodeTransferSound(silentRecording(600.01, 8000)).reason(),
            "the recording is longer than 10 minutes; keep only the part with the transfer sound");
}

TEST(DecodeTransferSound, ReadFailureIsTheReason) {
  // Fails on the very first read. The reader's own text must arrive unchanged, without being taken
  // for a damaged or empty WAV.
  const tavo::ReadRecording failing = [](std::span<std::uint8_t>) -> tavo::Result<std::size_t> {
    return tavo::fail("cannot read x.wav: Input/output error");
  };
  EXPECT_EQ(tavo::decodeTransferSound(failing).reason(), "cannot read x.wav: Input/output error");
}

// Digital silence after the sound leaves the filters decaying towards zero;
// they must stop at zero instead of running through subnormal floats.
TEST(DecodeTransferSound, SilenceAfterTheSoundMakesNoSubnormals) {
  using namespace tavo::test;
  const Bytes file = wavOf(padded(resampled(clean(sampleImage()), 48000), 0, 3), 16, 1);
  // The floating-point flags stay set until cleared, and making the recording may have raised
  // some. Clearing them after the file is built and right before decoding ties the underflow check
  // to the decoder.
  std::feclearexcept(FE_ALL_EXCEPT);
  const auto decoded = tavo::decodeTransferSound(file);
  EXPECT_EQ(std::fetestexcept(FE_UNDERFLOW), 0);
  EXPECT_EQ(decoded.reason(), "");
}

// The last two bytes hold the sum of the bytes before them, modulo 65536 and high byte first. The
// sum of 70000 shows the wrap past 16 bits.
TEST(ImageChecksum, HoldsOnlyForAClosedImageOf448Bytes) {
  Bytes seventyThousand(tavo::imageSize, 0);
  std::fill(seventyThousand.begin(), seventyThousand.begin() + 274, 0xFF);  // 69870
  seventyThousand[274] = 130;
  const std::size_t checksumAt = tavo::imageLayout::checksum.offset;
  seventyThousand[checksumAt] = 0x11;  // 70000 mod 65536 = 0x1170
  seventyThousand[checksumAt + 1] = 0x70;
  Bytes changed = tavo::test::sampleImage();
  // Byte 17 goes from 123 to 122, so the sum is off by one: the smallest change that the checksum
  // has to notice.
  changed[17] ^= 1;
  Bytes shortImage = tavo::test::sampleImage();
  shortImage.pop_back();
  EXPECT_TRUE(tavo::imageChecksumHolds(tavo::test::sampleImage()));
  EXPECT_TRUE(tavo::imageChecksumHolds(seventyThousand));
  // Zeros sum to 0 and the stored checksum is 0 as well, so a blank image passes. A checksum that
  // holds does not show that the image has content.
  EXPECT_TRUE(tavo::imageChecksumHolds(Bytes(tavo::imageSize, 0)));
  EXPECT_FALSE(tavo::imageChecksumHolds(changed));
  EXPECT_FALSE(tavo::imageChecksumHolds(shortImage));
  EXPECT_FALSE(tavo::imageChecksumHolds(Bytes{}));
}

}  // namespace
