// Key preview: every key press in the window passes the table below before the
// control that has the focus sees it.
#include "shell/setup_window.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int keyF1 = 112;
constexpr int keyF9 = 120;
constexpr int keyF10 = 121;
constexpr int keyF12 = 123;
constexpr int keyEscape = 27;
constexpr int keyEnter = 13;
constexpr int shiftKey = 1;
constexpr int ctrlKey = 2;
constexpr int altKey = 4;

int keyCodeOf(const QKeyEvent* event) {
  const int key = event->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return keyF1 + (key - Qt::Key_F1);
  if (key == Qt::Key_Escape) return keyEscape;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return keyEnter;
  return -1;
}

int shiftOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers m = event->modifiers();
  return (m & Qt::ShiftModifier ? shiftKey : 0) | (m & Qt::ControlModifier ? ctrlKey : 0) |
         (m & Qt::AltModifier ? altKey : 0);
}

}  // namespace

void SetupWindow::handleWizardKey(int& keyCode, int shift) {
  bool acted = false;
  if (keyCode == keyF1) {
    onHelp();
    acted = true;
  }
  const bool onWelcome = state.step == tavo::Step::welcome;
  if (keyCode == keyF10 && onWelcome) {
    keyCode = 0;
    advance(tavo::StepEvent::serviceKey);
  }
  if (keyCode == keyF12 && shift == (shiftKey | altKey) && onWelcome) state.technicianView = true;
  if (keyCode >= keyF1 && keyCode <= keyF9) state.technicianView = false;
  if (keyCode == keyEscape && state.step != tavo::Step::welcome && tavo::isShown(backButton)) {
    onBack();
    acted = true;
  }
  if (keyCode == keyEnter && tavo::isShown(nextButton)) {
    onNext();
    acted = true;
  }
  // One key, one action: the control that had the focus (often hidden by the
  // step just taken) does not act on the key as well.
  if (acted) keyCode = 0;
}

// A key press reaches the focused control first and then its parents; the table
// runs once, for the control that has the focus (or the window when none has).
// A key the table acted on goes no further, so no parent sees it again after the
// action has moved the focus.
bool SetupWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* receiver = static_cast<QWidget*>(watched);
  if (receiver->window() != this) return false;
  return handleKeyPress(receiver, static_cast<QKeyEvent*>(event));
}

bool SetupWindow::handleKeyPress(QWidget* receiver, QKeyEvent* event) {
  QWidget* focused = focusWidget();
  if (receiver != (focused ? focused : this)) return false;
  if (actionDepth_ > 0) return true;  // long work is running: the key is dropped
  int keyCode = keyCodeOf(event);
  if (keyCode < 0) return false;
  userAction([&] { handleWizardKey(keyCode, shiftOf(event)); });
  return keyCode == 0;
}
