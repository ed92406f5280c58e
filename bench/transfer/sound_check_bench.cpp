// What the sound check adds to playing the transfer sound: its time, and the
// heap it holds while the recording is decoded as it comes in. Each pair runs
// the same playing with and without the check: with stand-ins for the speaker
// and the microphone (the work alone), and through alsa-lib with its file
// plugin (the whole path of tavo sound --play [--check]).
//
// heap_peak_kb: the most heap the run held at once beyond what it started
// with (operator new, counted here; alsa-lib's own malloc is not).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "builder/image_format.h"
#include "platform/sound/alsa_input.h"
#include "platform/sound/alsa_output.h"
#include "platform/sound/sound_input.h"
#include "platform/sound/sound_output.h"
#include "tests/transfer/recording.h"
#include "transfer/sound_check.h"
#include "transfer/transfer_sound.h"

namespace {

std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void counted(std::int64_t change) {
  const std::int64_t now = liveBytes.fetch_add(change) + change;
  std::int64_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

// The heap peak of what runs from here on, in kB.
struct HeapWatch {
  std::int64_t start = liveBytes.load();
  HeapWatch() { peakBytes.store(start); }
  double peakKb() const { return static_cast<double>(peakBytes.load() - start) / 1024.0; }
};

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  counted(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  counted(-static_cast<std::int64_t>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

const std::vector<std::uint8_t> image(tavo::imageSize, 0x00);  // the longest sound, 3.42 s

// Plays in buffers of 100 ms, asking stop between two, as the ALSA output does;
// no time passes.
class PacedOutput final : public tavo::sound::SoundOutput {
 public:
  bool playAndWait(std::span<const std::uint8_t> wav, const tavo::sound::StopCheck& stop) override {
    for (std::size_t at = 0; at < wav.size(); at += 2205) {
      if (stop && stop()) return false;
      benchmark::DoNotOptimize(wav[at]);
    }
    return true;
  }
  void playFile(const std::filesystem::path&) override {}
};

// What a microphone hears: the sound at 48 kHz stereo, 16 bits, quiet noise
// around it, as long as the check records.
std::vector<std::uint8_t> heardSamples() {
  using namespace tavo::test;
  const Signal heard =
      withNoise(resampled(padded(signalOf(tavo::transferSoundOf(image)), 0.2, 1.5), 48000), 30, 1);
  return fullScalePcmOf(heard, 2);
}

void BM_PlayStandIn(benchmark::State& state) {
  PacedOutput speaker;
  HeapWatch heap;
  for (auto _ : state) {
    tavo::TransferSound store(speaker);
    store.encode(image);
    benchmark::DoNotOptimize(store.play());
  }
  state.counters["heap_peak_kb"] = heap.peakKb();
}
BENCHMARK(BM_PlayStandIn)->Unit(benchmark::kMillisecond);

void BM_PlayAndCheckStandIn(benchmark::State& state) {
  PacedOutput speaker;
  const auto samples = heardSamples();
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tavo::sound::RecordedInput microphone({.channels = 2, .rate = 48000, .bits = 16}, samples);
    state.ResumeTiming();
    HeapWatch heap;
    tavo::TransferSound store(speaker);
    store.encode(image);
    const auto run = tavo::checkTransferSound(speaker, microphone, store.wav(), image, {});
    if (run.check.verdict != tavo::SoundVerdict::exact)
      state.SkipWithError("the sound was not heard exactly");
    peak = std::max(peak, heap.peakKb());
  }
  state.counters["heap_peak_kb"] = peak;
  state.counters["recorded_kb"] = static_cast<double>(samples.size()) / 1024.0;
}
BENCHMARK(BM_PlayAndCheckStandIn)->Unit(benchmark::kMillisecond);

// alsa-lib, configured once for the process: the playing into the file
// plugin (kept nowhere), the capture from the prepared samples.
class AlsaFiles {
 public:
  AlsaFiles() {
    const auto samples = heardSamples();
    std::ofstream(heard_, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
    std::ofstream(config_) << "pcm.!default {\n  type asym\n"
                           << "  playback.pcm { type file slave.pcm { type null } file \"/dev/null\" }\n"
                           << "  capture.pcm { type file slave.pcm { type null } file \"/dev/null\" infile \""
                           << heard_.string() << "\" }\n}\n";
    ::setenv("ALSA_CONFIG_PATH", config_.c_str(), 1);
  }
  ~AlsaFiles() {
    std::filesystem::remove(heard_);
    std::filesystem::remove(config_);
  }
  AlsaFiles(const AlsaFiles&) = delete;
  AlsaFiles& operator=(const AlsaFiles&) = delete;

 private:
  const std::filesystem::path dir_ = std::filesystem::temp_directory_path();
  const std::filesystem::path heard_ = dir_ / ("tavo-bench-heard-" + std::to_string(::getpid()) + ".raw");
  const std::filesystem::path config_ = dir_ / ("tavo-bench-alsa-" + std::to_string(::getpid()) + ".conf");
};

const AlsaFiles& alsaFiles() {
  static const AlsaFiles files;
  return files;
}

void BM_PlayAlsa(benchmark::State& state) {
  alsaFiles();
  HeapWatch heap;
  for (auto _ : state) {
    const auto speaker = tavo::sound::openAlsaOutput();
    if (!speaker) {
      state.SkipWithError("ALSA does not play");
      break;
    }
    tavo::TransferSound store(*speaker);
    store.encode(image);
    benchmark::DoNotOptimize(store.play());
  }
  state.counters["heap_peak_kb"] = heap.peakKb();
}
BENCHMARK(BM_PlayAlsa)->Unit(benchmark::kMillisecond);

void BM_PlayAndCheckAlsa(benchmark::State& state) {
  alsaFiles();
  HeapWatch heap;
  for (auto _ : state) {
    const auto speaker = tavo::sound::openAlsaOutput();
    auto microphone = tavo::sound::openAlsaInput();
    if (!speaker || !microphone) {
      state.SkipWithError("ALSA does not play or record");
      break;
    }
    tavo::TransferSound store(*speaker);
    store.encode(image);
    const auto run = tavo::checkTransferSound(*speaker, **microphone, store.wav(), image, {});
    if (run.check.verdict != tavo::SoundVerdict::exact)
      state.SkipWithError("the sound was not heard exactly");
  }
  state.counters["heap_peak_kb"] = heap.peakKb();
}
BENCHMARK(BM_PlayAndCheckAlsa)->Unit(benchmark::kMillisecond);

}  // namespace
