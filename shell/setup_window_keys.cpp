// Key preview: every key press in the window passes the table below before the
// control that has the focus sees it.
#include "shell/setup_window.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Shift, Ctrl and Alt: the modifiers that tell one wizard key from another.
constexpr Qt::KeyboardModifiers shiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

tavo::KeyUse SetupWindow::handleWizardKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  bool acted = false;
  if (key == Qt::Key_F1) {
    onHelp();
    acted = true;
  }
  const bool onWelcome = state.step == tavo::Step::welcome;
  if (key == Qt::Key_F10 && onWelcome) {
    advance(tavo::StepEvent::serviceKey);
    return tavo::KeyUse::consumed;
  }
  if (key == Qt::Key_F12 && (modifiers & shiftCtrlAlt) == (Qt::ShiftModifier | Qt::AltModifier) && onWelcome)
    state.flags.technicianView = true;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F9) state.flags.technicianView = false;
  if (key == Qt::Key_Escape && state.step != tavo::Step::welcome && tavo::isShown(backButton)) {
    onBack();
    acted = true;
  }
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter && tavo::isShown(nextButton)) {
    onNext();
    acted = true;
  }
  // One key, one action: the control that had the focus (often hidden by the
  // step just taken) does not act on the key as well.
  return acted ? tavo::KeyUse::consumed : tavo::KeyUse::passedOn;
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
  tavo::KeyUse use = tavo::KeyUse::passedOn;
  userAction([&] { use = handleWizardKey(static_cast<Qt::Key>(event->key()), event->modifiers()); });
  return use == tavo::KeyUse::consumed;
}
