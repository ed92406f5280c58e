/*
 * Turns the bytes of an 8-bit WAV into samples centred on 0, alters them, and writes them back as
 * bytes for a test to feed in as a recording. The alterations take a signal and give back a new
 * one, so they can be chained, and the rate travels along inside it. Both ends rely on a header of
 * exactly 44 bytes: it is skipped on the way in, and cut off again where only the samples are
 * wanted.
 */
#include "tests/transfer/recording.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace tavo::test {

// The rate is set, not read from the header, so only a 22050 Hz mono sound comes out right. Byte
// 128 becomes 0 and 255 becomes 127; with 44 bytes or fewer the signal is empty.
Signal signalOf(const std::vector<std::uint8_t>& wav) {
  Signal s;
  s.rate = 22050;
  for (std::size_t i = 44; i < wav.size(); ++i) s.samples.push_back(static_cast<double>(wav[i]) - 128.0);
  return s;
}

Signal resampled(const Signal& in, std::uint32_t rate) {
  constexpr int taps = 16;
  const double step = static_cast<double>(in.rate) / rate;
  // Going down, the filter must also cut what the lower rate cannot carry: 44100 to 22050 gives
  // step 2 and cutoff 0.5. Going up, it stays at 1.
  const double cutoff = std::min(1.0, 1.0 / step);
  Signal out;
  out.rate = rate;
  const auto count = static_cast<std::size_t>(static_cast<double>(in.samples.size()) / step);
  const auto size = static_cast<long>(in.samples.size());
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) * step;
    const long centre = static_cast<long>(std::floor(t));
    double sum = 0;
    for (long k = centre - taps + 1; k <= centre + taps; ++k) {
      // Neighbours beyond either end count as silence.
      if (k < 0 || k >= size) continue;
      const double x = t - static_cast<double>(k);
      const double arg = std::numbers::pi * x * cutoff;
      // At x = 0 the quotient would be 0/0, so its limit is used.
      const double sinc = x == 0 ? 1.0 : std::sin(arg) / arg;
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / taps);
      sum += in.samples[static_cast<std::size_t>(k)] * cutoff * sinc * window;
    }
    out.samples.push_back(sum);
  }
  return out;
}

Signal scaled(Signal in, double factor) {
  for (double& v : in.samples) v *= factor;
  return in;
}

Signal withNoise(Signal in, double snrDb, unsigned seed) {
  double power = 0;
  for (const double v : in.samples) power += v * v;
  power /= static_cast<double>(in.samples.size());
  // 3 dB makes the noise power about half the signal's mean power. Silence in the signal lowers
  // that mean too.
  const double sigma = std::sqrt(power / std::pow(10.0, snrDb / 10.0));
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, sigma);
  for (double& v : in.samples) v += noise(random);
  return in;
}

Signal withOffset(Signal in, double offset) {
  for (double& v : in.samples) v += offset;
  return in;
}

Signal padded(const Signal& in, double secondsBefore, double secondsAfter) {
  Signal out;
  out.rate = in.rate;
  out.samples.assign(static_cast<std::size_t>(secondsBefore * in.rate), 0.0);
  out.samples.insert(out.samples.end(), in.samples.begin(), in.samples.end());
  out.samples.resize(out.samples.size() + static_cast<std::size_t>(secondsAfter * in.rate), 0.0);
  return out;
}

// Needs 0 <= from <= to <= 1, or the iterators leave the samples.
Signal part(Signal in, double from, double to) {
  const auto n = static_cast<double>(in.samples.size());
  in.samples = std::vector<double>(in.samples.begin() + static_cast<std::ptrdiff_t>(from * n),
                                   in.samples.begin() + static_cast<std::ptrdiff_t>(to * n));
  return in;
}

std::vector<std::uint8_t> wavOf(const Signal& signal, int bits, int channels) {
  const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8);
  const auto frameSize = bytesPerSample * static_cast<std::uint32_t>(channels);
  const auto dataSize = static_cast<std::uint32_t>(signal.samples.size()) * frameSize;
  std::vector<std::uint8_t> wav;
  const auto text = [&wav](const std::string& t) { wav.insert(wav.end(), t.begin(), t.end()); };
  // Lowest byte first, as WAV wants its numbers.
  const auto number = [&wav](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  text("RIFF");
  // The size counts what follows this field: the 44 header bytes less the first 8, plus the data.
  number(36 + dataSize, 4);
  text("WAVEfmt ");
  number(16, 4);
  number(1, 2);
  number(static_cast<std::uint32_t>(channels), 2);
  number(signal.rate, 4);
  number(signal.rate * frameSize, 4);
  number(frameSize, 2);
  number(static_cast<std::uint32_t>(bits), 2);
  text("data");
  number(dataSize, 4);
  for (const double v : signal.samples) {
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        wav.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(v + 128.0), 0L, 255L)));
      } else {
        // Clamped before it is narrowed, so a loud sample clips instead of wrapping round.
        const long s = std::clamp(std::lround(v * 128.0), -32768L, 32767L);
        number(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))), 2);
      }
    }
  }
  return wav;
}

std::vector<std::uint8_t> fullScalePcmOf(const Signal& signal, int channels) {
  // A peak of 127 becomes 127 * 2 * 128 = 32512, just under the limit of 32767.
  const std::vector<std::uint8_t> wav = wavOf(scaled(signal, 2.0), 16, channels);
  return {wav.begin() + 44, wav.end()};
}

}  // namespace tavo::test
