// The transfer prepared: the interface looked for, the image built, the road chosen (USB or sound).
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class TransferPreparationScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
