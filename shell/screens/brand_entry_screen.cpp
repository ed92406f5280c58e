/*
 * Shows the brand entry, with a warning in place of the usual help when the search before it found
 * neither a brand nor a close one. The last search is read from the wizard state and forgotten at
 * the end, so its warning shows once.
 */
#include "shell/screens/brand_entry_screen.h"

#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

StepEvent BrandEntryScreen::open() {
  SetupWindow& w = window();
  c().modelEntry->clear();
  c().helpBox->setText(w.message(Msg::brandHelp) + blankLine + w.message(Msg::emptyBrandHint));

  // A fuzzy search that has just found no candidate.
  const auto& search = state().choice.brandSearch;
  // With no brand names loaded, the spelling is not to blame and no warning shows.
  if (c().brandEntry->count() == 0 && search && !search->brand && !state().tables.brands.brandNames.empty()) {
    showStatus(w, w.message(Msg::nothingFound) + blankLine + w.message(Msg::checkBrandSpelling), red);
    c().helpBox->setText(w.message(Msg::noCloseBrand) + blankLine + w.message(Msg::emptyBrandHint));
  }

  c().backButton->setText(w.message(Msg::back));
  c().nextButton->setText(w.message(Msg::next));  // Exit, after a transfer
  showCaption(w, w.message(Msg::brandPrompt));
  c().brandEntry->show();
  focusOn(c().brandEntry);
  c().nextButton->show();
  wizard().forgetBrandSearch();
  return StepEvent::none;
}

}  // namespace tavo
