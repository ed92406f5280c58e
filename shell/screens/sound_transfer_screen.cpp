/*
 * Plays the transfer sound as the screen opens and, after it, lets the user hear it or a test tone
 * again while the microphone listens. Both ways end in showAfterSound, which sets the status line,
 * the help and the buttons, or in notPlayed, which moves the wizard on. Events run while a sound
 * plays, so a closing window is looked for before the screen is touched again.
 */
#include "shell/screens/sound_transfer_screen.h"

#include "builder/image_format.h"
#include "shell/screens/screen_common.h"
#include "shell/screens/sound_listening.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

SoundTransferScreen::SoundTransferScreen(SetupWindow& window) : Screen(window) {
  onClick(c().checkSoundButton, [this] { listen(Listen::wholeSound); });
  onClick(c().testVolumeButton, [this] { listen(Listen::testTone); });
}

StepEvent SoundTransferScreen::open() {
  SetupWindow& w = window();
  showCodeCaption(w);
  showWaitNotice(w, Msg::transferInProgress);

  const bool played = w.transferSound->play(w.pumpEvents());  // the window does not answer meanwhile
  // Tested before the result of play, so that a close during the sound neither moves the step nor
  // brings up the warning.
  if (isClosing(w)) return StepEvent::none;
  // notPlayed has already advanced the wizard, so no event is left to return.
  if (!played) {
    notPlayed();
    return StepEvent::none;
  }

  c().backButton->setText(w.message(Msg::retry));
  c().checkSoundButton->setText(w.message(Msg::checkSoundButton));
  c().testVolumeButton->setText(w.message(Msg::testVolumeButton));
  const bool timer = hasTimer(state().choice.featureBlock);
  // The empty advice makes showAfterSound put the retry text first. With a timer that text gains
  // the timer note, which is why the status line then points to the help.
  showAfterSound({timer ? withHelpHint(w, Msg::soundPlayed) : w.message(Msg::soundPlayed), blue, {}});
  focusOn(c().anotherButton);
  letEventsRun(w);
  return afterTransfer(w, true);  // a sound that was played is all the window knows
}

void SoundTransferScreen::notPlayed() {
  // Nothing reached the remote: the screen ready to transfer again, and over
  // it the box that says why.
  SetupWindow& w = window();
  // The window may be closing by the time this returns, hence the second test before the box.
  w.advance(StepEvent::soundFailed);
  if (!isClosing(w)) w.showWarning(w.message(Msg::soundNotPlayed));
}

void SoundTransferScreen::showAfterSound(const HeardTexts& heard) {
  SetupWindow& w = window();
  showStatus(w, heard.status, heard.colour);
  QString help = heard.advice;
  if (help.isEmpty()) {
    help = w.joinMessages(Msg::soundRetryHelp, Msg::retryOrExit);
    if (hasTimer(state().choice.featureBlock)) help += lineBreak + w.message(Msg::timerHelp);
  }
  help += blankLine + w.message(Msg::checkSoundHelp) + blankLine + w.message(Msg::testVolumeHelp);
  c().helpBox->setText(help);
  for (WrapButton* button : {c().backButton, c().helpButton, c().checkSoundButton, c().testVolumeButton})
    button->show();
  offerAnotherRemote(w);
}

void SoundTransferScreen::listen(Listen what) {
  const Listening heard = listenWhilePlaying(window(), what);
  switch (heard.end) {
    case Listened::closing:
      return;
    case Listened::notPlayed:
      notPlayed();
      return;
    case Listened::heard:
      break;
  }
  showAfterSound(heard.texts);
  // Focus returns to the check just run, so that it can be repeated at once. This follows
  // showAfterSound, which brings back the buttons hidden for the listening.
  focusOn(what == Listen::wholeSound ? c().checkSoundButton : c().testVolumeButton);
}

}  // namespace tavo
