// The service screen: a timer value, a code file (FILE) or a program number
// (PROG. N°), each leading straight to the transfer preparation.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

class ServiceScreen : public Screen {
 public:
  explicit ServiceScreen(SetupWindow& window);
  StepEvent open() override;
  // A timer alone leads to the brand entry; a program number or a code file is
  // checked, and stays on this screen when it is refused.
  StepEvent next() override;

 private:
  void beginServiceChoice();
  void showChoiceAgain();
  void drawTimer();
  void onCodeFileOption();
  void onCodeNumberOption();
  void onEntryChanged();
  void onFolderChanged();
  void onCodeFileSelected();
  StepEvent checkChoice();
};

}  // namespace tavo
