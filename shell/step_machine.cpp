// The step machine behind Back, Next, the double clicks and the screens' outcomes.
#include "shell/step_machine.h"

#include "shell/Form1.h"
#include "shell/numeric_text.h"
#include "shell/screens/screens.h"

#include <iterator>

namespace tavo {
namespace {

using enum Step;
using E = StepEvent;

constexpr Transition transitions[] = {
    // Next
    {languageChoice, E::languageChosen, welcome, Then::open},
    {welcome, E::next, brandEntry, Then::open},
    {brandEntry, E::next, brandSearch, Then::open},
    {brandSearch, E::next, modelList, Then::open},
    {modelList, E::next, modelDetails, Then::open},
    {modelDetails, E::next, transferPreparation, Then::open},
    {transferPreparation, E::next, usbTransfer, Then::open},
    {usbTransfer, E::next, endAfterUsb, Then::open},
    {soundPath, E::next, soundTransfer, Then::open},
    {soundTransfer, E::next, endAfterSound, Then::open},
    // Back: one step lower; from the sound path back beside the USB path
    {welcome, E::back, welcome, Then::closeWindow},
    {brandEntry, E::back, welcome, Then::open},
    {brandSearch, E::back, brandEntry, Then::open},
    {modelList, E::back, brandSearch, Then::open},
    {modelDetails, E::back, modelList, Then::open},
    {transferPreparation, E::back, modelDetails, Then::open},
    {usbTransfer, E::back, transferPreparation, Then::open},
    {endAfterUsb, E::back, usbTransfer, Then::open},
    {soundPath, E::back, modelDetails, Then::open},
    {soundTransfer, E::back, transferPreparation, Then::open},
    {endAfterSound, E::back, usbTransfer, Then::open},
    // Service mode
    {welcome, E::serviceKey, brandEntry, Then::openService},
    {brandSearch, E::timerTyped, brandEntry, Then::open},
    {brandSearch, E::serviceAccepted, transferPreparation, Then::open},
    {brandSearch, E::serviceRefused, brandEntry, Then::openService},
    {modelDetails, E::serviceBack, welcome, Then::open},
    // Searches that send the user back to the entry
    {brandSearch, E::candidatesOffered, brandEntry, Then::open},
    {modelList, E::queryRefused, brandSearch, Then::open},
    // The transfer preparation chooses the road
    {transferPreparation, E::soundPathChosen, soundPath, Then::keep},
    {transferPreparation, E::imageMissing, usbTransfer, Then::keep},
    {transferPreparation, E::otherInterface, welcome, Then::keep},
    // No sound could be played: back to the screen that is ready to transfer
    {soundTransfer, E::soundFailed, transferPreparation, Then::open},
};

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

// The screen of a step; what happened there.
StepEvent openScreen(Form1& form) {
  tavo::WizardState& s = form.state;
  switch (s.step) {
    case Step::welcome:
      form.showWelcome();
      return StepEvent::none;
    case Step::brandEntry:
      showBrandEntry(form);
      return StepEvent::none;
    case Step::brandSearch:
      if (s.serviceChoice) return form.checkServiceChoice();
      if (!form.Text3->text().isEmpty()) {
        s.timerValue = tavo::leadingNumber(form.Text3->text());
        form.Text3->clear();
        return StepEvent::timerTyped;
      }
      return searchBrand(form);
    case Step::modelList:
      return showModelList(form);
    case Step::modelDetails:
      if (s.serviceChoice) return StepEvent::serviceBack;
      showModelDetails(form);
      return StepEvent::none;
    case Step::transferPreparation:
      return prepareTransfer(form);
    case Step::usbTransfer:
      sendOverUsb(form);
      return StepEvent::none;
    case Step::soundTransfer:
      return playTransferSound(form);
    case Step::languageChoice:
    case Step::endAfterUsb:
    case Step::endAfterSound:
      form.closeWindow();
      return StepEvent::none;
    case Step::soundPath:
      return StepEvent::none;  // the reset screen stays
  }
  if (static_cast<int>(s.step) < 0) form.closeWindow();
  return StepEvent::none;
}

}  // namespace

void Form1::showStep() {
  clearDrawnTexts();
  Command1->show();
  Command2->hide();
  Command3->show();
  Combo1->hide();
  Label3->hide();
  tavo::setTop(Label3, 2040);
  Label3->setTextColour(Qt::black);
  tavo::setWidth(Label3, 4500);
  for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Dir1, File1, Image1,
                                                     Image2, Image3})
    w->hide();
  go(openScreen(*this));
}

void Form1::go(StepEvent event) {
  if (event == StepEvent::none) return;
  const std::optional<tavo::Transition> t = tavo::transitionFor(state.step, event);
  if (!t) return;
  if (t->to < t->from) setBusyPointer(false);
  state.step = t->to;
  switch (t->then) {
    case tavo::Then::open:
      showStep();
      break;
    case tavo::Then::openService:
      showServiceScreen();
      break;
    case tavo::Then::closeWindow:
      closeWindow();
      break;
    case tavo::Then::keep:
      break;
  }
}

void Form1::Command1_Click() { go(StepEvent::back); }

void Form1::Command2_Click() { go(StepEvent::next); }

void Form1::List1_dblclick() { Command2_Click(); }

void Form1::file1_dblclick() { Command2_Click(); }
