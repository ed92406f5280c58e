// The GIF encoder, the flags, the committed pictures and the sound files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "tools/artwork/flags.h"
#include "tools/artwork/gif_writer.h"
#include "tools/artwork/sounds.h"

namespace {

using tavo::artwork::Rgb;

// The macro is a string literal joined at compile time, so the files come from the source tree
// whatever the working directory is.
const std::filesystem::path dataDir = TAVO_SOURCE_DIR "/data";

// The format is named so that Qt reads the bytes as that format only. Bytes it cannot read give a
// null image of size 0 by 0, which the callers' size checks then report.
QImage decode(const std::vector<std::uint8_t>& bytes, const char* format) {
  return QImage::fromData(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), format);
}

// Qt reads GIF through a plugin that may be absent at run time, so tests that decode GIF ask here
// first.
bool canReadGif() { return QImageReader::supportedImageFormats().contains("gif"); }

struct GifCase {
  const char* what;
  int width, height, colours;
  int runLength;  // pixels of one colour in a row before a random change; 0 = noise
};

// The encoder is checked against Qt's own decoder, pixel by pixel. The cases aim at different
// parts of LZW coding: noise in 256 colours adds codes fast and fills the table more than once,
// while a single colour over 307200 pixels builds ever longer strings.
TEST(GifWriter, QtReadsBackEveryPixel) {
  if (!canReadGif()) GTEST_SKIP() << "Qt has no GIF reader here";
  const GifCase cases[] = {
      {"one pixel", 1, 1, 1, 0},
      {"two colours", 5, 3, 2, 0},
      {"three colours: a table of four", 17, 9, 3, 0},
      {"flag-sized, long runs", 42, 26, 5, 14},
      {"noise past the 4096-code table", 300, 200, 256, 0},
      {"one colour, long codes", 640, 480, 1, 0},
      {"sixteen colours, short runs", 123, 77, 16, 3},
  };
  // The fixed seed makes the same pixels on every run and platform, so a failure can be repeated.
  std::mt19937 random(7);
  for (const auto& c : cases) {
    std::vector<Rgb> palette;
    for (int i = 0; i < c.colours; ++i) {
      // Red equals the index, so no two entries share a colour and a wrong index cannot pass as
      // the right one. Entry 2 is 2, 253, 74.
      palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                         static_cast<std::uint8_t>((i * 37) & 0xFF)});
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width * c.height));
    std::uint8_t current = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      // A new draw may give the same colour again, so runs can be longer than runLength. With 0
      // every pixel is drawn anew; the first test also keeps the remainder from dividing by 0.
      if (c.runLength == 0 || i % static_cast<std::size_t>(c.runLength) == 0) {
        current = static_cast<std::uint8_t>(random() % static_cast<unsigned>(c.colours));
      }
      pixels[i] = current;
    }
    const auto gif = tavo::artwork::writeGif(c.width, c.height, palette, pixels);
    ASSERT_TRUE(gif.has_value()) << c.what;
    const QImage image = decode(*gif, "GIF").convertToFormat(QImage::Format_RGB32);
    // Stops the test on a wrong size, since the loops below would otherwise ask for pixels outside
    // the image.
    ASSERT_EQ(image.size(), QSize(c.width, c.height)) << c.what;
    // Wrong pixels are counted and reported once per picture; a check on each pixel could print
    // hundreds of thousands of messages.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const Rgb& want = palette[pixels[static_cast<std::size_t>(y * c.width + x)]];
        const QRgb got = image.pixel(x, y);
        if (qRed(got) != want[0] || qGreen(got) != want[1] || qBlue(got) != want[2]) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST(GifWriter, RefusesInconsistentInput) {
  const std::vector<Rgb> two = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
  const std::vector<Rgb> none;
  // One entry more than the 256 that an 8-bit index can reach.
  const std::vector<Rgb> tooMany(257, Rgb{1, 2, 3});
  const std::vector<std::uint8_t> four = {0, 1, 1, 0};
  const std::vector<std::uint8_t> badIndex = {0, 1, 2, 0};
  EXPECT_FALSE(tavo::artwork::writeGif(2, 2, none, four));
  EXPECT_FALSE(tavo::artwork::writeGif(2, 2, tooMany, four));
  EXPECT_FALSE(tavo::artwork::writeGif(3, 2, two, four));  // too few pixels
  EXPECT_FALSE(tavo::artwork::writeGif(0, 4, two, four));
  EXPECT_FALSE(tavo::artwork::writeGif(2, 2, two, badIndex));  // index past the palette
  // The same palette and pixels as in the refused 3 by 2 call, so there only the size was at
  // fault: 6 pixels wanted, 4 given.
  EXPECT_TRUE(tavo::artwork::writeGif(2, 2, two, four));
}

// The flags must come back exactly, which also keeps each drawing within the 256 colours a GIF
// palette holds.
TEST(Flags, EveryLanguageSurvivesTheGifEncoder) {
  if (!canReadGif()) GTEST_SKIP() << "Qt has no GIF reader here";
  for (const char* code : {"it", "en", "de", "fr", "es"}) {
    const QImage flag = tavo::artwork::drawFlag(code);
    ASSERT_EQ(flag.size(), QSize(tavo::artwork::flagWidth, tavo::artwork::flagHeight)) << code;
    const auto gif = tavo::artwork::gifFromImage(flag);
    ASSERT_TRUE(gif.has_value()) << code;
    // Both sides are brought to one pixel format, so the comparison is about colours and not about
    // how they are stored.
    EXPECT_EQ(decode(*gif, "GIF").convertToFormat(QImage::Format_RGB32),
              flag.convertToFormat(QImage::Format_RGB32))
        << code;
  }
  EXPECT_TRUE(tavo::artwork::drawFlag("xx").isNull());
}

TEST(Flags, PicturesOfMoreThan256ColoursAreRefused) {
  QImage image(32, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y) {
    // Red takes 32 values and green 16, which makes 512 different colours. The 16 by 16 copy below
    // keeps 16 of each, exactly 256, and so sits right on the limit.
    for (int x = 0; x < 32; ++x) image.setPixel(x, y, qRgb(x * 8, y * 16, 0));
  }
  EXPECT_FALSE(tavo::artwork::gifFromImage(image).has_value());
  EXPECT_TRUE(tavo::artwork::gifFromImage(image.copy(0, 0, 16, 16)).has_value());
}

TEST(CommittedPictures, HaveTheirAgreedSizes) {
  struct Case {
    std::string name;
    int width, height;
  };
  std::vector<Case> cases = {{"background.png", 500, 280},
                             {"logo.png", 200, 30},
                             {"keypad-usb.png", 82, 100},
                             {"keypad-sound.png", 82, 100}};
  for (const char* code : {"it", "en", "de", "fr", "es"})
    cases.push_back({std::string(code) + ".gif", 42, 26});
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    cases.push_back({"icons/tavo-setup-" + std::to_string(size) + ".png", size, size});
  }
  for (const auto& c : cases) {
    // The name is split because findDataFile takes a folder and a plain file name. For a name
    // without a folder the parent path is empty and the search stays in dataDir.
    const auto file = tavo::findDataFile(dataDir / std::filesystem::path(c.name).parent_path(),
                                         std::filesystem::path(c.name).filename().string());
    ASSERT_FALSE(file.empty()) << c.name;
    const auto bytes = tavo::readWholeFile(file);
    ASSERT_TRUE(bytes.has_value()) << c.name;
    const bool gif = c.name.ends_with(".gif");
    // Skipped only after the file was found and read, so a missing flag picture still fails where
    // Qt cannot decode GIF.
    if (gif && !canReadGif()) continue;
    EXPECT_EQ(decode(*bytes, gif ? "GIF" : "PNG").size(), QSize(c.width, c.height)) << c.name;
  }
}

// Reads a little-endian number by starting at its highest byte and shifting: 0A 00 00 00 gives 10.
// It takes up to 4 bytes and checks no bounds, so callers verify the size first.
std::uint32_t little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

TEST(Sounds, WavHeaderDescribesTheSamples) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
  const auto wav = tavo::artwork::wavFile(samples);
  // A 44-byte header and five samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF length leaves out the tag and the length field themselves, 8 bytes, so it is 46 here.
  EXPECT_EQ(little(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(little(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(little(wav, 22, 2), 1u);  // mono
  EXPECT_EQ(little(wav, 24, 4), static_cast<std::uint32_t>(tavo::artwork::soundRate));
  EXPECT_EQ(little(wav, 28, 4), static_cast<std::uint32_t>(tavo::artwork::soundRate * 2));
  EXPECT_EQ(little(wav, 32, 2), 2u);
  EXPECT_EQ(little(wav, 34, 2), 16u);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(little(wav, 40, 4), 10u);
  // Sample 3 starts at 44 + 3 * 2 = 50. The two extreme samples have to come through unclamped,
  // -32768 as 0x8000.
  EXPECT_EQ(little(wav, 50, 2), 0x7FFFu);
  EXPECT_EQ(little(wav, 52, 2), 0x8000u);
}

TEST(Sounds, CommittedFilesAreShort16BitPcm) {
  for (const char* name : {"start.wav", "chimes.wav", "chord.wav"}) {
    const auto wav = tavo::readWholeFile(tavo::findDataFile(dataDir, name));
    ASSERT_TRUE(wav.has_value()) << name;
    // The header fields read below end at byte 43, so a shorter file must stop the test here.
    ASSERT_GE(wav->size(), 44u) << name;
    EXPECT_EQ(std::string(wav->begin(), wav->begin() + 4), "RIFF") << name;
    EXPECT_EQ(little(*wav, 20, 2), 1u) << name;
    EXPECT_EQ(little(*wav, 34, 2), 16u) << name;
    const std::uint32_t rate = little(*wav, 24, 4);
    const std::uint32_t frameBytes = little(*wav, 32, 2);
    const std::uint32_t dataBytes = little(*wav, 40, 4);
    ASSERT_GT(rate, 0u);
    // Zero here would make the integer division below undefined.
    ASSERT_GT(frameBytes, 0u);
    // Holds only when the samples follow a plain 44-byte header and run to the end of the file,
    // which is also what makes the fixed offsets above valid.
    EXPECT_EQ(dataBytes + 44, wav->size()) << name;
    // The inner division counts whole frames, the outer one turns them into seconds: 22050 bytes
    // in 2-byte frames at 22050 Hz are 11025 frames, or 0.5 s.
    const double seconds = static_cast<double>(dataBytes / frameBytes) / rate;
    EXPECT_GT(seconds, 0.1) << name;
    EXPECT_LT(seconds, 1.0) << name;
  }
}

}  // namespace
