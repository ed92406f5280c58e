// The level of a recording: the loudest 20 ms of it, in dB against a sine at
// full scale (0 dB; a transfer sound played at full volume is about 0 dB).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/sound/wav_file.h"
#include "transfer/pcm_frame.h"

namespace tavo {

class LevelMeter {
 public:
  // With toneHz, only the stretches where that tone carries most of the sound count.
  explicit LevelMeter(const sound::PcmFormat& format, double toneHz = 0);

  // Takes the next samples; a frame split between two blocks is kept for the next.
  void feed(std::span<const std::uint8_t> samples);
  // The loudest stretch; none when nothing counted (silence, or not the tone).
  std::optional<double> loudestDb() const;
  // Whether the loudest stretch reached full scale: the recording is clipped.
  bool clipped() const { return clipped_; }

 private:
  void take(float x);
  void closeWindow();

  sound::PcmFormat format_;
  std::size_t windowFrames_;
  double toneCoefficient_ = 0;  // Goertzel, 2 cos(2 pi f / rate); 0 without a tone
  FrameCutter cutter_;
  // The window being measured.
  std::size_t count_ = 0;
  double sum_ = 0;
  double squares_ = 0;
  double s1_ = 0;
  double s2_ = 0;
  float peak_ = 0;
  // The loudest window so far (power against a full-scale sine).
  std::optional<double> loudest_;
  bool clipped_ = false;
};

}  // namespace tavo
