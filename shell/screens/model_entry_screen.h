// The brand typed is looked up: an exact hit (or every brand) opens the model
// entry under it; close brands go back to the brand entry.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class ModelEntryScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
