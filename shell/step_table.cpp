// Every step of the wizard in one row: its screen, whether it reads the
// database (which is then checked first), whether Esc is its Back, whether
// Back depends on the road the code set came by, and where each event leads.
#include "shell/step_table.h"

#include "shell/screens/appliance_kind_screen.h"
#include "shell/screens/brand_entry_screen.h"
#include "shell/screens/code_set_trial_screen.h"
#include "shell/screens/interface_busy_screen.h"
#include "shell/screens/model_details_screen.h"
#include "shell/screens/model_entry_screen.h"
#include "shell/screens/model_list_screen.h"
#include "shell/screens/no_image_screen.h"
#include "shell/screens/service_screen.h"
#include "shell/screens/sound_transfer_screen.h"
#include "shell/screens/transfer_preparation_screen.h"
#include "shell/screens/trial_question_screen.h"
#include "shell/screens/trial_worked_screen.h"
#include "shell/screens/usb_transfer_screen.h"
#include "shell/screens/welcome_screen.h"

#include <stdexcept>

namespace tavo {
namespace {

// Gives every screen class a maker of the same signature, so the table can hold it as a plain
// value next to nullptr for the steps without a screen.
template <class S>
std::unique_ptr<Screen> make(SetupWindow& window) {
  return std::make_unique<S>(window);
}

using enum Step;
using E = StepEvent;
// With keep, advance changes the step but does not call showStep, so the old screen stays and goes
// on receiving keys, Back and Next. Its events are then looked up in the new step's row: after
// soundPathChosen, Next on the preparation's screen follows the soundPath row to soundTransfer.
constexpr AfterMove keep = AfterMove::keep;
// Used for Back on the welcome screen: the step stays welcome and the window closes, so no screen
// is opened again.
constexpr AfterMove closeWindow = AfterMove::closeWindow;
// Names for the three yes-or-no columns, each with duties for its row. A row marked reads needs a
// databaseChanged entry, since showStep sends that event instead of opening the screen when the
// database was replaced; without one the controls would stay hidden. It leads to brandEntry, which
// is not marked itself, so the check cannot repeat endlessly. A row marked road needs trialBack
// and serviceBack, because advance turns back into one of them on those roads and an event without
// an entry is ignored.
constexpr bool reads = true, esc = true, road = true, no = false;

// clang-format off
const std::array<StepRow, 20> rows = {{
//  step                 opens          screen                           database esc road  event -> step
  {languageChoice,      Opens::end,     nullptr,                         no,    no,  no,   {{{E::languageChosen, welcome}}}},
  {welcome,             Opens::screen,  make<WelcomeScreen>,             no,    no,  no,   {{{E::next, brandEntry}, {E::back, welcome, closeWindow}, {E::serviceKey, service}}}},
  {service,             Opens::screen,  make<ServiceScreen>,             no,    esc, no,   {{{E::back, welcome}, {E::timerTyped, brandEntry}, {E::serviceAccepted, transferPreparation}}}},
  {brandEntry,          Opens::screen,  make<BrandEntryScreen>,          no,    esc, no,   {{{E::next, brandSearch}, {E::back, welcome}}}},
  {brandSearch,         Opens::screen,  make<ModelEntryScreen>,          reads, esc, no,   {{{E::next, modelList}, {E::back, brandEntry}, {E::candidatesOffered, brandEntry}, {E::databaseChanged, brandEntry}}}},
  {modelList,           Opens::screen,  make<ModelListScreen>,           reads, esc, no,   {{{E::next, modelDetails}, {E::back, brandSearch}, {E::queryRefused, brandSearch}, {E::modelNotListed, applianceKind}, {E::databaseChanged, brandEntry}}}},
  {modelDetails,        Opens::screen,  make<ModelDetailsScreen>,        reads, esc, no,   {{{E::next, transferPreparation}, {E::back, modelList}, {E::modelNotListed, applianceKind}, {E::databaseChanged, brandEntry}}}},
  {transferPreparation, Opens::screen,  make<TransferPreparationScreen>, reads, esc, road, {{{E::next, usbTransfer}, {E::back, modelDetails}, {E::trialBack, codeSetTrial}, {E::serviceBack, service}, {E::soundPathChosen, soundPath, keep}, {E::noImage, noImage}, {E::otherInterface, welcome, keep}, {E::interfaceInUse, interfaceBusy}, {E::databaseChanged, brandEntry}}}},
  {interfaceBusy,       Opens::screen,  make<InterfaceBusyScreen>,       no,    esc, road, {{{E::next, transferPreparation}, {E::back, modelDetails}, {E::trialBack, codeSetTrial}, {E::serviceBack, service}}}},
  {noImage,             Opens::screen,  make<NoImageScreen>,             no,    esc, road, {{{E::next, endAfterUsb}, {E::back, modelDetails}, {E::trialBack, codeSetTrial}, {E::serviceBack, service}, {E::modelNotListed, applianceKind}, {E::programAnother, brandEntry}}}},
  {usbTransfer,         Opens::screen,  make<UsbTransferScreen>,         no,    esc, no,   {{{E::next, endAfterUsb}, {E::back, transferPreparation}, {E::trialTransferred, trialQuestion}, {E::programAnother, brandEntry}}}},
  {endAfterUsb,         Opens::end,     nullptr,                         no,    esc, no,   {{{E::back, usbTransfer}}}},
  {soundPath,           Opens::nothing, nullptr,                         no,    esc, road, {{{E::next, soundTransfer}, {E::back, modelDetails}, {E::trialBack, codeSetTrial}, {E::serviceBack, service}}}},
  {soundTransfer,       Opens::screen,  make<SoundTransferScreen>,       no,    esc, no,   {{{E::next, endAfterSound}, {E::back, transferPreparation}, {E::soundFailed, transferPreparation}, {E::trialTransferred, trialQuestion}, {E::programAnother, brandEntry}}}},
  {endAfterSound,       Opens::end,     nullptr,                         no,    esc, no,   {{{E::back, usbTransfer}}}},
  {applianceKind,       Opens::screen,  make<ApplianceKindScreen>,       reads, esc, no,   {{{E::next, codeSetTrial}, {E::oneKind, codeSetTrial}, {E::back, modelList}, {E::databaseChanged, brandEntry}}}},
  {codeSetTrial,        Opens::screen,  make<CodeSetTrialScreen>,        reads, esc, no,   {{{E::next, transferPreparation}, {E::back, applianceKind}, {E::databaseChanged, brandEntry}}}},
  {trialQuestion,       Opens::screen,  make<TrialQuestionScreen>,       no,    esc, no,   {{{E::answeredYes, trialWorked}, {E::answeredNo, codeSetTrial}, {E::back, codeSetTrial}}}},
  {trialWorked,         Opens::screen,  make<TrialWorkedScreen>,         no,    esc, no,   {{{E::next, endAfterTrial}, {E::back, trialQuestion}, {E::programAnother, brandEntry}}}},
  {endAfterTrial,       Opens::end,     nullptr,                         no,    esc, no,   {{}}},
}};
// clang-format on

}  // namespace

// The order of the rows matters to callers: stepScreen pairs row i with screens_[i], so the list
// of screens has to follow the table, with a place for steps that have no screen too.
const std::array<StepRow, 20>& stepRows() { return rows; }

// Searches by the step named in the row, not by its position, so the table need not follow the
// order of the enumeration. The reference points into the constant table and stays valid for the
// whole run.
const StepRow& rowOf(Step step) {
  for (const StepRow& row : rows)
    if (row.step == step) return row;
  // Reached only when a step was added without its row; callers use the result unchecked, so there
  // is no row to fall back on.
  throw std::logic_error("a step without a row");
}

// Finds where an event leads from a step. At brandEntry, back gives the move to welcome, while
// timerTyped has no entry there and gives nullptr, on which advance returns without touching the
// step or the busy pointer.
const Move* moveFor(Step step, StepEvent event) {
  // A screen returns none to say that it stays as it is. It is also the enumeration's zero value,
  // so it must not be compared with entries that might hold a default event.
  if (event == StepEvent::none) return nullptr;
  // The first match wins, so a second entry for the same event in one row would never be used.
  for (const Move& move : rowOf(step).moves)
    if (move.event == event) return &move;
  return nullptr;
}

}  // namespace tavo
