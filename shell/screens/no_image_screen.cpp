#include "shell/screens/no_image_screen.h"

#include "shell/layout.h"
#include "shell/problem_report.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <string>

namespace tavo {

using namespace screens;

NoImageScreen::NoImageScreen(SetupWindow& window) : Screen(window) {
  onClick(c().notListedButton, [this] { this->window().advance(StepEvent::modelNotListed); });
}

// Back leads to where the code set was chosen; a model of one brand may
// still have a code set of the brand that builds: "My model is not listed".
// The reason goes to standard error as one line, and into the help in technician view.
StepEvent NoImageScreen::open() {
  SetupWindow& w = window();
  const std::string_view reason = describe(state().products.failure.value_or(BuildFailure{}));
  reportProblem("no image for code set " + shownCodeNumber(state().choice.codeSource).toStdString() + ": " +
                std::string(reason));
  showCodeCaption(w);
  QString help = w.message(Msg::cannotProgram) + blankLine + w.message(Msg::contactSupport);
  if (state().flags.technicianView)
    help += blankLine + QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
  c().helpBox->setText(help);
  showStatus(w, withHelpHint(w, Msg::cannotProgram), red);
  c().backButton->setText(w.message(Msg::back));
  if (state().road() == Road::search && chosenOneBrand(w) != nullptr)
    showNotListedButton(w, layout::notListedOverAnotherTop);
  offerAnotherRemote(w);
  focusOn(c().anotherButton);
  return StepEvent::none;
}

}  // namespace tavo
