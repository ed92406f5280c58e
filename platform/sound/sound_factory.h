// The sound output of the tool: silent when TAVO_AUDIO is "none" or when no
// ALSA device opens, ALSA otherwise.
#pragma once

#include <memory>

#include "platform/sound/sound_output.h"

namespace tavo::sound {

std::unique_ptr<SoundOutput> makeSoundOutput();

// True when TAVO_AUDIO is "none": every sound is meant to be silent.
bool silencedByEnvironment();

}  // namespace tavo::sound
