#include "shell/screens/trial_worked_screen.h"

#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

StepEvent TrialWorkedScreen::open() {
  SetupWindow& w = window();
  showCodeCaption(w);
  c().backButton->setText(w.message(Msg::back));
  c().helpBox->setText(w.message(Msg::codeSetWorksHelp));
  showStatus(w, w.message(Msg::codeSetWorks).arg(shownCodeNumber(state().choice.codeSource)), green);
  c().nextButton->setText(w.message(Msg::exit));
  c().nextButton->show();
  focusOn(c().nextButton);
  return StepEvent::none;
}

}  // namespace tavo
