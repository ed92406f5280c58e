/*
 * Finds a named sound in one of two folders and hands the first file found to the sound output.
 */
#include "shell/notification_sounds.h"

#include <utility>

#include "database/data_files.h"

namespace tavo {

NotificationSounds::NotificationSounds(sound::SoundOutput& output, std::filesystem::path currentFolder,
                                       std::filesystem::path soundsFolder)
    : output_(output), currentFolder_(std::move(currentFolder)), soundsFolder_(std::move(soundsFolder)) {}

void NotificationSounds::play(std::string_view name) {
  // Pointers spare copying the paths; their order lets a file in currentFolder_ win over one of
  // the same name in soundsFolder_.
  for (const auto* folder : {&currentFolder_, &soundsFolder_}) {
    const std::filesystem::path file = findDataFile(*folder, name);
    if (!file.empty()) {
      output_.playFile(file);
      return;
    }
  }
}

}  // namespace tavo
