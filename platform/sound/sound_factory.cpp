/*
 * Picks the sound output and input from TAVO_AUDIO and from whether ALSA's device opens. The
 * output is never null, so callers need no check before playing, while a missing input comes back
 * as a failure with its reason.
 */
#include "platform/sound/sound_factory.h"

#include <cstdlib>
#include <string_view>

#include "platform/sound/alsa_input.h"
#include "platform/sound/alsa_output.h"

namespace tavo::sound {

bool silencedByEnvironment() {
  const char* choice = std::getenv("TAVO_AUDIO");
  // Unset, empty or "None" all leave the sound on.
  return choice != nullptr && std::string_view(choice) == "none";
}

std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& alsaDevice) {
  if (silencedByEnvironment()) return std::make_unique<SilentOutput>();
  if (auto alsa = openAlsaOutput(alsaDevice)) return alsa;
  return std::make_unique<UnavailableOutput>();
}

Result<std::unique_ptr<SoundInput>> makeSoundInput(const std::string& alsaDevice) {
  if (silencedByEnvironment()) return fail("TAVO_AUDIO is \"none\"");
  auto input = openAlsaInput(alsaDevice);
  if (!input) return fail("ALSA \"" + alsaDevice + "\" does not record: " + input.error());
  return input;
}

}  // namespace tavo::sound
