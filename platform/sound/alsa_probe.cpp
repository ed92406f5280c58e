/*
 * Tries to open an ALSA device for playing or recording and tells its kind and card, or why it was
 * refused. Both public probes share one routine, which silences alsa-lib first and closes the
 * device before it returns. The silencing holds for the whole process and is done once.
 */
#include "platform/sound/alsa_probe.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <mutex>

namespace tavo::sound {

namespace {

void quiet(const char*, int, const char*, int, const char*, ...) {}

AlsaProbe probe(const std::string& device, snd_pcm_stream_t stream) {
  silenceAlsaErrors();
  AlsaProbe probe;
  probe.device = device;
  snd_pcm_t* pcm = nullptr;
  const int error = snd_pcm_open(&pcm, device.c_str(), stream, SND_PCM_NONBLOCK);
  if (error < 0) {
    probe.reason = snd_strerror(error);
    return probe;
  }
  probe.opens = true;
  probe.what = snd_pcm_type_name(snd_pcm_type(pcm));
  snd_pcm_info_t* info = nullptr;
  if (snd_pcm_info_malloc(&info) == 0) {
    // The card number is negative for a device with no single card behind it; what then holds only
    // the kind.
    if (snd_pcm_info(pcm, info) == 0 && snd_pcm_info_get_card(info) >= 0) {
      char* name = nullptr;
      if (snd_card_get_name(snd_pcm_info_get_card(info), &name) == 0 && name != nullptr) {
        probe.what += std::string(", card ") + name;
        // ALSA allocates the card's name, and the caller has to free it.
        std::free(name);
      }
      probe.what += std::string(", ") + snd_pcm_info_get_name(info);
    }
    snd_pcm_info_free(info);
  }
  snd_pcm_close(pcm);
  return probe;
}

}  // namespace

void silenceAlsaErrors() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { snd_lib_error_set_handler(quiet); });
}

AlsaProbe probeAlsaOutput(const std::string& device) { return probe(device, SND_PCM_STREAM_PLAYBACK); }

AlsaProbe probeAlsaInput(const std::string& device) { return probe(device, SND_PCM_STREAM_CAPTURE); }

}  // namespace tavo::sound
