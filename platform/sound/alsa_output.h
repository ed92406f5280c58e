// Sound output through ALSA's default device.
#pragma once

#include <memory>

#include "platform/sound/sound_output.h"

namespace tavo::sound {

// Nothing when no device opens.
std::unique_ptr<SoundOutput> openAlsaOutput();

}  // namespace tavo::sound
