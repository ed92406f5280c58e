// The transfer sound played, for the remote to listen to; after it, the sound
// played again while the microphone listens, or a test tone, and what was heard.
#pragma once

#include "shell/screens/screen.h"

namespace tavo {

namespace screens {
struct HeardTexts;
enum class Listen;
}  // namespace screens

class SoundTransferScreen : public Screen {
 public:
  explicit SoundTransferScreen(SetupWindow& window);
  StepEvent open() override;

 private:
  // Plays while the microphone records, then says what was heard.
  void listen(screens::Listen what);
  // The sound could not be played.
  void notPlayed();
  // The screen after a sound: its status line, the help and every button.
  // An advice heard leads the help; without one, retry or exit and the timer note.
  void showAfterSound(const screens::HeardTexts& heard);
};

}  // namespace tavo
