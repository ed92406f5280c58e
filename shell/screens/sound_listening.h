// A sound played while the microphone listens, for the sound check and the
// volume test: the notice while it listens, the microphone open for that one
// sound only, the window's events between the sound's buffers, and what was heard.
#pragma once

#include "shell/screens/sound_check_texts.h"

class SetupWindow;

namespace tavo::screens {

enum class Listen {
  wholeSound,  // the transfer sound, decoded as it is heard
  testTone,    // the test tone, measured
};

// How the listening ended.
enum class Listened {
  heard,      // the texts say what was heard, or that there is no microphone
  notPlayed,  // the sound could not be played
  closing,    // the window is closing: the screen stops where it is
};

struct Listening {
  Listened end = Listened::closing;
  HeardTexts texts;
};

// Hides the buttons of the screens that listen (Back, Next, Help, another
// remote and both checks), shows the notice, then plays what while the
// microphone records. The screen shows its buttons again.
Listening listenWhilePlaying(SetupWindow& window, Listen what);

}  // namespace tavo::screens
