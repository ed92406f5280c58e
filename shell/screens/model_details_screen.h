// The model chosen: its details, its code set and its kind of appliance.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class ModelDetailsScreen : public Screen {
 public:
  explicit ModelDetailsScreen(SetupWindow& window);
  StepEvent open() override;
};

}  // namespace tavo
