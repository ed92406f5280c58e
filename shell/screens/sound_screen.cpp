/*
 * Plays the sound that prepareTransfer encoded, then turns the same screen into the result with
 * Retry and Exit. When nothing was played it moves the step machine itself and returns no event,
 * so the caller has nothing further to report.
 */
#include "shell/screens/screens.h"

#include "builder/image_format.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

StepEvent playTransferSound(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  c.backButton->hide();
  c.helpButton->hide();
  showCodeCaption(window);
  showWaitNotice(window, Msg::transferInProgress);

  const bool played =
      window.transferSound->play(window.pumpEvents());  // the window does not answer meanwhile
  // Events may have run during playback, so closing is tested before a control is touched.
  if (isClosing(window)) return StepEvent::none;
  if (!played) {
    // Nothing reached the remote: the screen ready to transfer again, and over
    // it the box that says why.
    window.advance(StepEvent::soundFailed);
    // Tested again, because the screen opened by advance can let events run too.
    if (!isClosing(window)) window.showWarning(window.message(Msg::soundNotPlayed));
    return StepEvent::none;
  }

  c.backButton->setText(window.message(Msg::retry));
  c.nextButton->setText(window.message(Msg::exit));
  QString status = window.message(Msg::soundPlayed);
  QString help = window.joinMessages(Msg::soundRetryHelp, Msg::retryOrExit);
  // Asks the feature block rather than timerValue, so a timer set by a code file counts as well.
  if (tavo::hasTimer(window.state.choice.featureBlock)) {
    status += lineBreak + window.message(Msg::pressHelpForDetails);
    help += lineBreak + window.message(Msg::timerHelp);
  }
  c.statusLabel->setTextColour(blue);
  c.statusLabel->setText(status);
  c.helpBox->setText(help);
  c.backButton->show();
  c.nextButton->show();
  c.helpButton->show();
  offerAnotherRemote(window);
  letEventsRun(window);
  return StepEvent::none;
}
