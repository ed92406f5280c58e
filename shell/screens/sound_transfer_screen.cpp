#include "shell/screens/sound_transfer_screen.h"

#include "builder/image_format.h"
#include "shell/problem_report.h"
#include "shell/screens/screen_common.h"
#include "shell/screens/sound_check_texts.h"
#include "shell/setup_window.h"
#include "transfer/sound_check.h"

namespace tavo {

using namespace screens;

SoundTransferScreen::SoundTransferScreen(SetupWindow& window) : Screen(window) {
  onClick(c().checkSoundButton, [this] { listen(Listen::wholeSound); });
  onClick(c().testVolumeButton, [this] { listen(Listen::testTone); });
}

StepEvent SoundTransferScreen::open() {
  SetupWindow& w = window();
  c().backButton->hide();
  c().helpButton->hide();
  showCodeCaption(w);
  showWaitNotice(w, Msg::transferInProgress);

  const bool played = w.transferSound->play(w.pumpEvents());  // the window does not answer meanwhile
  if (isClosing(w)) return StepEvent::none;
  if (!played) {
    notPlayed();
    return StepEvent::none;
  }

  c().backButton->setText(w.message(Msg::retry));
  c().nextButton->setText(w.message(Msg::exit));
  c().checkSoundButton->setText(w.message(Msg::checkSoundButton));
  c().testVolumeButton->setText(w.message(Msg::testVolumeButton));
  QString status = w.message(Msg::soundPlayed);
  help_ = w.joinMessages(Msg::soundRetryHelp, Msg::retryOrExit);
  if (hasTimer(state().choice.featureBlock)) {
    status += lineBreak + w.message(Msg::pressHelpForDetails);
    help_ += lineBreak + w.message(Msg::timerHelp);
  }
  showAfterSound({status, blue, {}});
  focusOn(c().anotherButton);
  letEventsRun(w);
  return afterTrialTransfer(w, StepEvent::none);
}

void SoundTransferScreen::notPlayed() {
  // Nothing reached the remote: the screen ready to transfer again, and over
  // it the box that says why.
  SetupWindow& w = window();
  w.advance(StepEvent::soundFailed);
  if (!isClosing(w)) w.showWarning(w.message(Msg::soundNotPlayed));
}

void SoundTransferScreen::showAfterSound(const HeardTexts& heard) {
  SetupWindow& w = window();
  showStatus(w, heard.status, heard.colour);
  QString help = heard.advice.isEmpty() ? help_ : heard.advice;
  help += blankLine + w.message(Msg::checkSoundHelp) + blankLine + w.message(Msg::testVolumeHelp);
  c().helpBox->setText(help);
  for (WrapButton* button :
       {c().backButton, c().nextButton, c().helpButton, c().checkSoundButton, c().testVolumeButton})
    button->show();
  offerAnotherRemote(w);
}

void SoundTransferScreen::listen(Listen what) {
  SetupWindow& w = window();
  WrapButton* pressed = what == Listen::wholeSound ? c().checkSoundButton : c().testVolumeButton;
  for (WrapButton* button : {c().backButton, c().nextButton, c().helpButton, c().anotherButton,
                             c().checkSoundButton, c().testVolumeButton})
    button->hide();
  showStatus(w, w.message(Msg::checkingSound), orange);
  if (!letEventsRun(w)) return;

  auto microphone = w.openSoundInput();
  if (!microphone) {
    reportProblem("no microphone for the sound check: " + microphone.reason());
    SoundCheck none;
    none.verdict = SoundVerdict::noMicrophone;
    LevelTest noTest;
    noTest.advice = LevelAdvice::noMicrophone;
    showAfterSound(what == Listen::wholeSound ? soundCheckTexts(w, none) : volumeTestTexts(w, noTest));
    focusOn(pressed);
    return;
  }
  // Events run between two buffers of the sound; a close ends the listening.
  const PumpEvents pump = w.pumpEvents();
  const sound::StopCheck stop = [pump] { return pump() == Pump::stopNow; };
  bool played = false;
  HeardTexts heard;
  if (what == Listen::wholeSound) {
    const CheckRun run = checkTransferSound(w.soundOutput(), **microphone, w.transferSound->wav(),
                                            state().products.programImage, stop);
    played = run.played;
    heard = soundCheckTexts(w, run.check);
  } else {
    const LevelTest test = testSoundLevel(w.soundOutput(), **microphone, stop);
    played = test.played;
    heard = volumeTestTexts(w, test);
  }
  microphone->reset();  // the microphone is closed as soon as the sound is heard
  if (isClosing(w)) return;
  if (!played) {
    notPlayed();
    return;
  }
  showAfterSound(heard);
  focusOn(pressed);
}

}  // namespace tavo
