// The step machine behind Back, Next, the double clicks and the screens' outcomes.
#include "shell/step_machine.h"

#include "shell/numeric_text.h"
#include "shell/screens/screens.h"
#include "shell/setup_window.h"

#include <iterator>

namespace tavo {
namespace {

using enum Step;
using E = StepEvent;

constexpr Transition transitions[] = {
    // Next
    {languageChoice, E::languageChosen, welcome, AfterMove::open},
    {welcome, E::next, brandEntry, AfterMove::open},
    {brandEntry, E::next, brandSearch, AfterMove::open},
    {brandSearch, E::next, modelList, AfterMove::open},
    {modelList, E::next, modelDetails, AfterMove::open},
    {modelDetails, E::next, transferPreparation, AfterMove::open},
    {transferPreparation, E::next, usbTransfer, AfterMove::open},
    {usbTransfer, E::next, endAfterUsb, AfterMove::open},
    {soundPath, E::next, soundTransfer, AfterMove::open},
    {soundTransfer, E::next, endAfterSound, AfterMove::open},
    // Back: one step lower; from the sound path back beside the USB path
    {welcome, E::back, welcome, AfterMove::closeWindow},
    {brandEntry, E::back, welcome, AfterMove::open},
    {brandSearch, E::back, brandEntry, AfterMove::open},
    {modelList, E::back, brandSearch, AfterMove::open},
    {modelDetails, E::back, modelList, AfterMove::open},
    {transferPreparation, E::back, modelDetails, AfterMove::open},
    {usbTransfer, E::back, transferPreparation, AfterMove::open},
    {endAfterUsb, E::back, usbTransfer, AfterMove::open},
    {soundPath, E::back, modelDetails, AfterMove::open},
    {soundTransfer, E::back, transferPreparation, AfterMove::open},
    {endAfterSound, E::back, usbTransfer, AfterMove::open},
    // Service mode
    {welcome, E::serviceKey, brandEntry, AfterMove::openService},
    {brandSearch, E::timerTyped, brandEntry, AfterMove::open},
    {brandSearch, E::serviceAccepted, transferPreparation, AfterMove::open},
    {brandSearch, E::serviceRefused, brandEntry, AfterMove::openService},
    {modelDetails, E::serviceBack, welcome, AfterMove::open},
    // Searches that send the user back to the entry
    {brandSearch, E::candidatesOffered, brandEntry, AfterMove::open},
    {modelList, E::queryRefused, brandSearch, AfterMove::open},
    // The transfer preparation chooses the road
    {transferPreparation, E::soundPathChosen, soundPath, AfterMove::keep},
    {transferPreparation, E::imageMissing, usbTransfer, AfterMove::keep},
    {transferPreparation, E::otherInterface, welcome, AfterMove::keep},
    // The interface is in use: Next (Retry) prepares the transfer again
    {transferPreparation, E::interfaceInUse, modelDetails, AfterMove::keep},
    // No sound could be played: back to the screen that is ready to transfer
    {soundTransfer, E::soundFailed, transferPreparation, AfterMove::open},
    // Model not listed: the kind of appliance, the code sets one by one, each
    // through the usual transfer, and the question after it
    {modelList, E::modelNotListed, applianceKind, AfterMove::open},
    {applianceKind, E::next, codeSetTrial, AfterMove::open},
    {applianceKind, E::oneKind, codeSetTrial, AfterMove::open},
    {applianceKind, E::back, modelList, AfterMove::open},
    {codeSetTrial, E::next, transferPreparation, AfterMove::open},
    {codeSetTrial, E::back, applianceKind, AfterMove::open},
    {transferPreparation, E::trialBack, codeSetTrial, AfterMove::open},
    {soundPath, E::trialBack, codeSetTrial, AfterMove::open},
    {usbTransfer, E::trialTransferred, trialQuestion, AfterMove::open},
    {soundTransfer, E::trialTransferred, trialQuestion, AfterMove::open},
    {trialQuestion, E::answeredYes, trialWorked, AfterMove::open},
    {trialQuestion, E::answeredNo, codeSetTrial, AfterMove::open},
    {trialQuestion, E::back, codeSetTrial, AfterMove::open},  // the same code set again
    {trialWorked, E::next, endAfterTrial, AfterMove::open},
    {trialWorked, E::back, trialQuestion, AfterMove::open},
    // After a transfer (or none possible): the next remote, from the brand entry
    {usbTransfer, E::programAnother, brandEntry, AfterMove::open},
    {soundTransfer, E::programAnother, brandEntry, AfterMove::open},
    // Another database: the brand is chosen again in it
    {brandSearch, E::databaseChanged, brandEntry, AfterMove::open},
    {modelList, E::databaseChanged, brandEntry, AfterMove::open},
    {modelDetails, E::databaseChanged, brandEntry, AfterMove::open},
    {transferPreparation, E::databaseChanged, brandEntry, AfterMove::open},
};

// While code sets are tried, Back from the transfer leads to the code set shown.
StepEvent eventIn(const WizardState& s, StepEvent event) {
  const bool fromTransfer = s.step == transferPreparation || s.step == soundPath;
  return s.trial.active && event == E::back && fromTransfer ? E::trialBack : event;
}

}  // namespace

std::optional<Transition> transitionFor(Step from, StepEvent event) {
  for (const Transition& t : transitions)
    if (t.from == from && t.event == event) return t;
  return std::nullopt;
}

}  // namespace tavo

using tavo::Step;
using tavo::StepEvent;

namespace {

// The steps that search or read the database: each first makes sure it is
// still the one the choice was made in.
bool readsDatabase(Step step) {
  return step == Step::brandSearch || step == Step::modelList || step == Step::modelDetails ||
         step == Step::transferPreparation;
}

// The screen of a step; what happened there.
StepEvent openScreen(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  if (readsDatabase(s.step) && window.databaseReplaced()) return StepEvent::databaseChanged;
  switch (s.step) {
    case Step::welcome:
      window.showWelcome();
      return StepEvent::none;
    case Step::brandEntry:
      showBrandEntry(window);
      return StepEvent::none;
    case Step::brandSearch:
      if (s.choice.serviceChoice) return window.checkServiceChoice();
      if (QLineEdit* entry = window.controls().serviceEntry; !entry->text().isEmpty()) {
        s.choice.timerValue = tavo::TimerValue::of(tavo::leadingNumber(entry->text()));
        entry->clear();
        return StepEvent::timerTyped;
      }
      return searchBrand(window);
    case Step::modelList:
      return showModelList(window);
    case Step::modelDetails:
      if (s.choice.serviceChoice) return StepEvent::serviceBack;
      showModelDetails(window);
      return StepEvent::none;
    case Step::transferPreparation:
      return prepareTransfer(window);
    case Step::usbTransfer:
      sendOverUsb(window);
      return afterTrialTransfer(window, StepEvent::none);
    case Step::soundTransfer:
      return afterTrialTransfer(window, playTransferSound(window));
    case Step::applianceKind:
      return showApplianceKinds(window);
    case Step::codeSetTrial:
      showCodeSetTrial(window);
      return StepEvent::none;
    case Step::trialQuestion:
      showTrialQuestion(window);
      return StepEvent::none;
    case Step::trialWorked:
      showTrialWorked(window);
      return StepEvent::none;
    case Step::languageChoice:
    case Step::endAfterUsb:
    case Step::endAfterSound:
    case Step::endAfterTrial:
      window.closeWindow();
      return StepEvent::none;
    case Step::soundPath:
      return StepEvent::none;  // the reset screen stays
  }
  if (static_cast<int>(s.step) < 0) window.closeWindow();
  return StepEvent::none;
}

}  // namespace

void SetupWindow::showStep() {
  clearDrawnTexts();
  backButton->show();
  nextButton->hide();
  helpButton->show();
  anotherButton->hide();
  brandEntry->hide();
  statusLabel->hide();
  tavo::place(statusLabel, tavo::layout::statusLabel);
  statusLabel->setTextColour(Qt::black);
  for (QWidget* w : std::initializer_list<QWidget*>{codeFileOption, codeNumberOption, folderList,
                                                    codeFileList, logo, usbKeypadPicture, soundKeypadPicture,
                                                    notListedButton, applianceKindList, yesButton, noButton})
    w->hide();
  advance(openScreen(*this));
}

void SetupWindow::advance(StepEvent event) {
  if (event == StepEvent::none) return;
  const std::optional<tavo::Transition> t = tavo::transitionFor(state.step, tavo::eventIn(state, event));
  if (!t) return;
  if (t->to < t->from) setBusyPointer(false);
  state.step = t->to;
  switch (t->then) {
    case tavo::AfterMove::open:
      showStep();
      break;
    case tavo::AfterMove::openService:
      showServiceScreen();
      break;
    case tavo::AfterMove::closeWindow:
      closeWindow();
      break;
    case tavo::AfterMove::keep:
      break;
  }
}

void SetupWindow::onBack() { advance(StepEvent::back); }

void SetupWindow::onNext() { advance(StepEvent::next); }

void SetupWindow::onModelActivated() { onNext(); }

void SetupWindow::onCodeFileActivated() { onNext(); }
