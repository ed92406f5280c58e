// A screen of the wizard: what the user sees at one step and what its
// controls do. The step table (shell/step_table.cpp) gives each step its
// screen; the window is the frame around them.
#pragma once

#include "shell/step_table.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <functional>

class SetupWindow;

namespace tavo {

struct WindowControls;
class Wizard;
struct WizardState;

class Screen {
 public:
  explicit Screen(SetupWindow& window) : window_(window) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Shows the screen on controls the frame has just hidden; what happened there.
  virtual StepEvent open() = 0;
  // What Next and Back mean on this screen (its check, a road of its own).
  virtual StepEvent next() { return StepEvent::next; }
  virtual StepEvent back() { return StepEvent::back; }
  // A key the screen acts on itself; none leaves it to the frame.
  virtual StepEvent key(Qt::Key, Qt::KeyboardModifiers) { return StepEvent::none; }

  // The control that has the focus once the screen is open, and again when
  // the help box closes; null when none of its controls is shown.
  QWidget* focus() const;

 protected:
  // Gives w the focus and keeps it as the screen's.
  void focusOn(QWidget* w);

  // A click on button runs action as a user action while this screen is open.
  void onClick(QAbstractButton* button, std::function<void()> action);
  // A change of a control's selection or text runs action while this screen is open.
  template <class Sender, class Signal>
  void onChange(Sender* sender, Signal signal, std::function<void()> action) {
    QObject::connect(sender, signal, guard(), [this, action] {
      if (isOpen()) action();
    });
  }
  // A double click on an entry of list is Next, as Enter on it is.
  void nextOnDoubleClick(QListWidget* list);
  bool isOpen() const;

  SetupWindow& window() const { return window_; }
  const WindowControls& c() const;
  const WizardState& state() const;
  Wizard& wizard() const;

 private:
  QObject* guard() const;

  SetupWindow& window_;
  QPointer<QWidget> focus_;
};

}  // namespace tavo
