/*
 * Synthesises short notification sounds and packs samples as WAV files. Each sound function lists
 * its notes and hands them to render, which adds them into one buffer of doubles and converts that
 * to 16-bit samples only at the end, so overlapping notes mix without rounding in between. wavFile
 * puts such samples behind a header; render and the header must both use soundRate, or pitch and
 * length change on playback.
 */
#include "tools/artwork/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sound/wav_file.h"

namespace tavo::artwork {

namespace {

// One struck note: a sine with a few partials, a short attack and an
// exponential decay.
struct Note {
  double start;   // seconds
  double length;  // seconds
  double frequency;
  double level;  // 0..1
  double decay;  // per second
};

std::vector<std::int16_t> render(std::span<const Note> notes, double seconds) {
  const auto count = static_cast<std::size_t>(seconds * soundRate);
  std::vector<double> mix(count, 0.0);
  // Partials of a soft bell: relative frequency and level.
  constexpr double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.05}};
  for (const Note& note : notes) {
    const auto first = static_cast<std::size_t>(note.start * soundRate);
    const auto length = static_cast<std::size_t>(note.length * soundRate);
    // Samples past the end of the sound are dropped, release and all, so seconds should cover the
    // last note: in startSound 0.12 + 0.30 = 0.42 lies within 0.45.
    for (std::size_t i = 0; i < length && first + i < count; ++i) {
      const double t = static_cast<double>(i) / soundRate;
      const double attack = std::min(1.0, t / 0.004);
      const double release = std::min(1.0, (note.length - t) / 0.02);  // no click at the end
      double v = 0.0;
      for (const auto& p : partials) v += p[1] * std::sin(2.0 * std::numbers::pi * note.frequency * p[0] * t);
      // 1.52 is the sum of the partial levels (1 + 0.35 + 0.12 + 0.05), so a note never exceeds
      // its own level.
      mix[first + i] += note.level * attack * release * std::exp(-note.decay * t) * v / 1.52;
    }
  }
  std::vector<std::int16_t> samples(count);
  std::ranges::transform(mix, samples.begin(), [](double v) {
    // Clamping keeps a loud mix from overflowing the cast; full level is 32000, just under the
    // 16-bit limit of 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000.0));
  });
  return samples;
}

}  // namespace

std::vector<std::uint8_t> wavFile(std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> out(sound::wavHeaderSize, 0);
  out.reserve(sound::wavHeaderSize + samples.size() * 2);
  for (const std::int16_t s : samples) {
    // WAV data is little-endian: -2 becomes 0xFFFE and is stored as FE, then FF.
    const auto bits = static_cast<std::uint16_t>(s);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  sound::writeWavHeader(out, {.channels = 1, .rate = soundRate, .bits = 16});
  return out;
}

std::vector<std::int16_t> startSound() {
  const Note notes[] = {{0.00, 0.16, 659.26, 0.45, 9.0}, {0.12, 0.30, 987.77, 0.45, 8.0}};  // E5, B5
  return render(notes, 0.45);
}

std::vector<std::int16_t> chimesSound() {
  const Note notes[] = {{0.00, 0.50, 1046.50, 0.35, 5.0},   // C6
                        {0.13, 0.50, 1318.51, 0.35, 5.0},   // E6
                        {0.26, 0.55, 1567.98, 0.40, 4.5}};  // G6
  return render(notes, 0.85);
}

std::vector<std::int16_t> chordSound() {
  const Note notes[] = {{0.00, 0.30, 466.16, 0.40, 6.0},  // B flat 4 with E5: a tritone
                        {0.00, 0.30, 659.26, 0.30, 6.0},
                        {0.22, 0.50, 311.13, 0.45, 4.5},  // E flat 4 with A4, lower
                        {0.22, 0.50, 440.00, 0.35, 4.5}};
  return render(notes, 0.75);
}

}  // namespace tavo::artwork
