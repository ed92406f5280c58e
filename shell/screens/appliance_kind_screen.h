// Model not listed: the kind of appliance, when the brand's code sets span several.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class ApplianceKindScreen : public Screen {
 public:
  explicit ApplianceKindScreen(SetupWindow& window);
  StepEvent open() override;

 private:
  void onKindSelected();
};

}  // namespace tavo
