// The walk of the window through its screens in one language, with clicks and
// keys, as a user makes it: offscreen, no sound, a simulated interface. A
// viewer sees each screen and each message box by name; the screenshot tool
// saves them as pictures, the window tests measure them.
#pragma once

#include "platform/qt/message_box.h"

#include <QString>

#include <filesystem>
#include <memory>

class SetupWindow;
class QMessageBox;
class QWidget;

namespace tavo::walk {

class ScreenViewer {
 public:
  virtual ~ScreenViewer() = default;
  // The window shows a screen; pending events have run.
  virtual void screen(SetupWindow& window, const QString& name) = 0;
  // The window asks for a message box; it is answered OK at once.
  virtual void box(QWidget* parent, BoxIcon icon, const QString& title, const QString& text,
                   const QString& name) = 0;
};

// A brand that has models, and the name of one of them.
struct Example {
  QString brand;
  QString model;
};

Example findExample(const std::filesystem::path& dataDir);

// Every screen of the language of flag index (0 = the first section of
// message.dat); the language choice itself only for index 0.
void walkLanguage(const std::filesystem::path& dataDir, ScreenViewer& viewer, int index,
                  const Example& example);

// The message box the window would open, laid out as it is when shown (its
// text wrapped, its size chosen), then hidden again: ready to be pictured.
std::unique_ptr<QMessageBox> laidOutBox(QWidget* parent, BoxIcon icon, const QString& title,
                                        const QString& text);

}  // namespace tavo::walk
