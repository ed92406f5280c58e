#include "transfer/sound_level.h"

#include "transfer/pcm_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavo {

namespace {

// A sample this close to full scale counts as clipped.
constexpr float clipLevel = 0.98f;
// With a tone, a stretch counts when the tone holds at least half its power.
constexpr double toneShare = 0.5;

}  // namespace

LevelMeter::LevelMeter(const sound::PcmFormat& format, double toneHz)
    : format_(format),
      windowFrames_(std::max<std::size_t>(1, format.rate / 50)),
      cutter_(format.frameBytes()) {
  if (toneHz > 0) toneCoefficient_ = 2.0 * std::cos(2.0 * std::numbers::pi * toneHz / format.rate);
}

void LevelMeter::feed(std::span<const std::uint8_t> samples) {
  const float fullScale = fullScaleOf(format_);
  cutter_.feed(samples, [&](const std::uint8_t* frame) { take(monoOfFrame(format_, frame) / fullScale); });
}

void LevelMeter::take(float x) {
  sum_ += x;
  squares_ += static_cast<double>(x) * x;
  peak_ = std::max(peak_, std::fabs(x));
  if (toneCoefficient_ != 0) {
    const double s = x + toneCoefficient_ * s1_ - s2_;
    s2_ = s1_;
    s1_ = s;
  }
  if (++count_ == windowFrames_) closeWindow();
}

void LevelMeter::closeWindow() {
  const auto n = static_cast<double>(count_);
  const double mean = sum_ / n;
  const double energy = squares_ - n * mean * mean;  // without the DC offset
  bool counts = energy > 0;
  if (counts && toneCoefficient_ != 0) {
    const double tonePower = s1_ * s1_ + s2_ * s2_ - toneCoefficient_ * s1_ * s2_;
    counts = 2.0 * tonePower / (n * energy) >= toneShare;
  }
  if (counts) {
    const double power = 2.0 * energy / n;  // 1 for a full-scale sine
    if (!loudest_ || power > *loudest_) {
      loudest_ = power;
      clipped_ = peak_ >= clipLevel;
    }
  }
  count_ = 0;
  sum_ = squares_ = s1_ = s2_ = 0;
  peak_ = 0;
}

std::optional<double> LevelMeter::loudestDb() const {
  if (!loudest_) return std::nullopt;
  return 10.0 * std::log10(*loudest_);
}

}  // namespace tavo
