// Whether an ALSA device opens, for playing or for recording, and what it is.
#pragma once

#include <string>

namespace tavo::sound {

struct AlsaProbe {
  bool opens = false;
  std::string device;  // the name asked for, e.g. "default"
  std::string what;    // when it opens: its kind and card, e.g. "hw, card PCH: HDA Intel PCH"
  std::string reason;  // when it does not: ALSA's reason
};

AlsaProbe probeAlsaOutput(const std::string& device = "default");
AlsaProbe probeAlsaInput(const std::string& device = "default");

// Keeps alsa-lib from printing its own errors on standard error.
void silenceAlsaErrors();

}  // namespace tavo::sound
