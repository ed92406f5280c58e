/*
 * Plays the transfer sound or a test level while the microphone listens, and hands the caller the
 * texts for the result. The buttons hidden at the start stay hidden on return, so the caller has
 * to show those it needs. A closing window yields a default Listening.
 */
#include "shell/screens/sound_listening.h"

#include "shell/problem_report.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "transfer/sound_check.h"

namespace tavo::screens {

Listening listenWhilePlaying(SetupWindow& w, Listen what) {
  const WindowControls& c = w.controls();
  for (WrapButton* button :
       {c.backButton, c.nextButton, c.helpButton, c.anotherButton, c.checkSoundButton, c.testVolumeButton})
    button->hide();
  showStatus(w, w.message(Msg::checkingSound), orange);
  if (!letEventsRun(w)) return {};

  auto microphone = w.openSoundInput();
  if (!microphone) {
    reportProblem("no microphone for the sound check: " + microphone.reason());
    // A missing microphone counts as heard too, because there are texts to show.
    return {Listened::heard, noMicrophoneTexts(w)};
  }
  // Events run between two buffers of the sound; a close ends the listening.
  const PumpEvents pump = w.pumpEvents();
  const sound::StopCheck stop = [pump] { return pump() == Pump::stopNow; };
  bool played = false;
  HeardTexts heard;
  if (what == Listen::wholeSound) {
    const CheckRun run = checkTransferSound(w.soundOutput(), **microphone, w.transferSound->wav(),
                                            w.state().products.programImage, stop);
    played = run.played;
    heard = soundCheckTexts(w, run.check);
  } else {
    const LevelTest test = testSoundLevel(w.soundOutput(), **microphone, stop);
    played = test.played;
    heard = volumeTestTexts(w, test);
  }
  microphone->reset();  // the microphone is closed as soon as the sound is heard
  // Closing is asked before played, since a close also stops the sound and must not be reported as
  // a sound that could not be played.
  if (isClosing(w)) return {};
  if (!played) return {Listened::notPlayed, {}};
  return {Listened::heard, std::move(heard)};
}

}  // namespace tavo::screens
