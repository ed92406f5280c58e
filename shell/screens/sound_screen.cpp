#include "shell/screens/screens.h"

#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "builder/image_format.h"

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

StepEvent playTransferSound(SetupWindow& form) {
  form.backButton->hide();
  form.helpButton->hide();
  showCodeCaption(form);
  showWaitNotice(form, Msg::transferInProgress);

  const bool played = form.transferSound->play(form.pumpEvents());  // the window does not answer meanwhile
  if (isClosing(form)) return StepEvent::none;
  if (!played) {
    // Nothing reached the remote: say so, and offer the transfer again.
    form.showError(form.message(Msg::soundNotPlayed));
    return isClosing(form) ? StepEvent::none : StepEvent::soundFailed;
  }

  form.backButton->setText(form.message(Msg::retry));
  form.nextButton->setText(form.message(Msg::exit));
  QString status = form.message(Msg::soundPlayed);
  QString help = form.joinMessages(Msg::soundRetryHelp, Msg::retryOrExit);
  if (tavo::hasTimer(form.state.featureBlock)) {
    status += lineBreak + form.message(Msg::pressHelpForDetails);
    help += lineBreak + form.message(Msg::timerHelp);
  }
  form.statusLabel->setTextColour(blue);
  form.statusLabel->setText(status);
  form.helpBox->setText(help);
  form.backButton->show();
  form.nextButton->show();
  form.helpButton->show();
  form.nextButton->setFocus();
  letEventsRun(form);
  return StepEvent::none;
}
