// Recovers the programming image from a recording of the transfer sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/result.h"
#include "platform/sound/wav_file.h"

namespace tavo {

// The longest recording decoded; a longer one is refused before the work.
inline constexpr std::uint32_t maxRecordingSeconds = 10 * 60;

// Fills the start of buffer with the next bytes of a recording: how many, 0 at
// its end, or why it could not be read.
using ReadRecording = std::function<Result<std::size_t>(std::span<std::uint8_t> buffer)>;

// Accepts WAV files of 8 or 16 bits, mono or stereo, at any rate from 8000
// to 192000 Hz, with level changes, DC offset, noise and silence around, up
// to maxRecordingSeconds long. The recording is read a block at a time, so the
// memory used does not grow with its length. The 448-byte image, or why
// nothing was recovered.
Result<std::vector<std::uint8_t>> decodeTransferSound(const ReadRecording& read);

// The same, for a WAV file held in memory.
Result<std::vector<std::uint8_t>> decodeTransferSound(std::span<const std::uint8_t> wavFile);

class BitReader;

// Decodes plain PCM samples as they come, such as a recording made while the
// sound plays; the same decoding as decodeTransferSound.
class TransferSoundListener {
 public:
  explicit TransferSoundListener(const sound::PcmFormat& format);
  ~TransferSoundListener();
  TransferSoundListener(const TransferSoundListener&) = delete;
  TransferSoundListener& operator=(const TransferSoundListener&) = delete;

  // Takes the next samples; a frame split between two blocks is kept for the next.
  void feed(std::span<const std::uint8_t> samples);
  // The image in what was heard, or why none was.
  Result<std::vector<std::uint8_t>> image() const;
  // Whether the tones of the lead-in or the start marks were heard at all.
  bool heardTones() const;
  // How many image bytes followed the first start mark before the sound broke
  // off or the recording ended: 448 for a whole image; none without a start mark.
  std::optional<std::size_t> bytesAfterStart() const;

 private:
  std::unique_ptr<BitReader> reader_;
};

}  // namespace tavo
