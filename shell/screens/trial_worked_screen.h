// The code set that made the appliance answer.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class TrialWorkedScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
