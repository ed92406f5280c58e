// The sound check: the transfer sound (or a test tone) is played while the
// microphone records, and what was heard is judged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/sound/sound_input.h"
#include "platform/sound/sound_output.h"
#include "transfer/sound_decoder.h"
#include "transfer/sound_level.h"
#include "transfer/transfer_sound.h"

namespace tavo {

// Below this level the tones were heard, but too quietly for the remote.
inline constexpr double quietBelowDb = -24.0;
// The level a test tone is best heard at, for the advice how much to raise it.
inline constexpr double wantedDb = -12.0;
// Above this level the test tone is too loud: it may distort.
inline constexpr double loudAboveDb = -3.0;
// How long the recording goes on after the sound, for the output's delay.
inline constexpr double recordingTailSeconds = 1.5;

enum class SoundVerdict {
  exact,         // heard, and the image decoded exactly
  damaged,       // heard, but the image did not come through whole
  tooQuiet,      // heard, below quietBelowDb
  nothingHeard,  // no tone heard: a muted output, or the wrong output device
  noMicrophone,  // no capture device to check with
};

// Which part of the sound was damaged.
enum class SoundDamage {
  none,
  noStart,     // the lead-in and start marks were not recognised
  brokeOff,    // the sound broke off, or ended, inside the image
  wrongBytes,  // the whole image came through, but with other bytes
};

struct SoundCheck {
  SoundVerdict verdict = SoundVerdict::nothingHeard;
  std::optional<double> levelDb;  // the loudest 20 ms recorded; none for silence
  SoundDamage damage = SoundDamage::none;
  std::size_t bytesHeard = 0;  // brokeOff: image bytes heard before the break
  std::size_t firstWrong = 0;  // wrongBytes: the first image byte that differs
  std::size_t wrongCount = 0;  // wrongBytes: how many differ
};

// The verdict on a recording, from what the decoder and the level meter made
// of it and the image that was played.
SoundCheck judgeRecording(const TransferSoundListener& heard, const LevelMeter& level,
                          std::span<const std::uint8_t> image);

// The same, for plain samples held in memory.
SoundCheck checkRecording(const sound::PcmFormat& format, std::span<const std::uint8_t> samples,
                          std::span<const std::uint8_t> image);

// What playing with the microphone open gave.
struct CheckRun {
  SoundCheck check;
  bool played = false;                  // the output played the sound to its end
  std::vector<std::uint8_t> recording;  // the samples, when they were to be kept; else empty
};

// Plays wav, the transfer sound of image, while input records, and decodes
// the recording as it comes in. The recording ends recordingTailSeconds after
// the sound's length, and is kept in memory only when keep is true; its
// memory otherwise does not grow with the recording. stop is asked between
// two buffers of the sound.
CheckRun checkTransferSound(sound::SoundOutput& output, sound::SoundInput& input,
                            std::span<const std::uint8_t> wav, std::span<const std::uint8_t> image,
                            const sound::StopCheck& stop, bool keep = false);

// The level test before a transfer.
enum class LevelAdvice {
  right,         // loud enough and clean
  raise,         // too quiet: raise the volume
  lower,         // too loud, or clipped: lower the volume
  nothingHeard,  // the tone was not heard
  noMicrophone,  // no capture device to check with
};

struct LevelTest {
  LevelAdvice advice = LevelAdvice::nothingHeard;
  std::optional<double> levelDb;  // the tone's level, when it was heard
  bool played = false;
};

// The test tone: about one second of the 0-bit tone, as loud as the transfer sound.
std::vector<std::uint8_t> testToneWav();
// The frequency of the test tone, that of the 0-bit cycle: 1378.125 Hz.
inline constexpr double testToneHz =
    static_cast<double>(TransferSound::sampleRate) / TransferSound::zeroBitCycle.size();

// How many dB to raise the volume by for a tone heard at levelDb, a whole number.
int volumeToRaiseDb(double levelDb);

// The advice for a measured test tone.
LevelAdvice adviseLevel(const LevelMeter& level);

// Plays the test tone while input records, and measures it.
LevelTest testSoundLevel(sound::SoundOutput& output, sound::SoundInput& input, const sound::StopCheck& stop);

}  // namespace tavo
