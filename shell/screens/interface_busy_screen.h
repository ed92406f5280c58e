// Another program holds the interface: nothing was opened; Next (Retry) prepares the transfer again.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class InterfaceBusyScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
