// What every program that shows the window sets up first.
#pragma once

class QApplication;

namespace tavo {

// The widget style the window was laid out with, the same on every desktop.
void prepareApplication(QApplication& app);

}  // namespace tavo
