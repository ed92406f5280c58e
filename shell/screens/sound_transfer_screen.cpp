#include "shell/screens/sound_transfer_screen.h"

#include "builder/image_format.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

StepEvent SoundTransferScreen::open() {
  SetupWindow& w = window();
  c().backButton->hide();
  c().helpButton->hide();
  showCodeCaption(w);
  showWaitNotice(w, Msg::transferInProgress);

  const bool played = w.transferSound->play(w.pumpEvents());  // the window does not answer meanwhile
  if (isClosing(w)) return StepEvent::none;
  if (!played) {
    // Nothing reached the remote: the screen ready to transfer again, and over
    // it the box that says why.
    w.advance(StepEvent::soundFailed);
    if (!isClosing(w)) w.showWarning(w.message(Msg::soundNotPlayed));
    return StepEvent::none;
  }

  c().backButton->setText(w.message(Msg::retry));
  c().nextButton->setText(w.message(Msg::exit));
  QString status = w.message(Msg::soundPlayed);
  QString help = w.joinMessages(Msg::soundRetryHelp, Msg::retryOrExit);
  if (hasTimer(state().choice.featureBlock)) {
    status += lineBreak + w.message(Msg::pressHelpForDetails);
    help += lineBreak + w.message(Msg::timerHelp);
  }
  c().statusLabel->setTextColour(blue);
  c().statusLabel->setText(status);
  c().helpBox->setText(help);
  c().backButton->show();
  c().nextButton->show();
  c().helpButton->show();
  offerAnotherRemote(w);
  focusOn(c().anotherButton);
  letEventsRun(w);
  return afterTrialTransfer(w, StepEvent::none);
}

}  // namespace tavo
