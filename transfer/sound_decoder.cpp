#include "transfer/sound_decoder.h"

#include "transfer/pcm_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "builder/image_format.h"
#include "platform/sound/wav_file.h"
#include "transfer/transfer_sound.h"

namespace tavo {

namespace {

constexpr std::int8_t gap = -1;  // the sound broke off between two bits

// Values this small are flushed to zero: after a sound, digital silence would
// otherwise leave the filters decaying through subnormal floats, which are slow.
float flushed(float v) { return std::fabs(v) < 1e-20f ? 0.0f : v; }

}  // namespace

// The samples, a block at a time, made into bits. The signal is taken as one
// channel, centred on 0 with any DC offset removed, the noise above the two
// tones smoothed away; then one bit per cycle: the time between two rising zero
// crossings gives 16 samples (0) or 12 samples (1) at the sound's own rate.
// Against noise, a crossing counts only after the signal has gone well below
// zero, and one that comes too soon after the last is taken as noise and
// passed over.
class BitReader {
 public:
  explicit BitReader(const sound::PcmFormat& format)
      : format_(format),
        toNative_(static_cast<double>(TransferSound::sampleRate) / format.rate),
        // First-order high-pass at about 20 Hz, started at the first sample's level.
        highPass_(1.0f - 2.0f * std::numbers::pi_v<float> * 20.0f / static_cast<float>(format.rate)),
        // The level follows the peaks and halves in about 3 ms.
        decay_(static_cast<float>(std::pow(0.5, 1.0 / (0.003 * format.rate)))),
        // Moving average over about 0.18 ms: keeps the two tones, takes away most
        // of the noise above them, and delays every crossing alike.
        window_(static_cast<std::size_t>(std::max(1.0, std::round(format.rate / 5500.0)))),
        cutter_(format.frameBytes()),
        recent_(window_, 0.0f) {}

  // Takes the next samples; a frame split between two blocks is kept for the next.
  void feed(std::span<const std::uint8_t> bytes) {
    cutter_.feed(bytes, [this](const std::uint8_t* frame) { take(frame); });
  }

  std::uint64_t frames() const { return frames_; }
  const std::vector<std::int8_t>& bits() const { return bits_; }

 private:
  void take(const std::uint8_t* frame) {
    const float in = monoOfFrame(format_, frame);
    if (frames_ == 0) previousIn_ = in;
    const float filtered = flushed(in - previousIn_ + highPass_ * previousOut_);
    previousIn_ = in;
    previousOut_ = filtered;

    // The window starts as silence: taking out its zeros changes nothing.
    const std::size_t slot = frames_ % window_;
    sum_ += filtered;
    sum_ -= recent_[slot];
    recent_[slot] = filtered;
    const float x = static_cast<float>(sum_ / static_cast<double>(window_));
    cross(x);
    previous_ = x;
    ++frames_;
  }

  void cross(float x) {
    level_ = flushed(std::max(std::fabs(x), level_ * decay_));
    if (x < -0.3f * level_) {
      armed_ = true;
      return;
    }
    if (!armed_ || x < 0 || frames_ == 0) return;
    armed_ = false;
    const double before = previous_;
    const double crossing = static_cast<double>(frames_ - 1) + (-before) / (x - before);
    if (haveCrossing_) {
      const double length = (crossing - lastCrossing_) * toNative_;
      if (length < 9.0) return;
      if (length > 20.0) {
        if (bits_.empty() || bits_.back() != gap) bits_.push_back(gap);
      } else {
        bits_.push_back(length < 14.0 ? 1 : 0);
      }
    }
    lastCrossing_ = crossing;
    haveCrossing_ = true;
  }

  sound::PcmFormat format_;
  double toNative_;
  float highPass_;
  float decay_;
  std::size_t window_;

  FrameCutter cutter_;
  std::uint64_t frames_ = 0;
  float previousIn_ = 0;
  float previousOut_ = 0;
  std::vector<float> recent_;
  double sum_ = 0;
  float previous_ = 0;
  float level_ = 0;
  bool armed_ = false;
  bool haveCrossing_ = false;
  double lastCrossing_ = 0;
  std::vector<std::int8_t> bits_;
};

namespace {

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

// The image in the bits of a recording: the first whole copy whose checksum
// holds, else the first whole copy.
Result<std::vector<std::uint8_t>> imageIn(const std::vector<std::int8_t>& bits) {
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
      if (bit == gap)
        whole = false;
      else if (bit == 1)
        image[k / 8] = static_cast<std::uint8_t>(image[k / 8] | 1u << (k % 8));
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

// The recording is read a part of this size at a time until its data chunk.
constexpr std::size_t headBytes = 1 << 20;
constexpr std::size_t blockBytes = 64 * 1024;
// The chunks before the data may be of any number, up to this many bytes in all.
constexpr std::uint64_t maxBeforeData = std::uint64_t{64} << 20;

// Reads until buffer is full or the recording ends: how many bytes were read.
Result<std::size_t> readFull(const ReadRecording& read, std::span<std::uint8_t> buffer) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    const auto n = read(buffer.subspan(got));
    if (!n) return fail(n.error());
    if (*n == 0) break;
    got += *n;
  }
  return got;
}

// Passes over count bytes of the recording: false when it ended first.
Result<bool> skip(const ReadRecording& read, std::uint64_t count, std::span<std::uint8_t> scratch) {
  while (count > 0) {
    const auto n =
        read(scratch.first(static_cast<std::size_t>(std::min<std::uint64_t>(count, scratch.size()))));
    if (!n) return fail(n.error());
    if (*n == 0) return false;
    count -= *n;
  }
  return true;
}

// Decodes the samples of a recording of that layout: block holds the first
// bytes of its data chunk, and more, when given, reads the rest.
Result<std::vector<std::uint8_t>> decodeData(const sound::WavLayout& layout,
                                             std::span<const std::uint8_t> block, const ReadRecording* more) {
  const sound::PcmFormat& format = layout.format;
  if (format.rate < 8000 || format.rate > 192000)
    return fail("the sample rate " + std::to_string(format.rate) + " Hz is not supported");

  const std::uint64_t maxFrames = std::uint64_t{maxRecordingSeconds} * format.rate;
  BitReader reader(format);
  std::uint64_t left = layout.dataSize;  // what the data chunk says it holds
  std::vector<std::uint8_t> buffer;
  for (;;) {
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), left));
    reader.feed(block.first(take));
    left -= take;
    if (reader.frames() > maxFrames)
      return fail("the recording is longer than " + std::to_string(maxRecordingSeconds / 60) +
                  " minutes; keep only the part with the transfer sound");
    if (left == 0 || more == nullptr) break;
    buffer.resize(blockBytes);
    const auto got = readFull(*more, buffer);
    if (!got) return fail(got.error());
    if (*got == 0) break;
    block = std::span(buffer).first(*got);
  }
  return imageIn(reader.bits());
}

// The first bit after the first start mark, if there is one.
std::optional<std::size_t> firstImageBit(const std::vector<std::int8_t>& bits) {
  for (std::size_t i = 16; i + 16 <= bits.size(); ++i) {
    if (startMarkAt(bits, i)) return i + 16;
  }
  return std::nullopt;
}

}  // namespace

TransferSoundListener::TransferSoundListener(const sound::PcmFormat& format)
    : reader_(std::make_unique<BitReader>(format)) {}

TransferSoundListener::~TransferSoundListener() = default;

void TransferSoundListener::feed(std::span<const std::uint8_t> samples) { reader_->feed(samples); }

Result<std::vector<std::uint8_t>> TransferSoundListener::image() const { return imageIn(reader_->bits()); }

bool TransferSoundListener::heardTones() const {
  // Four bytes of the lead-in: noise does not give 32 alternating bits.
  constexpr std::size_t run = 32;
  const std::vector<std::int8_t>& bits = reader_->bits();
  std::size_t alternating = 0;
  for (std::size_t i = 0; i < bits.size(); ++i) {
    const bool follows = bits[i] != gap && (alternating == 0 || bits[i] != bits[i - 1]);
    alternating = follows ? alternating + 1 : (bits[i] != gap ? 1 : 0);
    if (alternating >= run) return true;
  }
  return firstImageBit(bits).has_value();
}

std::optional<std::size_t> TransferSoundListener::bytesAfterStart() const {
  const std::vector<std::int8_t>& bits = reader_->bits();
  const auto from = firstImageBit(bits);
  if (!from) return std::nullopt;
  std::size_t whole = 0;
  while (*from + whole < bits.size() && bits[*from + whole] != gap) ++whole;
  return std::min(whole / 8, imageSize);
}

Result<std::vector<std::uint8_t>> decodeTransferSound(const ReadRecording& read) {
  std::vector<std::uint8_t> part(headBytes);
  std::uint64_t partStart = 0;  // where part begins in the recording
  const auto first = readFull(read, part);
  if (!first) return fail(first.error());
  std::size_t partLength = *first;
  bool end = partLength < part.size();
  sound::WavChunkWalk walk;
  for (;;) {
    const auto found = sound::walkWavChunks(walk, std::span(part).first(partLength), partStart, end);
    if (!found) return fail(found.error());
    if (*found) {
      const sound::WavLayout& layout = **found;
      if (layout.dataOffset < partStart) return fail("the WAV file has its format chunk far after its data");
      const auto at = static_cast<std::size_t>(layout.dataOffset - partStart);
      return decodeData(layout, std::span(part).subspan(at, partLength - at), &read);
    }
    if (walk.next > maxBeforeData)
      return fail("the WAV file holds more than " + std::to_string(maxBeforeData >> 20) +
                  " MiB before its samples");
    // The walk goes on from walk.next: what part holds of it moves to the front.
    if (walk.next < partStart + partLength) {
      const auto from = static_cast<std::size_t>(walk.next - partStart);
      std::copy(part.begin() + static_cast<std::ptrdiff_t>(from),
                part.begin() + static_cast<std::ptrdiff_t>(partLength), part.begin());
      partLength -= from;
    } else {
      const auto passed = skip(read, walk.next - (partStart + partLength), part);
      if (!passed) return fail(passed.error());
      end = !*passed;
      partLength = 0;
    }
    partStart = walk.next;
    if (!end) {
      const auto got = readFull(read, std::span(part).subspan(partLength));
      if (!got) return fail(got.error());
      partLength += *got;
      end = partLength < part.size();
    }
  }
}

Result<std::vector<std::uint8_t>> decodeTransferSound(std::span<const std::uint8_t> wavFile) {
  const auto layout = sound::parseWavLayout(wavFile);
  if (!layout) return fail(layout.error());
  return decodeData(*layout, wavFile.subspan(layout->dataOffset), nullptr);
}

}  // namespace tavo
