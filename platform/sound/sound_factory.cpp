/*
 * Picks the sound output in order: the environment's choice of silence comes first, before ALSA is
 * touched, then the device, then the output that reports failure.
 */
#include "platform/sound/sound_factory.h"

#include <cstdlib>
#include <string_view>

#include "platform/sound/alsa_output.h"

namespace tavo::sound {

bool silencedByEnvironment() {
  const char* choice = std::getenv("TAVO_AUDIO");
  return choice != nullptr && std::string_view(choice) == "none";
}

std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& alsaDevice) {
  if (silencedByEnvironment()) return std::make_unique<SilentOutput>();
  if (auto alsa = openAlsaOutput(alsaDevice)) return alsa;
  return std::make_unique<UnavailableOutput>();
}

}  // namespace tavo::sound
