// The sound output of the tool: silent when TAVO_AUDIO is "none"; ALSA's
// device otherwise, or, when it does not open, an output whose playing fails,
// so that the transfer sound is never taken for played.
#pragma once

#include <memory>
#include <string>

#include "core/result.h"
#include "platform/sound/sound_input.h"
#include "platform/sound/sound_output.h"

namespace tavo::sound {

std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& alsaDevice = "default");

// The microphone the sound check records from: ALSA's capture device, or why
// there is none (it does not open, or TAVO_AUDIO is "none").
Result<std::unique_ptr<SoundInput>> makeSoundInput(const std::string& alsaDevice = "default");

// True when TAVO_AUDIO is "none": every sound is meant to be silent.
bool silencedByEnvironment();

}  // namespace tavo::sound
