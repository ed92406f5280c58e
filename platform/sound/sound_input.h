// The sound input the tool needs to hear its own transfer sound: plain PCM
// samples, a block at a time, from the moment the input is opened.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/result.h"
#include "platform/sound/wav_file.h"

namespace tavo::sound {

class SoundInput {
 public:
  virtual ~SoundInput() = default;
  // The layout of the samples read.
  virtual PcmFormat format() const = 0;
  // Fills the start of buffer with the whole frames recorded since the last
  // read, at most buffer.size() bytes: how many bytes, 0 when none are there
  // yet. Never waits: it is called between two buffers of a sound that plays.
  // A failure when the device broke.
  virtual Result<std::size_t> read(std::span<std::uint8_t> buffer) = 0;
};

// Serves prepared samples, then silence: the stand-in for a microphone.
class RecordedInput final : public SoundInput {
 public:
  RecordedInput(const PcmFormat& format, std::vector<std::uint8_t> samples)
      : format_(format), samples_(std::move(samples)) {}

  PcmFormat format() const override { return format_; }
  Result<std::size_t> read(std::span<std::uint8_t> buffer) override {
    const std::size_t frameBytes = format_.frameBytes();
    const std::size_t length = buffer.size() - buffer.size() % frameBytes;
    const std::size_t left = samples_.size() - next_;
    const std::size_t taken = std::min(length, left - left % frameBytes);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(next_), taken, buffer.begin());
    // After the samples the room is silent.
    const std::uint8_t rest = format_.bits == 8 ? 128 : 0;
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(taken),
              buffer.begin() + static_cast<std::ptrdiff_t>(length), rest);
    next_ += taken;
    return length;
  }

 private:
  PcmFormat format_;
  std::vector<std::uint8_t> samples_;
  std::size_t next_ = 0;
};

}  // namespace tavo::sound
