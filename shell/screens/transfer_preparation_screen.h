// The transfer prepared: the interface looked for, the image built, the road
// chosen (USB or sound). Ready to transfer by sound, the volume can be tested
// first; the screen stays through the sound path's step.
#pragma once

#include "shell/screens/screen.h"

#include <QColor>
#include <QString>

namespace tavo {

class TransferPreparationScreen : public Screen {
 public:
  explicit TransferPreparationScreen(SetupWindow& window);
  StepEvent open() override;

 private:
  // The test tone played while the microphone listens, then the advice.
  void testVolume();
  // Ready to transfer by sound with this status line and help, Transfer focused.
  void showReady(const QString& status, const QColor& colour, const QString& help);

  QString readyStatus_;  // the instructions of the sound path
  QString readyHelp_;    // its help
};

}  // namespace tavo
