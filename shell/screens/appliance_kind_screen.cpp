/*
 * Offers the kinds of appliance among a brand's code sets and loads the code sets of the kind
 * picked. open() starts a trial if none is active, then passes straight on, shows a dead end or
 * fills the list. Selecting a row, by hand or from open() itself, runs onKindSelected(), which
 * reads that kind's code sets and gives them to the wizard. Both use the trial in the wizard
 * state, and the list's rows must stay in the order of trial.kinds.
 */
#include "shell/screens/appliance_kind_screen.h"

#include "shell/screens/screen_common.h"
#include "shell/screens/trial_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

ApplianceKindScreen::ApplianceKindScreen(SetupWindow& window) : Screen(window) {
  onChange(c().applianceKindList, &QListWidget::itemSelectionChanged, [this] {
    if (!c().applianceKindList->selectedItems().isEmpty()) onKindSelected();
  });
  nextOnDoubleClick(c().applianceKindList);
}

StepEvent ApplianceKindScreen::open() {
  SetupWindow& w = window();
  const bool returning = state().trial.active;
  if (!returning) {
    std::optional<BrandCodeSets> found = readCodeSets(w, std::nullopt);
    if (!found) return StepEvent::back;
    wizard().beginTrial(std::move(*found));
  }
  const TrialProgress& trial = state().trial;
  // One kind leaves nothing to ask. A return must answer back, because oneKind would send the user
  // forward again to the screen just left.
  if (trial.kinds.size() == 1) return returning ? StepEvent::back : StepEvent::oneKind;

  c().backButton->setText(w.message(Msg::back));
  if (trial.kinds.empty()) {
    showCaption(w, shownText(state().choice.brandName));
    c().helpBox->setText(w.message(Msg::brandHasNoCodeSets) + blankLine + w.message(Msg::chooseAnotherModel));
    showStatus(w, withHelpHint(w, Msg::brandHasNoCodeSets), red);
    focusOn(c().backButton);
    return StepEvent::none;
  }
  showCaption(w, w.message(Msg::applianceKindQuestion));
  c().helpBox->setText(w.message(Msg::applianceKindHelp));
  c().nextButton->setText(w.message(Msg::next));
  ChoiceList* list = c().applianceKindList;
  list->clear();
  int chosen = 0;
  for (std::size_t i = 0; i < trial.kinds.size(); ++i) {
    list->addItem(categoryName(w, trial.kinds[i].categoryIndex));
    if (trial.kind == trial.kinds[i].categoryIndex) chosen = static_cast<int>(i);
  }
  list->show();
  // Selecting the row fires the change handler, which loads the code sets unless the trial already
  // has this kind.
  list->setCurrentRow(chosen);  // the kind with the most models, or the one chosen before
  c().nextButton->show();
  focusOn(list);
  return StepEvent::none;
}

void ApplianceKindScreen::onKindSelected() {
  const TrialProgress& trial = state().trial;
  const int row = c().applianceKindList->currentRow();
  // A row of -1 is caught before the cast would turn it into a huge index.
  if (row < 0 || static_cast<std::size_t>(row) >= trial.kinds.size()) return;
  const std::uint8_t kind = trial.kinds[static_cast<std::size_t>(row)].categoryIndex;
  if (trial.kind == kind) return;     // the same kind again: the place in its list is kept
  if (window().databaseReplaced()) {  // the kinds come from the database that was replaced
    window().advance(StepEvent::databaseChanged);
    return;
  }
  std::optional<BrandCodeSets> found = readCodeSets(window(), kind);
  if (!found) return;
  wizard().chooseKind(kind, std::move(found->codeSets));
}

}  // namespace tavo
