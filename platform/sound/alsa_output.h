// Sound output through ALSA's default device.
#pragma once

#include <memory>
#include <string>

#include "platform/sound/sound_output.h"

namespace tavo::sound {

// Plays through the named ALSA device; nothing when it does not open.
std::unique_ptr<SoundOutput> openAlsaOutput(const std::string& device = "default");

// Whether the named ALSA device opens for playing, and what it is.
struct AlsaProbe {
  bool opens = false;
  std::string device;  // the name asked for, e.g. "default"
  std::string what;    // when it opens: its kind and card, e.g. "hw, card PCH: HDA Intel PCH"
  std::string reason;  // when it does not: ALSA's reason
};
AlsaProbe probeAlsaOutput(const std::string& device = "default");

}  // namespace tavo::sound
