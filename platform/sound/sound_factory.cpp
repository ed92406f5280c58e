#include "platform/sound/sound_factory.h"

#include <cstdlib>
#include <string_view>

#include "platform/sound/alsa_output.h"

namespace tavo::sound {

std::unique_ptr<SoundOutput> makeSoundOutput() {
  const char* choice = std::getenv("TAVO_AUDIO");
  if (choice != nullptr && std::string_view(choice) == "none") return std::make_unique<SilentOutput>();
  if (auto alsa = openAlsaOutput()) return alsa;
  return std::make_unique<SilentOutput>();
}

}  // namespace tavo::sound
