// What the sound transfer screen says after the sound check or the volume
// test: the status line in its colour and the advice for the help box.
#pragma once

#include "transfer/sound_check.h"

#include <QColor>
#include <QString>

class SetupWindow;

namespace tavo::screens {

struct HeardTexts {
  QString status;
  QColor colour;
  QString advice;  // empty: the screen's help stays as it is
};

HeardTexts soundCheckTexts(const SetupWindow& window, const SoundCheck& check);
HeardTexts volumeTestTexts(const SetupWindow& window, const LevelTest& test);
// No microphone to listen with, for either of them.
HeardTexts noMicrophoneTexts(const SetupWindow& window);

}  // namespace tavo::screens
