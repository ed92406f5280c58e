// tavo sound --play --check and tavo sound --test run as programs through the
// real alsa-lib: an ALSA configuration sends the playing into the file plugin
// and serves a prepared recording as the microphone. The capture device takes
// what the tool asks first, 16-bit stereo at 48 kHz, so every recording is
// given in that format.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/sound/wav_file.h"
#include "tests/install/run_program.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/transfer/recording.h"
#include "transfer/sound_check.h"

namespace {

using tavo::test::part;
using tavo::test::Signal;

const std::filesystem::path sampleDir = std::filesystem::path(TAVO_SOURCE_DIR) / "data";

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Each sample held until the next: the sound itself at the device's rate, unfiltered.
Signal held(const Signal& in, std::uint32_t rate) {
  Signal out;
  out.rate = rate;
  const auto frames = static_cast<std::size_t>(static_cast<double>(in.samples.size()) * rate / in.rate);
  for (std::size_t i = 0; i < frames; ++i) out.samples.push_back(in.samples[i * in.rate / rate]);
  return out;
}

class SoundCheckCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(work());
    sound = bytesOf(run({"-C", sampleDir.string(), "sound", "1", "-o", "-"}).out);
    ASSERT_GT(sound.size(), 44u);
  }
  std::filesystem::path work() const { return root.path() / "work"; }
  std::filesystem::path played() const { return root.path() / "played.wav"; }

  // The microphone hears signal (16-bit stereo at 48 kHz), or there is none.
  void hear(const std::optional<Signal>& signal) {
    const auto config = root.path() / "alsa.conf";
    std::ofstream out(config);
    out << "pcm.!default {\n  type asym\n"
        << "  playback.pcm { type file slave.pcm { type null } file \"" << played().string()
        << "\" format \"wav\" }\n";
    if (signal) {
      const auto raw = root.path() / "heard.raw";
      tavo::test::writeFile(raw, tavo::test::fullScalePcmOf(*signal, 2));
      out << "  capture.pcm { type file slave.pcm { type null } file \"/dev/null\" infile \"" << raw.string()
          << "\" }\n";
    }
    out << "}\n";
    alsaConfig = config;
  }

  tavo::test::ProgramRun run(std::vector<std::string> args) const {
    tavo::test::ProgramCall call = tavo::test::tavoCall(std::move(args));
    call.env = tavo::test::isolatedEnvironment(root.path());
    call.env["TAVO_AUDIO"] = std::nullopt;
    call.env["ALSA_CONFIG_PATH"] = alsaConfig.empty() ? std::nullopt : std::optional(alsaConfig.string());
    call.folder = work();
    return tavo::test::runProgram(call);
  }
  tavo::test::ProgramRun check(std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"-C", sampleDir.string(), "sound", "1", "--play", "--check"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  // The transfer sound with silence around, as a microphone hears it.
  Signal inTheRoom() const { return tavo::test::padded(tavo::test::signalOf(sound), 0.3, 0.3); }

  tavo::test::TempDir root;
  std::filesystem::path alsaConfig;
  std::vector<std::uint8_t> sound;
};

TEST_F(SoundCheckCommand, EachVerdictFromARecording) {
  struct Case {
    const char* name;
    std::function<std::optional<Signal>(const Signal&)> heard;
    int exitCode;
    const char* verdict;
    const char* said;  // on standard error; empty: nothing
  };
  const auto at48k = [](const Signal& s) { return tavo::test::resampled(s, 48000); };
  const std::vector<Case> cases = {
      {"the sound itself", [](const Signal& s) { return held(s, 48000); }, 0, "exact", ""},
      {"resampled", at48k, 0, "exact", ""},
      {"30 dB quieter", [&](const Signal& s) { return at48k(tavo::test::scaled(s, 0.0316)); }, 7, "too-quiet",
       "30 dB below full scale"},
      {"with noise", [&](const Signal& s) { return at48k(tavo::test::withNoise(s, 3, 7)); }, 6, "damaged",
       "heard, but damaged"},
      {"cut short", [&](const Signal& s) { return at48k(part(s, 0, 0.6)); }, 6, "damaged",
       "breaks off after"},
      {"its start lost", [&](const Signal& s) { return at48k(part(s, 0.2, 1)); }, 6, "damaged",
       "beginning of the sound"},
      {"silence", [&](const Signal& s) { return at48k(tavo::test::scaled(s, 0)); }, 8, "nothing-heard",
       "muted"},
      {"no microphone", [](const Signal&) { return std::optional<Signal>(); }, 9, "no-microphone",
       "no microphone to check with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(played());
    hear(c.heard(inTheRoom()));
    const auto r = check();
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.rfind('\t')), std::string("check\t") + c.verdict);
    if (*c.said == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // The sound is played all the same, the same WAV as tavo sound -o writes.
    EXPECT_EQ(bytesOf(tavo::test::slurp(played())), sound);
    // Nothing is written but what the ALSA configuration asks for.
    EXPECT_TRUE(tavo::test::namesIn(work()).empty());
  }
}

TEST_F(SoundCheckCommand, TheLevelIsPrinted) {
  const struct {
    double factor;
    const char* level;
  } cases[] = {{1.0, "0.0"}, {0.5, "-6.1"}, {0.0316, "-30.1"}};  // 127/128 of full scale
  for (const auto& c : cases) {
    hear(tavo::test::resampled(tavo::test::scaled(inTheRoom(), c.factor), 48000));
    const auto r = check();
    EXPECT_EQ(r.out.substr(r.out.rfind('\t') + 1), std::string(c.level) + "\n") << c.factor;
  }
}

TEST_F(SoundCheckCommand, TheRecordingIsKeptOnlyWhenAsked) {
  const Signal heard = tavo::test::resampled(inTheRoom(), 48000);
  hear(heard);
  const auto kept = root.path() / "kept.wav";
  const auto r = check({"--keep=" + kept.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto wav = bytesOf(tavo::test::slurp(kept));
  const auto parsed = tavo::sound::parseWav(wav);
  ASSERT_TRUE(parsed) << parsed.error();
  // A 48 kHz stereo WAV of what the microphone gave, up to 1.5 s after the
  // sound: the prepared samples, then the silence after them.
  EXPECT_EQ(parsed->rate, 48000u);
  EXPECT_EQ(parsed->channels, 2u);
  const double soundSeconds = static_cast<double>(sound.size() - 44) / 22050;
  EXPECT_NEAR(static_cast<double>(parsed->frames()) / 48000, soundSeconds + tavo::recordingTailSeconds, 0.01);
  const auto given = tavo::test::fullScalePcmOf(heard, 2);
  ASSERT_LT(given.size(), parsed->data.size());
  EXPECT_TRUE(std::equal(given.begin(), given.end(), parsed->data.begin()));
  EXPECT_TRUE(std::all_of(parsed->data.begin() + static_cast<std::ptrdiff_t>(given.size()),
                          parsed->data.end(), [](std::uint8_t b) { return b == 0; }));

  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--keep", "-"}, {"--keep"}, {"--keep", "a", "--keep", "b"}}) {
    EXPECT_EQ(check(args).exitCode, 2);
  }
  EXPECT_EQ(run({"-C", sampleDir.string(), "sound", "1", "--check"}).exitCode, 2);
  EXPECT_EQ(run({"-C", sampleDir.string(), "sound", "1", "--play", "--keep", "k.wav"}).exitCode, 2);
  EXPECT_TRUE(tavo::test::namesIn(work()).empty());
}

TEST_F(SoundCheckCommand, TheTestToneSaysHowToSetTheVolume) {
  const Signal tone = tavo::test::padded(tavo::test::signalOf(tavo::testToneWav()), 0.2, 0.2);
  const struct {
    double factor;
    int exitCode;
    const char* advice;
  } cases[] = {{1.0, 10, "lower"}, {0.3, 0, "right"}, {0.0316, 7, "raise"}, {0, 8, "nothing-heard"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.advice);
    hear(tavo::test::resampled(tavo::test::scaled(tone, c.factor), 48000));
    const auto r = run({"-C", sampleDir.string(), "sound", "--test"});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.rfind('\t')), std::string("level\t") + c.advice);
  }
  hear(std::nullopt);
  const auto none = run({"-C", sampleDir.string(), "sound", "--test"});
  EXPECT_EQ(none.exitCode, 9);
  EXPECT_EQ(none.out, "level\tno-microphone\t-\n");
  EXPECT_EQ(run({"-C", sampleDir.string(), "sound", "--test", "1"}).exitCode, 2);
  // The tone is no code set: no database is looked for.
  const auto anywhere = run({"sound", "--test"});
  EXPECT_EQ(anywhere.exitCode, 9) << anywhere.err;
}

}  // namespace
