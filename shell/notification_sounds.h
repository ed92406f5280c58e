// The notification sounds, played from files without waiting.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/sound/sound_output.h"

namespace tavo {

class NotificationSounds {
 public:
  // Sounds are looked up in currentFolder, then in soundsFolder (the tool's
  // installed sounds). The output must outlive this object.
  NotificationSounds(sound::SoundOutput& output, std::filesystem::path currentFolder,
                     std::filesystem::path soundsFolder);

  // Starts the sound file named name; nothing when it is in neither folder.
  void play(std::string_view name);

 private:
  sound::SoundOutput& output_;
  std::filesystem::path currentFolder_;
  std::filesystem::path soundsFolder_;
};

}  // namespace tavo
