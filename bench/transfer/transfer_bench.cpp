/*
 * Times both directions of the sound transfer: encoding an image into a WAV, and decoding
 * recordings back into the image. The decoder is run on a short noisy recording held in memory and
 * on a very long one streamed from a file through a read callback. All benchmarks share one
 * all-zero image, and each decoding pass compares its result with it, so a wrong decode is
 * reported as an error and not as a time.
 */
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "builder/image_format.h"
#include "platform/sound/sound_output.h"
#include "platform/sound/wav_file.h"
#include "tests/transfer/recording.h"
#include "transfer/sound_decoder.h"
#include "transfer/transfer_sound.h"

namespace {

// All 0x00 bits: the longest sound, 3.42 seconds.
const std::vector<std::uint8_t> longestImage(tavo::imageSize, 0x00);

void BM_BuildTransferSound(benchmark::State& state) {
  tavo::sound::SilentOutput silent;
  tavo::TransferSound store(silent);
  for (auto _ : state) {
    store.encode(longestImage);
    benchmark::DoNotOptimize(store.wav().data());
  }
}
BENCHMARK(BM_BuildTransferSound)->Unit(benchmark::kMicrosecond);

void BM_DecodeRecordingAt48kHz(benchmark::State& state) {
  tavo::sound::SilentOutput silent;
  tavo::TransferSound store(silent);
  store.encode(longestImage);
  using namespace tavo::test;
  // The encoded sound is turned into a recording before the timing starts: its samples are
  // resampled to 48000 Hz, noise is added, and the result is wrapped as a 16-bit mono WAV.
  const auto recording = wavOf(withNoise(resampled(signalOf(store.wav()), 48000), 20, 1), 16, 1);
  for (auto _ : state) {
    const auto decoded = tavo::decodeTransferSound(recording);
    if (!decoded || *decoded != longestImage) state.SkipWithError("the recording did not decode");
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_DecodeRecordingAt48kHz)->Unit(benchmark::kMillisecond);

// A recording just under the length limit: nine and a half minutes of quiet
// noise at 48000 Hz, 16-bit stereo (109 MB), with the transfer sound at its end.
// Written once, a block at a time.
std::filesystem::path longRecording() {
  // The fixed name lets later runs find and reuse the file.
  const auto file = std::filesystem::temp_directory_path() / "tavo-bench-long-recording.wav";
  constexpr std::uint32_t rate = 48000;
  tavo::sound::SilentOutput silent;
  tavo::TransferSound store(silent);
  store.encode(longestImage);
  using namespace tavo::test;
  const auto sound = wavOf(resampled(signalOf(store.wav()), rate), 16, 2);
  // The header is dropped because it describes the sound alone; the samples go behind the noise
  // under one common header.
  const auto soundData = std::span(sound).subspan(tavo::sound::wavHeaderSize);
  // Four bytes per stereo frame: 48000 * 4 * 570 seconds = 109,440,000 bytes.
  const std::uint64_t noiseBytes = std::uint64_t{rate} * 4 * (9 * 60 + 30);
  // Only a file of the full expected length is reused, so one cut short by a broken run is written
  // again.
  if (std::filesystem::exists(file) &&
      std::filesystem::file_size(file) == tavo::sound::wavHeaderSize + noiseBytes + soundData.size())
    return file;
  std::vector<std::uint8_t> header(tavo::sound::wavHeaderSize);
  tavo::sound::writeWavHeader(header, {2, rate, 16});
  const auto dataSize = static_cast<std::uint32_t>(noiseBytes + soundData.size());
  // Puts the real sizes into the header, low byte first: the data size at offset 40, and at offset
  // 4 the RIFF size, which counts everything after its own field, 36 header bytes plus the data.
  for (std::size_t i = 0; i < 4; ++i) {
    header[40 + i] = static_cast<std::uint8_t>(dataSize >> (8 * i));
    header[4 + i] = static_cast<std::uint8_t>((dataSize + 36) >> (8 * i));
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  std::vector<std::uint8_t> block(1 << 16);
  std::uint32_t seed = 1;
  for (std::uint64_t written = 0; written < noiseBytes; written += block.size()) {
    for (std::size_t i = 0; i < block.size(); i += 2) {
      // The generator's state carries on from block to block, so the noise does not repeat with
      // each block. The upper 16 bits, reduced modulo 200 and shifted, give samples from -100 to
      // 99.
      seed = seed * 1664525u + 1013904223u;
      const auto sample = static_cast<std::int16_t>(static_cast<std::int32_t>(seed >> 16) % 200 - 100);
      block[i] = static_cast<std::uint8_t>(sample & 0xFF);
      block[i + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xFF);
    }
    // The noise is not a whole number of blocks: after 1,669 of them 60,416 bytes remain, and only
    // those are written from the last.
    const auto n = std::min<std::uint64_t>(block.size(), noiseBytes - written);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
  }
  out.write(reinterpret_cast<const char*>(soundData.data()), static_cast<std::streamsize>(soundData.size()));
  return file;
}

// Decoding streams the file: peak_rss_mb (the whole process's high-water mark)
// stays far below the file's size. Run alone to read it:
//   transfer_bench --benchmark_filter=LongRecording
void BM_DecodeLongRecordingFromFile(benchmark::State& state) {
  const auto file = longRecording();
  for (auto _ : state) {
    // Opened anew on each pass so that the decoder starts at the header.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    const auto decoded = tavo::decodeTransferSound([in](std::span<std::uint8_t> buffer) {
      return tavo::Result<std::size_t>(std::fread(buffer.data(), 1, buffer.size(), in));
    });
    std::fclose(in);
    if (!decoded || *decoded != longestImage) state.SkipWithError("the recording did not decode");
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB, hence the division by 1024.
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_DecodeLongRecordingFromFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
