// The frame's step machine: Back, Next, the keys and the screens' outcomes
// move the wizard as the step table says; each move opens the new step's screen.
#include "shell/setup_window.h"

#include "shell/layout.h"

using tavo::Step;
using tavo::StepEvent;

tavo::Screen* SetupWindow::stepScreen() const {
  const auto& rows = tavo::stepRows();
  for (std::size_t i = 0; i < rows.size() && i < screens_.size(); ++i)
    if (rows[i].step == state().step) return screens_[i].get();
  return nullptr;
}

// A move that keeps the screen (to a step that opens nothing, or to the end
// after an interface of another release) leaves its controls acting there: the
// sound path keeps the preparation's screen with its volume test and focus.
tavo::Screen* SetupWindow::currentScreen() const { return shownScreen_; }

// Every control a screen may show is hidden, the status label in its first
// place and colour, the volume test in its first place; each screen shows its own.
void SetupWindow::hideScreenControls() {
  clearDrawnTexts();
  for (QWidget* w : std::initializer_list<QWidget*>{
           backButton,        nextButton,       helpButton,         anotherButton, captionLabel,
           statusLabel,       brandEntry,       modelEntry,         modelList,     notListedButton,
           applianceKindList, yesButton,        noButton,           serviceEntry,  checkSoundButton,
           testVolumeButton,  usbKeypadPicture, soundKeypadPicture, logo,          folderList,
           codeFileList,      codeFileOption,   codeNumberOption})
    w->hide();
  tavo::place(statusLabel, tavo::layout::statusLabel);
  statusLabel->setTextColour(Qt::black);
  tavo::place(testVolumeButton, tavo::layout::testVolumeButton);
}

void SetupWindow::showStep() {
  const tavo::StepRow& row = tavo::rowOf(state().step);
  hideScreenControls();
  shownScreen_ = nullptr;
  backButton->show();
  helpButton->show();
  if (row.opens == tavo::Opens::end) {
    closeWindow();
    return;
  }
  tavo::Screen* shown = stepScreen();
  if (!shown) return;  // no screen of its own
  if (row.readsDatabase && databaseReplaced()) {
    if (!closeRequested_ && !unloaded_) advance(StepEvent::databaseChanged);
    return;
  }
  shownScreen_ = shown;
  advance(shown->open());
}

void SetupWindow::focusScreen() {
  if (tavo::Screen* shown = currentScreen(); shown && shown->focus())
    shown->focus()->setFocus();
  else if (tavo::isShown(nextButton))
    nextButton->setFocus();
  else if (tavo::isShown(backButton))
    backButton->setFocus();
  else if (tavo::isShown(helpButton))
    helpButton->setFocus();
  // else no button is shown (the language choice): the focus stays on its flag
}

void SetupWindow::advance(StepEvent event) {
  const tavo::StepRow& row = tavo::rowOf(state().step);
  // Back from the transfer leads to where the code set was chosen.
  if (event == StepEvent::back && row.backByRoad) {
    if (state().road() == tavo::Road::trial) event = StepEvent::trialBack;
    if (state().road() == tavo::Road::service) event = StepEvent::serviceBack;
  }
  const tavo::Move* move = tavo::moveFor(state().step, event);
  if (!move) return;
  setBusyPointer(false);
  wizard_.goTo(move->to);
  switch (move->then) {
    case tavo::AfterMove::open:
      showStep();
      break;
    case tavo::AfterMove::closeWindow:
      closeWindow();
      break;
    case tavo::AfterMove::keep:
      break;
  }
}

void SetupWindow::onBack() {
  if (tavo::Screen* shown = currentScreen())
    advance(shown->back());
  else
    advance(StepEvent::back);
}

void SetupWindow::onNext() {
  if (tavo::Screen* shown = currentScreen())
    advance(shown->next());
  else
    advance(StepEvent::next);
}

// Every earlier choice undone: the service controls back in their first places,
// the entries and lists emptied, no code set, code file, image or sound.
void SetupWindow::forgetChoice(bool keepTimer) {
  namespace layout = tavo::layout;
  tavo::moveTo(serviceEntry, layout::timerEntry);
  serviceEntry->clear();
  tavo::moveTo(codeFileOption, layout::codeFileOptionOnService);
  tavo::setTop(codeNumberOption, layout::codeNumberOptionTop);
  codeFileList->setCurrentRow(-1);
  codeFileList->clearSelection();
  codeFileOption->setChecked(false);
  codeNumberOption->setChecked(false);
  serviceEntry->hide();

  brandEntry->clearList();
  tavo::setHeight(brandEntry, layout::brandEntryClosedHeight);
  brandEntry->setText(QString());
  brandEntry->setCurrentIndex(-1);
  modelEntry->clear();
  modelList->clear();
  applianceKindList->clear();

  wizard_.forgetChoice(keepTimer);
}

void SetupWindow::onProgramAnother() {
  forgetChoice();
  advance(StepEvent::programAnother);
}
