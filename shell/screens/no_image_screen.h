// The code set chosen gives no image: the remote cannot be programmed with it.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class NoImageScreen : public Screen {
 public:
  explicit NoImageScreen(SetupWindow& window);
  StepEvent open() override;
};

}  // namespace tavo
