// Main of a GoogleTest binary that drives widgets: the offscreen platform and
// silent sound unless the caller chose others, and the window's style.
#include "shell/application.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAVO_AUDIO", "none", 0);
  setenv("TAVO_INTERFACE", "none", 0);
  QApplication app(argc, argv);
  tavo::prepareApplication(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
