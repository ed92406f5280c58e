/*
 * Shows in green the number of the code set that worked, and puts the focus on the button for
 * another remote. The help text depends on that number: 3999 gets codeSetWorksHelp, while 4000 or
 * no code source gets codeSetWorksHighHelp.
 */
#include "shell/screens/trial_worked_screen.h"

#include "builder/code_source.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

StepEvent TrialWorkedScreen::open() {
  SetupWindow& w = window();
  showCodeCaption(w);
  c().backButton->setText(w.message(Msg::back));
  // Service mode takes program numbers up to 3999 only.
  const bool typable = state().choice.codeSource && codeNumberOf(*state().choice.codeSource) <= 3999;
  c().helpBox->setText(w.message(typable ? Msg::codeSetWorksHelp : Msg::codeSetWorksHighHelp));
  showStatus(w, w.message(Msg::codeSetWorks).arg(shownCodeNumber(state().choice.codeSource)), green);
  offerAnotherRemote(w);
  focusOn(c().anotherButton);
  return StepEvent::none;
}

}  // namespace tavo
