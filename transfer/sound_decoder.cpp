#include "transfer/sound_decoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "builder/image_format.h"
#include "platform/sound/wav_file.h"
#include "transfer/audiostore.h"

namespace tavo {

namespace {

constexpr std::int8_t gap = -1;  // the sound broke off between two bits

// The signal as one channel, centred on 0, with any DC offset removed and
// the noise above the two tones smoothed away.
std::vector<float> centredSamples(const sound::WavAudio& audio) {
  const std::size_t frames = audio.frames();
  std::vector<float> x(frames);
  const std::size_t channels = audio.channels;
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) {
      const std::size_t i = f * channels + c;
      if (audio.bits == 8) {
        sum += static_cast<float>(audio.data[i]) - 128.0f;
      } else {
        const auto lo = audio.data[2 * i];
        const auto hi = audio.data[2 * i + 1];
        sum += static_cast<float>(static_cast<std::int16_t>(lo | hi << 8));
      }
    }
    x[f] = sum / static_cast<float>(channels);
  }
  // First-order high-pass at about 20 Hz, started at the first sample's level.
  const float r = 1.0f - 2.0f * std::numbers::pi_v<float> * 20.0f / static_cast<float>(audio.rate);
  float previousIn = frames > 0 ? x[0] : 0.0f;
  float previousOut = 0;
  for (float& v : x) {
    const float out = v - previousIn + r * previousOut;
    previousIn = v;
    previousOut = out;
    v = out;
  }
  // Moving average over about 0.18 ms: keeps the two tones, takes away most
  // of the noise above them, and delays every crossing alike.
  const auto width = static_cast<std::size_t>(std::max(1.0, std::round(audio.rate / 5500.0)));
  std::vector<float> smooth(x.size());
  double sum = 0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    sum += x[n];
    if (n >= width) sum -= x[n - width];
    smooth[n] = static_cast<float>(sum / static_cast<double>(width));
  }
  return smooth;
}

// One bit per cycle: the time between two rising zero crossings gives 16
// samples (0) or 12 samples (1) at the sound's own rate. Against noise, a
// crossing counts only after the signal has gone well below zero, and one that
// comes too soon after the last is taken as noise and passed over.
std::vector<std::int8_t> bitsOf(const std::vector<float>& x, std::uint32_t rate) {
  const double toNative = static_cast<double>(audiostore::sampleRate) / rate;
  // The level follows the peaks and halves in about 3 ms.
  const float decay = static_cast<float>(std::pow(0.5, 1.0 / (0.003 * rate)));
  std::vector<std::int8_t> bits;
  bits.reserve(x.size() / 8);
  float level = 0;
  bool armed = false;
  std::optional<double> lastCrossing;
  for (std::size_t n = 0; n < x.size(); ++n) {
    level = std::max(std::fabs(x[n]), level * decay);
    if (x[n] < -0.3f * level) {
      armed = true;
    } else if (armed && x[n] >= 0 && n > 0) {
      armed = false;
      const double before = x[n - 1];
      const double crossing = static_cast<double>(n - 1) + (-before) / (x[n] - before);
      if (lastCrossing) {
        const double length = (crossing - *lastCrossing) * toNative;
        if (length < 9.0) continue;
        if (length > 20.0) {
          if (bits.empty() || bits.back() != gap) bits.push_back(gap);
        } else {
          bits.push_back(length < 14.0 ? 1 : 0);
        }
      }
      lastCrossing = crossing;
    }
  }
  return bits;
}

// Bit i starts the start mark 0x00 0xFF after at least two lead-in bytes.
bool startMarkAt(const std::vector<std::int8_t>& bits, std::size_t i) {
  if (i < 16 || bits.size() - i < 16) return false;
  for (std::size_t k = 0; k < 16; ++k) {
    if (bits[i - 16 + k] != ((k % 2 == 0) ? 1 : 0)) return false;  // 0x55, low bit first
  }
  for (std::size_t k = 0; k < 16; ++k) {
    if (bits[i + k] != (k < 8 ? 0 : 1)) return false;
  }
  return true;
}

}  // namespace

Result<std::vector<std::uint8_t>> decodeTransferSound(std::span<const std::uint8_t> wavFile) {
  const auto audio = sound::parseWav(wavFile);
  if (!audio) return fail(audio.error());
  if (audio->rate < 8000 || audio->rate > 192000)
    return fail("the sample rate " + std::to_string(audio->rate) + " Hz is not supported");
  const std::vector<std::int8_t> bits = bitsOf(centredSamples(*audio), audio->rate);
  constexpr std::size_t imageBits = imageSize * 8;

  std::vector<std::uint8_t> firstComplete;
  bool sawStart = false;
  bool brokeOff = false;
  for (std::size_t i = 16; i + 16 <= bits.size(); ++i) {
    if (!startMarkAt(bits, i)) continue;
    sawStart = true;
    const std::size_t from = i + 16;
    if (bits.size() - from < imageBits) continue;
    std::vector<std::uint8_t> image(imageSize, 0);
    bool whole = true;
    for (std::size_t k = 0; k < imageBits && whole; ++k) {
      const std::int8_t bit = bits[from + k];
      if (bit == gap) whole = false;
      else if (bit == 1) image[k / 8] = static_cast<std::uint8_t>(image[k / 8] | 1u << (k % 8));
    }
    if (!whole) {
      brokeOff = true;
      continue;
    }
    // A recording may hold the sound more than once: prefer a copy that checks.
    if (imageChecksumHolds(image)) return image;
    if (firstComplete.empty()) firstComplete = std::move(image);
  }
  if (!firstComplete.empty()) return firstComplete;
  if (!sawStart) return fail("no transfer sound found (no lead-in and start marks)");
  if (brokeOff) return fail("the sound breaks off inside the image");
  return fail("the recording ends before the image is complete");
}

}  // namespace tavo
