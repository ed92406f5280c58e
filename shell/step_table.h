// The wizard's steps, one row each: its screen, what it reads, and where each
// event there leads. The rows are in shell/step_table.cpp.
#pragma once

#include <array>
#include <memory>

class SetupWindow;

namespace tavo {

class Screen;

// The steps of the wizard.
enum class Step {
  languageChoice,       // the flag buttons
  welcome,              // welcome; F10 opens the service screen
  service,              // the service screen: timer, code file, program number
  brandEntry,           // brand entry
  brandSearch,          // brand search and model entry
  modelList,            // model list
  modelDetails,         // model details with the code set
  transferPreparation,  // interface search, image, the path chosen
  interfaceBusy,        // another program holds the interface
  noImage,              // the code set gives no image
  usbTransfer,          // the exchange over the USB interface and its result
  endAfterUsb,          // ends the program
  soundPath,            // the preparation chose the sound path; no screen of its own
  soundTransfer,        // the transfer sound played
  endAfterSound,        // ends the program
  applianceKind,        // model not listed: the kind of appliance, when the code sets span several
  codeSetTrial,         // the next of the brand's code sets to try
  trialQuestion,        // after a trial transfer: does the appliance answer?
  trialWorked,          // the code set that worked
  endAfterTrial,        // ends the program
};

// What happened at a control or on a screen.
enum class StepEvent {
  none,               // the screen stays as it is
  next,               // Next, Enter, a double click
  back,               // Back, Esc
  languageChosen,     // a flag button
  serviceKey,         // F10 on the welcome screen
  timerTyped,         // Next on the service screen with only a timer typed
  serviceAccepted,    // Next on the service screen: the program number or code file is accepted
  candidatesOffered,  // the brand search found no exact hit
  queryRefused,       // the model text is too short to search
  soundPathChosen,    // the preparation found no interface
  noImage,            // the preparation built no image
  otherInterface,     // the preparation found an interface of another release
  interfaceInUse,     // the preparation found the interface held by another program
  soundFailed,        // the transfer sound could not be played
  modelNotListed,     // "My model is not listed"
  oneKind,            // the brand's code sets are all of one kind of appliance
  trialBack,          // Back towards the code set tried (Back by road)
  serviceBack,        // Back towards the service screen (Back by road)
  trialTransferred,   // a code set tried reached the remote
  answeredYes,        // the appliance answers
  answeredNo,         // it does not: the next code set
  programAnother,     // a final screen's "program another remote"
  databaseChanged,    // the database folder was replaced under the window
};

// What the window does once the step has changed.
enum class AfterMove {
  open,         // the screen of the new step
  keep,         // the screen shown stays; only the step changes
  closeWindow,  // the end of the program
};

struct Move {
  StepEvent event = StepEvent::none;
  Step to = Step::languageChoice;
  AfterMove then = AfterMove::open;
};

// What opening a step does.
enum class Opens {
  screen,   // its screen
  end,      // the program ends
  nothing,  // the screen shown stays
};

using MakeScreen = std::unique_ptr<Screen> (*)(SetupWindow& window);

struct StepRow {
  Step step;
  Opens opens;
  MakeScreen screen;   // null unless opens is screen
  bool readsDatabase;  // the database is checked before the screen opens
  bool escapeIsBack;   // Esc presses Back when it is shown
  bool backByRoad;     // Back leads to where the code set was chosen: search, trial or service
  std::array<Move, 9> moves;
};

// The row of step; every step has one.
const StepRow& rowOf(Step step);
const std::array<StepRow, 20>& stepRows();

// The move for an event at a step; null when the event means nothing there.
const Move* moveFor(Step step, StepEvent event);

}  // namespace tavo
