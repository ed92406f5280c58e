/*
 * Ties a screen's handlers to the window: each connection has the window as its context object and
 * runs its action only while the screen is the current one, so screens that share a control do not
 * answer for each other.
 */
#include "shell/screens/screen.h"

#include "shell/setup_window.h"

namespace tavo {

// The QPointer reads as null once the widget is destroyed.
QWidget* Screen::focus() const { return focus_ && isShown(focus_) ? focus_.data() : nullptr; }

void Screen::focusOn(QWidget* w) {
  focus_ = w;
  w->setFocus();
}

void Screen::onClick(QAbstractButton* button, std::function<void()> action) {
  QObject::connect(button, &QAbstractButton::clicked, guard(), [this, action] {
    if (isOpen()) window_.userAction(action);
  });
}

void Screen::nextOnDoubleClick(QListWidget* list) {
  onChange(list, &QListWidget::itemDoubleClicked,
           [this] { window_.userAction([this] { window_.onNext(); }); });
}

bool Screen::isOpen() const { return window_.currentScreen() == this; }

QObject* Screen::guard() const { return &window_; }

const WindowControls& Screen::c() const { return window_.controls(); }

const WizardState& Screen::state() const { return window_.state(); }

Wizard& Screen::wizard() const { return window_.wizard(); }

}  // namespace tavo
