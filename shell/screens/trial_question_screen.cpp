/*
 * Asks whether the appliance answers to the code set just transferred, and turns the reply into
 * the wizard's next step. Opening the screen only draws it and returns no event; control leaves
 * through onAnswer, called by the two buttons.
 */
#include "shell/screens/trial_question_screen.h"

#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

TrialQuestionScreen::TrialQuestionScreen(SetupWindow& window) : Screen(window) {
  onClick(c().yesButton, [this] { onAnswer(true); });
  onClick(c().noButton, [this] { onAnswer(false); });
}

StepEvent TrialQuestionScreen::open() {
  SetupWindow& w = window();
  // The route picks wording and colour: over USB the transfer is reported done, while by sound
  // only the playing is known.
  const bool bySound = state().interface.route == TransferRoute::sound;
  showCodeCaption(w);
  c().backButton->setText(w.message(Msg::back));
  c().helpBox->setText(w.message(Msg::trialQuestionHelp));
  showStatus(w,
             w.message(bySound ? Msg::soundPlayed : Msg::transferDone) + blankLine +
                 w.message(Msg::applianceAnswers),
             bySound ? blue : green);
  for (WrapButton* answer : {c().yesButton, c().noButton}) {
    answer->setAutoDefault(true);  // Enter presses the one that has the focus
    answer->show();
  }
  c().yesButton->setText(w.message(Msg::yes));
  c().noButton->setText(w.message(Msg::no));
  focusOn(c().yesButton);
  return StepEvent::none;
}

void TrialQuestionScreen::onAnswer(bool answers) {
  // Has to come before advance, since the screen opened there works from the new place in the
  // list.
  if (!answers) wizard().nextCodeSet();  // the engine builds the next one when its screen opens
  window().advance(answers ? StepEvent::answeredYes : StepEvent::answeredNo);
}

}  // namespace tavo
