/*
 * Plays a named sound from the first of two folders that has it, so a file in the current folder
 * takes the place of an installed one.
 */
#include "transfer/suoni.h"

#include <utility>

#include "database/data_files.h"

namespace tavo {

suoni::suoni(sound::SoundOutput& output, std::filesystem::path currentFolder,
             std::filesystem::path soundsFolder)
    : output_(output), currentFolder_(std::move(currentFolder)), soundsFolder_(std::move(soundsFolder)) {}

void suoni::eseguisuono(std::string_view suono) {
  for (const auto* folder : {&currentFolder_, &soundsFolder_}) {
    const std::filesystem::path file = findDataFile(*folder, suono);
    if (!file.empty()) {
      output_.playFile(file);
      return;
    }
  }
}

}  // namespace tavo
