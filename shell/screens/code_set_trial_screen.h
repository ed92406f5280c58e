// Model not listed: the next of the brand's code sets to try; the trial engine
// passes over those that give no image.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class CodeSetTrialScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
