// The ALSA output driven through ALSA's "null" device, which discards what it
// is given: the hand-over to the background player and its shutdown.
#include "platform/sound/alsa_output.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> shortWav() {
  std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                   ' ', 16,  0,   0,   0, 1, 0,   1,   0,   0x22, 0x56, 0,    0,   0x22, 0x56,
                                   0,   0,   1,   0,   8, 0, 'd', 'a', 't', 'a',  0x10, 0x27, 0,   0};
  for (int i = 0; i < 10000; ++i) wav.push_back(static_cast<std::uint8_t>(128 + (i % 16 < 8 ? 60 : -60)));
  return wav;
}

TEST(AlsaOutput, PlaysReplacesAndStopsWithoutHanging) {
  auto output = tavo::sound::openAlsaOutput("null");
  if (!output) GTEST_SKIP() << "ALSA has no null device here";
  const auto wav = shortWav();
  const auto file =
      std::filesystem::temp_directory_path() / ("tavo-alsa-" + std::to_string(::getpid()) + ".wav");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

  output->playFile(file);
  output->playFile(file);                                   // replaces the first
  EXPECT_TRUE(output->playAndWait(wav, {}));                // ends the file sound, then plays to the end
  EXPECT_FALSE(output->playAndWait({wav.data(), 20}, {}));  // not a whole WAV: returns at once
  output->playFile(file.string() + ".missing");
  output->playFile(file);
  output.reset();  // stops the background player
  std::filesystem::remove(file);
}

TEST(AlsaOutput, NoOutputForADeviceThatDoesNotExist) {
  EXPECT_EQ(tavo::sound::openAlsaOutput("no-such-device-of-tavo"), nullptr);
}

}  // namespace
