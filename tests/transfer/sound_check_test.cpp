// The sound check with stand-ins for the speaker and the microphone: the
// verdict and its details from prepared recordings, the level, what is kept,
// and the advice of the test tone.
#include "transfer/sound_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/sound/recording_output.h"
#include "platform/sound/sound_input.h"
#include "tests/transfer/recording.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/transfer_sound.h"

namespace {

using tavo::SoundDamage;
using tavo::SoundVerdict;
using tavo::test::Bytes;
using tavo::test::Signal;

// What a microphone in the room hears of a sound: silence before and after.
Signal heardOf(const Bytes& wav) { return tavo::test::padded(tavo::test::signalOf(wav), 0.25, 0.25); }

// A microphone that gives signal in the given layout.
tavo::sound::RecordedInput microphone(const Signal& signal, std::uint16_t channels) {
  // The rate comes from the signal, so a test picks the microphone's rate by resampling first. The
  // channel count has to be the same in the format and in the samples.
  return {{.channels = channels, .rate = signal.rate, .bits = 16},
          tavo::test::fullScalePcmOf(signal, channels)};
}

// Each case plays the same sound and changes only what the microphone gives back, so the verdict
// depends on the recording alone.
TEST(SoundCheck, VerdictsFromRecordings) {
  using namespace tavo::test;
  const Bytes image = sampleImage();
  const Bytes wav = tavo::transferSoundOf(image);
  // The sound of an image with bytes 100 to 102 changed.
  Bytes other = image;
  // XOR with a value other than 0 changes each of the three bytes for certain, whatever the image
  // holds there.
  for (std::size_t i = 100; i < 103; ++i) other[i] ^= 0x5A;
  struct Case {
    const char* name;
    // Built only when its case runs; the lambdas refer to wav and other, which outlive the loop.
    std::function<Signal()> heard;
    std::uint16_t channels;
    SoundVerdict verdict;
    SoundDamage damage;
  };
  // The factors are amplitudes: 0.1 is -20 dB and must still be exact, 0.0316 is -30 dB and is too
  // quiet. In the noise case the sound shrinks to a thousandth, and -40 dB then makes the noise
  // 100 times that, a tenth of the original strength. So it is about as strong as the 20 dB
  // quieter sound, yet must count as nothing heard.
  const std::vector<Case> cases = {
      {"the sound itself", [&] { return heardOf(wav); }, 1, SoundVerdict::exact, SoundDamage::none},
      {"48 kHz stereo", [&] { return resampled(heardOf(wav), 48000); }, 2, SoundVerdict::exact,
       SoundDamage::none},
      {"20 dB quieter", [&] { return scaled(heardOf(wav), 0.1); }, 1, SoundVerdict::exact, SoundDamage::none},
      {"30 dB quieter", [&] { return scaled(heardOf(wav), 0.0316); }, 1, SoundVerdict::tooQuiet,
       SoundDamage::none},
      {"other bytes", [&] { return heardOf(tavo::transferSoundOf(other)); }, 1, SoundVerdict::damaged,
       SoundDamage::wrongBytes},
      {"cut short", [&] { return tavo::test::part(heardOf(wav), 0, 0.6); }, 1, SoundVerdict::damaged,
       SoundDamage::brokeOff},
      {"its start lost", [&] { return tavo::test::part(heardOf(wav), 0.2, 1); }, 1, SoundVerdict::damaged,
       SoundDamage::noStart},
      {"silence", [&] { return scaled(heardOf(wav), 0); }, 1, SoundVerdict::nothingHeard, SoundDamage::none},
      {"noise only", [&] { return withNoise(scaled(heardOf(wav), 1e-3), -40, 3); }, 1,
       SoundVerdict::nothingHeard, SoundDamage::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tavo::sound::RecordingOutput speaker;
    auto input = microphone(c.heard(), c.channels);
    const auto run = tavo::checkTransferSound(speaker, input, wav, image, {});
    EXPECT_TRUE(run.played);
    // Stops the test here if nothing was played, since the next line reads the first entry.
    ASSERT_EQ(speaker.played.size(), 1u);
    EXPECT_EQ(speaker.played[0], wav);
    EXPECT_EQ(run.check.verdict, c.verdict);
    EXPECT_EQ(run.check.damage, c.damage);
    // Keeping the recording was not asked for, so none may come back.
    EXPECT_TRUE(run.recording.empty());
  }
}

TEST(SoundCheck, WhereTheDamageIs) {
  const Bytes image = tavo::test::sampleImage();
  const Bytes wav = tavo::transferSoundOf(image);
  Bytes other = image;
  for (std::size_t i = 100; i < 103; ++i) other[i] ^= 0x5A;
  const tavo::sound::PcmFormat mono{.channels = 1, .rate = 22050, .bits = 8};
  const Bytes otherWav = tavo::transferSoundOf(other);
  // checkRecording takes bare samples in the given format, so the 44 header bytes are left out.
  const auto wrong = tavo::checkRecording(mono, {otherWav.data() + 44, otherWav.size() - 44}, image);
  // Positions count from 0 within the image, so the first changed byte is reported as 100.
  EXPECT_EQ(wrong.firstWrong, 100u);
  EXPECT_EQ(wrong.wrongCount, 3u);

  // Cut inside image byte 200: lead-in and start marks take 3808 samples.
  std::size_t samples = 3808;
  // A 1 bit lasts 12 samples and a 0 bit 16, so the length depends on the data: a byte of 0x0F
  // takes 4 * 12 + 4 * 16 = 112.
  for (std::size_t i = 0; i < 200; ++i) {
    for (int bit = 0; bit < 8; ++bit) samples += (image[i] >> bit & 1) ? 12u : 16u;
  }
  // A byte takes at least 8 * 12 = 96 samples, so 60 more end inside byte 200. Bytes 0 to 199 are
  // whole, which makes 200 heard.
  const auto brokeOff = tavo::checkRecording(mono, {wav.data() + 44, samples + 60}, image);
  EXPECT_EQ(brokeOff.damage, SoundDamage::brokeOff);
  EXPECT_EQ(brokeOff.bytesHeard, 200u);
}

TEST(SoundCheck, LevelAgainstFullScale) {
  const Bytes image = tavo::test::sampleImage();
  const Bytes wav = tavo::transferSoundOf(image);
  for (const double db : {0.0, -6.0, -20.0, -40.0}) {
    // Decibels to an amplitude factor: -20 gives 0.1, -6 about 0.5.
    const Signal heard = tavo::test::scaled(heardOf(wav), std::pow(10.0, db / 20));
    const Bytes pcm = tavo::test::fullScalePcmOf(heard, 1);
    const auto check = tavo::checkRecording({.channels = 1, .rate = 22050, .bits = 16}, pcm, image);
    ASSERT_TRUE(check.levelDb.has_value());
    // Peaks of 127 are written as 32512 of 32768, about 0.07 dB under full scale, which the
    // tolerance has to allow for.
    EXPECT_NEAR(*check.levelDb, db, 0.3);
  }
}

// Samples that come in pieces splitting frames and samples are heard as when
// they come whole.
TEST(SoundCheck, PiecesThatSplitFramesAreHeardAsWhole) {
  const Bytes image = tavo::test::sampleImage();
  const Signal heard = tavo::test::scaled(heardOf(tavo::transferSoundOf(image)), 0.5);
  const Bytes pcm = tavo::test::fullScalePcmOf(heard, 2);
  const tavo::sound::PcmFormat format{.channels = 2, .rate = 22050, .bits = 16};
  const auto whole = tavo::checkRecording(format, pcm, image);
  ASSERT_EQ(whole.verdict, SoundVerdict::exact);
  // Without this, two missing levels would compare as equal below and prove nothing.
  ASSERT_TRUE(whole.levelDb.has_value());
  // A frame is 4 bytes here. Pieces of 1 split every sample, pieces of 3 split samples and frames
  // at shifting places, and 4097 is one byte more than 1024 frames, so the split moves on with
  // each piece.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4097}}) {
    tavo::TransferSoundListener listener(format);
    tavo::LevelMeter level(format);
    for (std::size_t at = 0; at < pcm.size(); at += piece) {
      // The last piece is usually shorter; without the min, subspan would reach past the end of
      // the samples.
      const auto part = std::span(pcm).subspan(at, std::min(piece, pcm.size() - at));
      listener.feed(part);
      level.feed(part);
    }
    // Judged once, after both have been fed everything.
    const auto check = tavo::judgeRecording(listener, level, image);
    EXPECT_EQ(check.verdict, SoundVerdict::exact) << piece;
    // Compared exactly, not nearly: the same samples must give the same level however they were
    // cut up.
    EXPECT_EQ(check.levelDb, whole.levelDb) << piece;
  }
}

TEST(SoundCheck, TheRecordingIsKeptOnlyWhenAskedAndIsBounded) {
  const Bytes image = tavo::test::sampleImage();
  const Bytes wav = tavo::transferSoundOf(image);
  tavo::sound::RecordingOutput speaker;
  auto input = microphone(heardOf(wav), 1);
  // The last argument asks for the recording to be kept.
  const auto run = tavo::checkTransferSound(speaker, input, wav, image, {}, true);
  EXPECT_EQ(run.check.verdict, SoundVerdict::exact);
  // The sound's length and the tail, whatever the microphone could still give.
  const double seconds = static_cast<double>(run.recording.size()) / (2 * 22050);
  // One second is 2 * 22050 = 44100 bytes of 16-bit mono. The tolerance of 0.001 s is about 22
  // samples.
  EXPECT_NEAR(seconds, static_cast<double>(wav.size() - 44) / 22050 + tavo::recordingTailSeconds, 0.001);
}

TEST(SoundCheck, SoundThatCannotBePlayedOrIsStopped) {
  const Bytes image = tavo::test::sampleImage();
  const Bytes wav = tavo::transferSoundOf(image);
  tavo::sound::RecordingOutput failing;
  failing.playFails = true;
  auto input = microphone(heardOf(wav), 1);
  EXPECT_FALSE(tavo::checkTransferSound(failing, input, wav, image, {}).played);

  tavo::sound::RecordingOutput speaker;
  auto again = microphone(heardOf(wav), 1);
  // The callback asks to stop from the first time it is called, so the sound must not reach the
  // speaker at all.
  const auto stopped = tavo::checkTransferSound(speaker, again, wav, image, [] { return true; });
  EXPECT_FALSE(stopped.played);
  EXPECT_TRUE(speaker.played.empty());
}

TEST(SoundCheck, TestToneAdvice) {
  const Signal tone = tavo::test::padded(tavo::test::signalOf(tavo::testToneWav()), 0.1, 0.1);
  EXPECT_NEAR(static_cast<double>(tavo::testToneWav().size() - 44) / 22050, 1.0, 0.01);
  struct Case {
    const char* name;
    Signal heard;
    tavo::LevelAdvice advice;
  };
  // The advice follows the level: full scale is too loud, -10 dB is right and -30 dB too weak. The
  // noise ends up at about a tenth of the tone's strength, 1e-4 times 1000, which shows that
  // loudness without the tone is not taken for it.
  const std::vector<Case> cases = {
      {"full scale", tone, tavo::LevelAdvice::lower},
      {"-10 dB", tavo::test::scaled(tone, 0.316), tavo::LevelAdvice::right},
      {"-30 dB", tavo::test::scaled(tone, 0.0316), tavo::LevelAdvice::raise},
      {"noise", tavo::test::withNoise(tavo::test::scaled(tone, 1e-4), -60, 5),
       tavo::LevelAdvice::nothingHeard},
      {"silence", tavo::test::scaled(tone, 0), tavo::LevelAdvice::nothingHeard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tavo::sound::RecordingOutput speaker;
    // Heard at 44.1 kHz in stereo, while the tone is made at 22050 Hz, so the advice may not
    // depend on both having the same format.
    auto input = microphone(tavo::test::resampled(c.heard, 44100), 2);
    const auto test = tavo::testSoundLevel(speaker, input, {});
    EXPECT_EQ(test.advice, c.advice);
    // at() throws when nothing was played, where an index would read outside the vector.
    EXPECT_EQ(speaker.played.at(0), tavo::testToneWav());
  }
}

}  // namespace
