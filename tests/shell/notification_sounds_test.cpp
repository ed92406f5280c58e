/*
 * Runs the search for a notification sound against small folder trees made on disk. Each row gets
 * its own scratch folder and a fresh recording output, plays chimes.wav once, and the path that
 * reached the output is compared with the expected file.
 */
#include "shell/notification_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/sound/recording_output.h"
#include "tests/support/code_db.h"

namespace {

namespace fs = std::filesystem;

TEST(NotificationSounds, LooksInTheCurrentFolderThenInTheSoundsFolder) {
  struct Case {
    const char* name;
    std::vector<fs::path> files;  // made under the scratch folder
    std::vector<fs::path> dirs;
    fs::path played;  // empty: nothing
  };
  const Case cases[] = {
      {"in both", {"current/chimes.wav", "sounds/chimes.wav"}, {}, "current/chimes.wav"},
      {"only installed", {"sounds/chimes.wav"}, {}, "sounds/chimes.wav"},
      {"other case in the current folder",
       {"current/CHIMES.WAV", "sounds/chimes.wav"},
       {},
       "current/CHIMES.WAV"},
      {"a folder is not a sound", {"sounds/chimes.wav"}, {"current/chimes.wav"}, "sounds/chimes.wav"},
      {"nowhere", {"current/chord.wav", "sounds/start.wav"}, {}, ""},
  };
  for (const auto& c : cases) {
    tavo::fixture::TempDir scratch;
    fs::create_directories(scratch.path() / "current");
    fs::create_directories(scratch.path() / "sounds");
    // Four letters are content enough, as the test asks only which file is chosen.
    for (const auto& f : c.files) tavo::fixture::writeText(scratch.path() / f, "RIFF");
    for (const auto& d : c.dirs) fs::create_directories(scratch.path() / d);

    tavo::sound::RecordingOutput output;
    tavo::NotificationSounds sounds(output, scratch.path() / "current", scratch.path() / "sounds");
    sounds.play("chimes.wav");
    if (c.played.empty()) {
      EXPECT_TRUE(output.files.empty()) << c.name;
    } else {
      // Stops here on a wrong count, because the next line reads the first entry.
      ASSERT_EQ(output.files.size(), 1u) << c.name;
      // Asks whether both paths lead to the same file, so another spelling of the path does not
      // fail the row.
      EXPECT_TRUE(fs::equivalent(output.files[0], scratch.path() / c.played)) << c.name;
    }
    EXPECT_TRUE(output.played.empty()) << c.name;
  }
}

}  // namespace
