// Model not listed: the next of the brand's code sets to try, passing over
// those that give no image.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class CodeSetTrialScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;

 private:
  void skipUnbuildable();
};

}  // namespace tavo
