// Which step follows which: every move of the wizard, Back and Next included,
// is one row of the table in step_machine.cpp.
#pragma once

#include "shell/wizard_state.h"

#include <optional>

namespace tavo {

// What happened at a control or on a screen.
enum class StepEvent {
  none,               // the screen stays as it is
  next,               // Next, Enter, a double click
  back,               // Back, Esc
  languageChosen,     // a flag button
  serviceKey,         // F10 on the welcome screen
  timerTyped,         // Next on the service screen with only a timer typed
  candidatesOffered,  // the brand search found no exact hit
  queryRefused,       // the model text is too short to search
  serviceBack,        // Back into the model details in service mode
  serviceAccepted,    // the service check passed
  serviceRefused,     // the service check failed
  soundPathChosen,    // the preparation found no interface
  imageMissing,       // the preparation built no image
  otherInterface,     // the preparation found an interface of another release
  soundFailed,        // the transfer sound could not be played
  interfaceInUse,     // the preparation found the interface held by another program
  modelNotListed,     // "My model is not listed"
  oneKind,            // the brand's code sets are all of one kind of appliance
  trialBack,          // Back from the transfer while code sets are tried
  trialTransferred,   // a code set tried reached the remote
  answeredYes,        // the appliance answers
  answeredNo,         // it does not: the next code set
  programAnother,     // a final screen's "program another remote"
  databaseChanged,    // the database folder was replaced under the window
};

// What the window does after the step has changed.
enum class AfterMove {
  open,         // the screen of the new step (showStep)
  keep,         // the screen shown stays; only the step changes
  openService,  // the service screen
  closeWindow,  // the end of the program
};

struct Transition {
  Step from;
  StepEvent event;
  Step to;
  AfterMove then;
};

// The row for an event at a step; none when the event means nothing there.
std::optional<Transition> transitionFor(Step from, StepEvent event);

}  // namespace tavo
