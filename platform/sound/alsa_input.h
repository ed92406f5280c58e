// Sound input from ALSA's default capture device.
#pragma once

#include <memory>
#include <string>

#include "core/result.h"
#include "platform/sound/alsa_probe.h"
#include "platform/sound/sound_input.h"

namespace tavo::sound {

// Opens the named capture device and starts recording at once, 16-bit stereo
// at 48000 Hz where the device takes it (else 44100 Hz, else mono at 22050
// Hz); ALSA's reason when it does not open.
Result<std::unique_ptr<SoundInput>> openAlsaInput(const std::string& device = "default");

}  // namespace tavo::sound
