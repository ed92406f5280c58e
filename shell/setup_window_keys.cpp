// Key preview: every key press in the window passes the table below before the
// control that has the focus sees it.
#include "shell/setup_window.h"

#include "shell/reading_order.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

bool isEnter(Qt::Key key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// What Enter means where the focus is: the focused button is pressed, a list of
// choices takes its highlighted entry, the folder list opens its folder; in an
// entry field, or with the focus nowhere special, Enter is Next.
tavo::EnterMeaning SetupWindow::enterMeaning() const {
  QWidget* focused = focusWidget();
  if (!focused || !tavo::isShown(focused)) return tavo::EnterMeaning::next;
  if (qobject_cast<QAbstractButton*>(focused)) return tavo::EnterMeaning::pressButton;
  if (qobject_cast<tavo::ChoiceList*>(focused)) return tavo::EnterMeaning::takeRow;
  if (focused == folderList) return tavo::EnterMeaning::leaveToControl;
  return tavo::EnterMeaning::next;
}

// The highlighted entry of the focused list becomes the choice (as a click
// would make it), then Next where the choice has shown it.
void SetupWindow::takeHighlightedRow() {
  auto* list = qobject_cast<tavo::ChoiceList*>(focusWidget());
  if (list && list->currentItem() && !list->currentItem()->isSelected())
    list->currentItem()->setSelected(true);
  if (tavo::isShown(nextButton)) onNext();
}

tavo::KeyUse SetupWindow::handleWizardKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  bool acted = false;
  // The language choice has no help text: F1 there opens no box.
  if (key == Qt::Key_F1 && state().step != tavo::Step::languageChoice) {
    onHelp();
    acted = true;
  }
  if (tavo::Screen* shown = currentScreen(); shown && !acted) {
    if (const tavo::StepEvent event = shown->key(key, modifiers); event != tavo::StepEvent::none) {
      advance(event);
      return tavo::KeyUse::consumed;
    }
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F9) wizard_.setTechnicianView(false);
  if (acted) return tavo::KeyUse::consumed;
  if (key == Qt::Key_Escape && state().flags.helpVisible) {
    hideHelp();
    return tavo::KeyUse::consumed;
  }
  if (key == Qt::Key_Escape && tavo::rowOf(state().step).escapeIsBack && tavo::isShown(backButton)) {
    onBack();
    return tavo::KeyUse::consumed;
  }
  if (!isEnter(key)) return tavo::KeyUse::passedOn;
  switch (enterMeaning()) {
    case tavo::EnterMeaning::pressButton:
      return tavo::KeyUse::pressFocusedButton;
    case tavo::EnterMeaning::takeRow:
      takeHighlightedRow();
      return tavo::KeyUse::consumed;
    case tavo::EnterMeaning::leaveToControl:
      return tavo::KeyUse::passedOn;
    case tavo::EnterMeaning::next:
      break;
  }
  if (!tavo::isShown(nextButton)) return tavo::KeyUse::passedOn;
  // One key, one action: the control that had the focus (often hidden by the
  // step just taken) does not act on the key as well.
  onNext();
  return tavo::KeyUse::consumed;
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
  const QPointer<QWidget> focused = focusWidget();
  if (receiver != (focused ? focused.data() : this)) return false;
  if (actionDepth_ > 0) return true;  // long work is running: the key is dropped
  tavo::KeyUse use = tavo::KeyUse::passedOn;
  userAction([&] { use = handleWizardKey(static_cast<Qt::Key>(event->key()), event->modifiers()); });
  // Pressed as a click, once the key's own action is over: the button's click
  // runs as a user action of its own.
  if (use == tavo::KeyUse::pressFocusedButton) {
    if (auto* button = qobject_cast<QAbstractButton*>(focused.data()); button && !unloaded_) button->click();
    return true;
  }
  return use == tavo::KeyUse::consumed;
}

bool SetupWindow::focusNextPrevChild(bool next) {
  const bool helpOpen = tavo::isShown(helpBox);
  std::vector<QWidget*> stops;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    if (w->isWindow() || !tavo::isShown(w) || !target->isEnabled() || !(target->focusPolicy() & Qt::TabFocus))
      continue;
    // The open help box covers the text area: what lies under it is out of reach.
    if (helpOpen && w != helpBox && helpBox->geometry().intersects(w->geometry())) continue;
    stops.push_back(w);
  }
  if (stops.empty()) return false;
  std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
    return tavo::readsBefore(a->geometry(), b->geometry());
  });
  QWidget* focused = focusWidget();
  const auto at = std::find_if(stops.begin(), stops.end(), [focused](const QWidget* w) {
    return focused && (w == focused || w->isAncestorOf(focused));
  });
  const std::size_t n = stops.size();
  const std::size_t here =
      at == stops.end() ? (next ? n - 1 : 0) : static_cast<std::size_t>(at - stops.begin());
  stops[next ? (here + 1) % n : (here + n - 1) % n]->setFocus(next ? Qt::TabFocusReason
                                                                   : Qt::BacktabFocusReason);
  return true;
}
