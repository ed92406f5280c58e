#include "shell/screens/screens.h"

#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "builder/image_format.h"

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

StepEvent playTransferSound(Form1& form) {
  form.Command1->hide();
  form.Command3->hide();
  showCodeCaption(form);
  showWaitNotice(form, Msg::transferInProgress);

  const bool played = form.audiostore->creasuono(form.pumpEvents());  // the window does not answer meanwhile
  if (isClosing(form)) return StepEvent::none;
  if (!played) {
    // Nothing reached the remote: say so, and offer the transfer again.
    form.showError(form.message(Msg::soundNotPlayed));
    return isClosing(form) ? StepEvent::none : StepEvent::soundFailed;
  }

  form.Command1->setText(form.message(Msg::retry));
  form.Command2->setText(form.message(Msg::exit));
  QString status = form.message(Msg::soundPlayed);
  QString help = form.joinMessages(Msg::soundRetryHelp, Msg::retryOrExit);
  if (tavo::hasTimer(form.state.featureBlock)) {
    status += lineBreak + form.message(Msg::pressHelpForDetails);
    help += lineBreak + form.message(Msg::timerHelp);
  }
  form.Label3->setTextColour(blue);
  form.Label3->setText(status);
  form.Text1->setText(help);
  form.Command1->show();
  form.Command2->show();
  form.Command3->show();
  form.Command2->setFocus();
  repaint(form);
  return StepEvent::none;
}
