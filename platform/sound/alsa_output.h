// Sound output through ALSA's default device.
#pragma once

#include <memory>
#include <string>

#include "platform/sound/alsa_probe.h"
#include "platform/sound/sound_output.h"

namespace tavo::sound {

// Plays through the named ALSA device; nothing when it does not open.
std::unique_ptr<SoundOutput> openAlsaOutput(const std::string& device = "default");

}  // namespace tavo::sound
