// The notification sounds, played from files without waiting.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/sound/sound_output.h"

namespace tavo {

class suoni {
 public:
  // Sounds are looked up in currentFolder, then in soundsFolder (the tool's
  // installed sounds). The output must outlive this object.
  suoni(sound::SoundOutput& output, std::filesystem::path currentFolder,
        std::filesystem::path soundsFolder);

  // Starts the sound file named suono; nothing when it is in neither folder.
  void eseguisuono(std::string_view suono);

 private:
  sound::SoundOutput& output_;
  std::filesystem::path currentFolder_;
  std::filesystem::path soundsFolder_;
};

}  // namespace tavo
