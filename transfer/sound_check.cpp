/*
 * Plays a sound while the microphone records, then judges what came back: the transfer sound
 * against its image, or a test tone by its level. Both run through one loop that hands each
 * recorded block to a callback, which feeds the decoder and meter as the sound goes on. Judging
 * begins only once that loop has returned.
 */
#include "transfer/sound_check.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "builder/image_format.h"
#include "transfer/transfer_sound.h"

namespace tavo {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t blockBytes = 8192;

// Plays wav while input records, each block to take: between two buffers of
// the playing and then until the sound's length and the tail are recorded.
// Every wait is bounded: two seconds past that length at most. Whether the
// sound was played to its end.
bool playWhileRecording(sound::SoundOutput& output, sound::SoundInput& input,
                        std::span<const std::uint8_t> wav,
                        const std::function<void(std::span<const std::uint8_t>)>& take,
                        const sound::StopCheck& stop) {
  const auto audio = sound::parseWav(wav);
  const double seconds = audio ? static_cast<double>(audio->frames()) / audio->rate : 0.0;
  const sound::PcmFormat format = input.format();
  // The cast drops a part frame before the multiplication, so the total is whole frames. Two
  // seconds at 44100 Hz in 2-byte frames give 3.5 * 44100 = 154350 frames, or 308700 bytes. A wav
  // that does not parse counts as 0 seconds, which leaves only the tail.
  const auto wanted =
      static_cast<std::uint64_t>((seconds + recordingTailSeconds) * format.rate) * format.frameBytes();
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(seconds + recordingTailSeconds + 2.0));
  std::vector<std::uint8_t> block(blockBytes - blockBytes % format.frameBytes());
  std::uint64_t recorded = 0;
  bool broken = false;
  // What the device holds now, without waiting for more: whether there was any.
  const auto drain = [&] {
    // A failed read sets broken for good, so neither this loop nor the one after the playing reads
    // again; what was taken before still counts.
    bool any = false;
    while (!broken && recorded < wanted) {
      const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), wanted - recorded));
      const auto got = input.read(std::span(block).first(room));
      if (!got) broken = true;
      if (!got || *got == 0) break;
      take(std::span(block).first(*got));
      recorded += *got;
      any = true;
    }
    return any;
  };
  // The playing holds this thread, so the input is emptied from its stop callback, between
  // buffers.
  const bool played = output.playAndWait(wav, [&] {
    drain();
    return stop && stop();
  });
  if (stop && stop()) return played;
  // The deadline was set before the playing began, so an input that delivers nothing cannot hold
  // the loop.
  while (!broken && recorded < wanted && Clock::now() < deadline && !(stop && stop())) {
    // Sleeps only when the device had nothing, to avoid spinning.
    if (!drain()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return played;
}

}  // namespace

SoundCheck judgeRecording(const TransferSoundListener& heard, const LevelMeter& level,
                          std::span<const std::uint8_t> image) {
  SoundCheck check;
  check.levelDb = level.loudestDb();
  // The order of the tests matters: a level means little until tones are recognised, and a
  // recording below quietBelowDb is tooQuiet even if it would decode exactly.
  if (!heard.heardTones()) {
    check.verdict = SoundVerdict::nothingHeard;
    return check;
  }
  if (check.levelDb && *check.levelDb < quietBelowDb) {
    check.verdict = SoundVerdict::tooQuiet;
    return check;
  }
  const auto decoded = heard.image();
  // With both ends given, std::equal also compares the lengths.
  if (decoded && std::equal(decoded->begin(), decoded->end(), image.begin(), image.end())) {
    check.verdict = SoundVerdict::exact;
    return check;
  }
  check.verdict = SoundVerdict::damaged;
  // The decoder also returns a whole copy whose checksum fails, so the wrong bytes can be counted
  // here.
  if (decoded && decoded->size() == image.size()) {
    check.damage = SoundDamage::wrongBytes;
    for (std::size_t i = 0; i < image.size(); ++i) {
      if ((*decoded)[i] == image[i]) continue;
      // The count is still 0 only at the first difference: bytes 5 and 9 wrong give firstWrong 5
      // and wrongCount 2.
      if (check.wrongCount++ == 0) check.firstWrong = i;
    }
  } else if (const auto bytes = heard.bytesAfterStart()) {
    check.damage = SoundDamage::brokeOff;
    check.bytesHeard = *bytes;
  } else {
    check.damage = SoundDamage::noStart;
  }
  return check;
}

SoundCheck checkRecording(const sound::PcmFormat& format, std::span<const std::uint8_t> samples,
                          std::span<const std::uint8_t> image) {
  TransferSoundListener heard(format);
  LevelMeter level(format);
  heard.feed(samples);
  level.feed(samples);
  return judgeRecording(heard, level, image);
}

CheckRun checkTransferSound(sound::SoundOutput& output, sound::SoundInput& input,
                            std::span<const std::uint8_t> wav, std::span<const std::uint8_t> image,
                            const sound::StopCheck& stop, bool keep) {
  CheckRun run;
  TransferSoundListener heard(input.format());
  LevelMeter level(input.format());
  run.played = playWhileRecording(
      output, input, wav,
      [&](std::span<const std::uint8_t> block) {
        heard.feed(block);
        level.feed(block);
        if (keep) run.recording.insert(run.recording.end(), block.begin(), block.end());
      },
      stop);
  run.check = judgeRecording(heard, level, image);
  return run;
}

std::vector<std::uint8_t> testToneWav() {
  // 1378 cycles of 16 samples: one second, less a few samples.
  constexpr std::size_t cycles = TransferSound::sampleRate / TransferSound::zeroBitCycle.size();
  // One byte a sample: 1378 * 16 = 22048 bytes follow the space for the header.
  std::vector<std::uint8_t> wav(sound::wavHeaderSize + cycles * TransferSound::zeroBitCycle.size());
  for (std::size_t i = 0; i < cycles; ++i) {
    std::copy(TransferSound::zeroBitCycle.begin(), TransferSound::zeroBitCycle.end(),
              wav.begin() +
                  static_cast<std::ptrdiff_t>(sound::wavHeaderSize + i * TransferSound::zeroBitCycle.size()));
  }
  sound::writeWavHeader(wav, {.channels = 1, .rate = TransferSound::sampleRate, .bits = 8});
  return wav;
}

// Rounds up, so -20.5 dB gives 8.5 and then 9. Where adviseLevel says raise, the result is at
// least 13; above wantedDb it is zero or negative.
int volumeToRaiseDb(double levelDb) { return static_cast<int>(std::ceil(wantedDb - levelDb)); }

LevelAdvice adviseLevel(const LevelMeter& level) {
  const auto db = level.loudestDb();
  if (!db) return LevelAdvice::nothingHeard;
  // Clipping is tested before quietness, so a clipped tone is never advised louder. Exactly -3 or
  // -24 dB, unclipped, counts as right.
  if (level.clipped() || *db > loudAboveDb) return LevelAdvice::lower;
  if (*db < quietBelowDb) return LevelAdvice::raise;
  return LevelAdvice::right;
}

LevelTest testSoundLevel(sound::SoundOutput& output, sound::SoundInput& input, const sound::StopCheck& stop) {
  LevelTest test;
  // The meter is given the tone's frequency here, unlike in the transfer check, and no decoder
  // runs: the advice rests on the level and clipping alone.
  LevelMeter level(input.format(), testToneHz);
  const auto tone = testToneWav();
  test.played = playWhileRecording(
      output, input, tone, [&](std::span<const std::uint8_t> block) { level.feed(block); }, stop);
  test.advice = adviseLevel(level);
  test.levelDb = level.loudestDb();
  return test;
}

}  // namespace tavo
