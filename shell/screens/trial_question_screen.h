// After a code set tried reached the remote: does the appliance answer?
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class TrialQuestionScreen : public Screen {
 public:
  explicit TrialQuestionScreen(SetupWindow& window);
  StepEvent open() override;

 private:
  void onAnswer(bool answers);
};

}  // namespace tavo
