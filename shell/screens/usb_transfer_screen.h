// The image sent over the USB interface, and the remote's answer.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class UsbTransferScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
