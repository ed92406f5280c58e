// The sound output the tool needs: a WAV image played to its end, and a WAV
// file started without waiting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace tavo::sound {

// Asked between two buffers of a sound: true ends the playing there. May be empty.
using StopCheck = std::function<bool()>;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Plays a whole WAV file held in memory and returns when it has been played.
  // False when it could not be played to its end (not a WAV file the output
  // takes, the device failed, or stop said so); it then returns at once.
  virtual bool playAndWait(std::span<const std::uint8_t> wav, const StopCheck& stop) = 0;
  // Starts a WAV file and returns at once; a newer sound replaces an older one.
  virtual void playFile(const std::filesystem::path& file) = 0;
};

// Plays nothing.
class SilentOutput final : public SoundOutput {
 public:
  bool playAndWait(std::span<const std::uint8_t>, const StopCheck&) override { return true; }
  void playFile(const std::filesystem::path&) override {}
};

// Plays nothing and says so: the output when no sound device opens, and the
// stand-in for one that fails.
class UnavailableOutput final : public SoundOutput {
 public:
  bool playAndWait(std::span<const std::uint8_t>, const StopCheck&) override { return false; }
  void playFile(const std::filesystem::path&) override {}
};

}  // namespace tavo::sound
