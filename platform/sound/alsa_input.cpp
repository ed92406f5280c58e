#include "platform/sound/alsa_input.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>

namespace tavo::sound {

namespace {

class AlsaInput final : public SoundInput {
 public:
  AlsaInput(snd_pcm_t* pcm, const PcmFormat& format) : pcm_(pcm), format_(format) {}
  ~AlsaInput() override { snd_pcm_close(pcm_); }
  AlsaInput(const AlsaInput&) = delete;
  AlsaInput& operator=(const AlsaInput&) = delete;

  PcmFormat format() const override { return format_; }

  Result<std::size_t> read(std::span<std::uint8_t> buffer) override {
    const std::size_t frameBytes = format_.frameBytes();
    const auto frames = static_cast<snd_pcm_uframes_t>(buffer.size() / frameBytes);
    if (frames == 0) return std::size_t{0};
    // Some plugins leave the buffer as it was where they have nothing: silence then.
    std::fill_n(buffer.begin(), frames * frameBytes, std::uint8_t{0});
    const snd_pcm_sframes_t got = snd_pcm_readi(pcm_, buffer.data(), frames);
    if (got >= 0) return static_cast<std::size_t>(got) * frameBytes;
    if (got == -EAGAIN) return std::size_t{0};
    // An overrun loses what the device held; the recording goes on.
    if (snd_pcm_recover(pcm_, static_cast<int>(got), 1) < 0)
      return fail(std::string("the recording broke off: ") + snd_strerror(static_cast<int>(got)));
    snd_pcm_start(pcm_);
    return std::size_t{0};
  }

 private:
  snd_pcm_t* pcm_;
  PcmFormat format_;
};

}  // namespace

Result<std::unique_ptr<SoundInput>> openAlsaInput(const std::string& device) {
  silenceAlsaErrors();
  snd_pcm_t* pcm = nullptr;
  // Non-blocking, so that a busy or silent device never holds the caller.
  const int error = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (error < 0) return fail(std::string(snd_strerror(error)));
  // What most sound cards record natively first, so that nothing is converted on the way.
  constexpr std::array<PcmFormat, 3> tried = {PcmFormat{2, 48000, 16}, PcmFormat{2, 44100, 16},
                                              PcmFormat{1, 22050, 16}};
  int last = 0;
  for (const PcmFormat& format : tried) {
    // A quarter second of room: the reads between two buffers of the playing come sooner.
    last = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                              format.rate, 1, 250000);
    if (last < 0) continue;
    if (const int started = snd_pcm_start(pcm); started < 0 && started != -EBADFD) {
      last = started;
      break;
    }
    return std::unique_ptr<SoundInput>(std::make_unique<AlsaInput>(pcm, format));
  }
  snd_pcm_close(pcm);
  return fail(std::string(snd_strerror(last)));
}

}  // namespace tavo::sound
