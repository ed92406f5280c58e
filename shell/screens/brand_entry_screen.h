// The brand entry, with the close brands of a search that found no exact hit.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class BrandEntryScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
};

}  // namespace tavo
