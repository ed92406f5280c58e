/*
 * Warns that the interface is in use, describes its holder and offers a retry. The search result
 * comes from the wizard state, so the search must have stored it before open() runs; standard
 * error and the screen both report from that one result.
 */
#include "shell/screens/interface_busy_screen.h"

#include "shell/problem_report.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "transfer/interface_search.h"

namespace tavo {

using namespace screens;

StepEvent InterfaceBusyScreen::open() {
  SetupWindow& w = window();
  const InterfaceSearchResult& found = state().interface.foundInterface;
  reportProblem(inUseLine(found));
  showCodeCaption(w);
  showStatus(w,
             w.message(Msg::warningTitle) + blankLine + w.message(Msg::interfaceInUse) + lineBreak +
                 QString::fromStdString(hid::describe(found.holder)),
             red);
  c().helpBox->setText(w.message(Msg::interfaceInUseHelp));
  c().nextButton->setText(w.message(Msg::retry));
  c().nextButton->show();
  c().backButton->setText(w.message(Msg::back));  // to where the code set was chosen
  focusOn(c().nextButton);
  return StepEvent::none;
}

}  // namespace tavo
