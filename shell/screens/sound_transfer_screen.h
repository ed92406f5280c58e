// The transfer sound played, for the remote to listen to.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class SoundTransferScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
