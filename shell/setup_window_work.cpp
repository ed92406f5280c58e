// Long work inside a handler: pending events, the busy pointer, and the guard
// that keeps a step from running twice or the window from closing under it.
#include "shell/setup_window.h"

#include <QApplication>
#include <QCloseEvent>

void SetupWindow::userAction(const std::function<void()>& action) {
  if (actionDepth_ > 0) return;
  ++actionDepth_;
  action();
  --actionDepth_;
  if (actionDepth_ == 0 && closeRequested_) {
    closeRequested_ = false;
    closeWindow();
  }
}

void SetupWindow::letEventsRun() {
  ++actionDepth_;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  --actionDepth_;
  if (actionDepth_ == 0 && closeRequested_) {
    closeRequested_ = false;
    closeWindow();
  }
}

tavo::PumpEvents SetupWindow::pumpEvents() {
  return [this] {
    letEventsRun();
    return closeRequested_ || unloaded_ ? tavo::Pump::stopNow : tavo::Pump::carryOn;
  };
}

void SetupWindow::setBusyPointer(bool busy) {
  if (busy == busyPointer_) return;
  busyPointer_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void SetupWindow::closeEvent(QCloseEvent* event) {
  if (actionDepth_ > 0) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  releaseDevices();
  event->accept();
}
