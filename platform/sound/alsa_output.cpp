/*
 * Plays WAV sounds through ALSA in two ways: playAndWait on the caller's thread, playFile on a
 * worker thread that starts with the first file. Both parse with parseWav and hand the samples to
 * playPcm, which opens the device anew for each sound. A request raises generation_, and the
 * worker's sound ends once that number differs from the one it began with. The mutex guards the
 * waiting file and the busy and quit flags, but is not held while a sound plays.
 */
#include "platform/sound/alsa_output.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sound/wav_file.h"

namespace tavo::sound {

namespace {

using Clock = std::chrono::steady_clock;

snd_pcm_t* openDevice(const std::string& device) {
  snd_pcm_t* pcm = nullptr;
  // Opened non-blocking so that a busy device never holds the caller.
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  return pcm;
}

// Plays the samples to their end, unless stop() turns true; false when the
// device could not take them all. Every wait is bounded by the length of the
// sound plus two seconds.
template <typename Stop>
bool playPcm(const std::string& device, const WavAudio& audio, Stop stop) {
  snd_pcm_t* pcm = openDevice(device);
  if (pcm == nullptr) return false;
  const snd_pcm_format_t format = audio.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  // The 1 lets ALSA resample when the device lacks this rate; 200000 is the latency in
  // microseconds.
  if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, audio.channels, audio.rate, 1, 200000) <
      0) {
    snd_pcm_close(pcm);
    return false;
  }
  const std::size_t frameSize = audio.channels * (audio.bits / 8u);
  const auto length = std::chrono::milliseconds(audio.frames() * 1000 / audio.rate);
  const auto deadline = Clock::now() + length + std::chrono::seconds(2);

  const std::uint8_t* next = audio.data.data();
  std::size_t left = audio.frames();
  while (left > 0 && !stop() && Clock::now() < deadline) {
    // Counts are in frames, not bytes, and the device may take fewer than asked; 16-bit stereo
    // moves the pointer by 4 bytes for each frame taken.
    const snd_pcm_sframes_t done = snd_pcm_writei(pcm, next, left);
    // The buffer is full. The wait is at most 100 ms, so stop and the deadline are soon checked
    // again.
    if (done == -EAGAIN) {
      snd_pcm_wait(pcm, 100);
    } else if (done < 0) {
      // Recovers from an underrun or a suspend, after which the loop offers the same frames again;
      // for other errors it gives up with frames left, which makes the result false.
      if (snd_pcm_recover(pcm, static_cast<int>(done), 1) < 0) break;
    } else {
      next += static_cast<std::size_t>(done) * frameSize;
      left -= static_cast<std::size_t>(done);
    }
  }
  // On a non-blocking device drain returns before the last frames are heard, and closing then
  // would cut them off, so the state is polled.
  if (left == 0 && !stop() && snd_pcm_drain(pcm) == -EAGAIN) {
    while (snd_pcm_state(pcm) == SND_PCM_STATE_DRAINING && !stop() && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  const bool stopped = stop();
  // Closing drops what the device still holds: a stop is heard at once.
  snd_pcm_close(pcm);
  return left == 0 && !stopped;
}

class AlsaOutput final : public SoundOutput {
 public:
  explicit AlsaOutput(std::string device) : device_(std::move(device)) {}
  ~AlsaOutput() override {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so the worker cannot miss it between its check and its sleep. The
      // raised generation ends a sound in progress, so join need not wait for its end.
      quit_ = true;
      ++generation_;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }
  AlsaOutput(const AlsaOutput&) = delete;
  AlsaOutput& operator=(const AlsaOutput&) = delete;

  bool playAndWait(std::span<const std::uint8_t> wav, const StopCheck& stop) override {
    const auto audio = parseWav(wav);
    if (!audio) return false;
    // Like the system's own player: a new sound ends the one still playing.
    {
      std::unique_lock lock(mutex_);
      ++generation_;
      pending_.reset();
      // The worker closes the device before it clears busy_, so the device is free again when
      // playPcm opens it below.
      idle_.wait(lock, [this] { return !busy_; });
    }
    return playPcm(device_, *audio, [&stop] { return stop && stop(); });
  }

  void playFile(const std::filesystem::path& file) override {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      // Replaces a file the worker has not begun yet; only the newest is played.
      pending_ = std::move(bytes);
      if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_all();
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
      if (quit_) return;
      std::vector<std::uint8_t> bytes = std::move(*pending_);
      pending_.reset();
      // Read under the same lock that took the file: a request arriving after the unlock then
      // differs from mine and stops this sound.
      const std::uint64_t mine = generation_;
      busy_ = true;
      lock.unlock();
      if (const auto audio = parseWav(bytes)) {
        playPcm(device_, *audio, [this, mine] { return generation_.load() != mine; });
      }
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  const std::string device_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::vector<std::uint8_t>> pending_;
  // Atomic because the worker's stop check reads it without the mutex.
  std::atomic<std::uint64_t> generation_{0};
  bool busy_ = false;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<SoundOutput> openAlsaOutput(const std::string& device) {
  silenceAlsaErrors();
  snd_pcm_t* probe = openDevice(device);
  if (probe == nullptr) return nullptr;
  // Closed again at once, since playPcm opens its own handle; a device that is taken later makes
  // playAndWait return false.
  snd_pcm_close(probe);
  return std::make_unique<AlsaOutput>(device);
}

}  // namespace tavo::sound
