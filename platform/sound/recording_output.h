// A sound output that plays nothing and remembers what it was asked to play;
// it can be told to report every in-memory sound as not played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/sound/sound_output.h"

namespace tavo::sound {

class RecordingOutput final : public SoundOutput {
 public:
  bool playAndWait(std::span<const std::uint8_t> wav, const StopCheck& stop) override {
    if (stop && stop()) return false;
    played.emplace_back(wav.begin(), wav.end());
    return !playFails;
  }
  void playFile(const std::filesystem::path& file) override { files.push_back(file); }

  std::vector<std::vector<std::uint8_t>> played;  // in-memory sounds, in order
  std::vector<std::filesystem::path> files;       // file sounds, in order
  bool playFails = false;                         // playAndWait reports failure
};

}  // namespace tavo::sound
