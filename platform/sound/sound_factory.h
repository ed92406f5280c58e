// The sound output of the tool: silent when TAVO_AUDIO is "none"; ALSA's
// device otherwise, or, when it does not open, an output whose playing fails,
// so that the transfer sound is never taken for played.
#pragma once

#include <memory>
#include <string>

#include "platform/sound/sound_output.h"

namespace tavo::sound {

std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& alsaDevice = "default");

// True when TAVO_AUDIO is "none": every sound is meant to be silent.
bool silencedByEnvironment();

}  // namespace tavo::sound
