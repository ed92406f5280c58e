#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "builder/image_format.h"
#include "platform/sound/sound_output.h"
#include "tests/transfer/recording.h"
#include "transfer/audiostore.h"
#include "transfer/sound_decoder.h"

namespace {

// All 0x00 bits: the longest sound, 3.42 seconds.
const std::vector<std::uint8_t> longestImage(tavo::imageSize, 0x00);

void BM_BuildTransferSound(benchmark::State& state) {
  tavo::sound::SilentOutput silent;
  tavo::audiostore store(silent);
  for (auto _ : state) {
    store.creabytesuono(longestImage);
    benchmark::DoNotOptimize(store.wavimage().data());
  }
}
BENCHMARK(BM_BuildTransferSound)->Unit(benchmark::kMicrosecond);

void BM_DecodeRecordingAt48kHz(benchmark::State& state) {
  tavo::sound::SilentOutput silent;
  tavo::audiostore store(silent);
  store.creabytesuono(longestImage);
  using namespace tavo::test;
  const auto recording = wavOf(withNoise(resampled(signalOf(store.wavimage()), 48000), 20, 1), 16, 1);
  for (auto _ : state) {
    const auto decoded = tavo::decodeTransferSound(recording);
    if (!decoded || *decoded != longestImage) state.SkipWithError("the recording did not decode");
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_DecodeRecordingAt48kHz)->Unit(benchmark::kMillisecond);

}  // namespace
