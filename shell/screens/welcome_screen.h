// The welcome screen, which also undoes every earlier choice; F10 opens the
// service screen and Shift+Alt+F12 the technician view.
#pragma once

#include "shell/screens/screen.h"

#include <QString>

namespace tavo {

class WelcomeScreen : public Screen {
 public:
  using Screen::Screen;
  StepEvent open() override;
  StepEvent key(Qt::Key key, Qt::KeyboardModifiers modifiers) override;
};

// The date of the code database, in the window's language.
QString databaseDate(const SetupWindow& window);

}  // namespace tavo
