/*
 * Looks up the typed brand and, on a hit, opens the model entry under it. open() searches the
 * brand table and hands the result to the wizard: offerBrands() when no brand was found,
 * chooseBrand() otherwise. The model list is emptied first, because the model list screen runs a
 * search only when its list has no entries.
 */
#include "shell/screens/model_entry_screen.h"

#include "catalogue/cp1252.h"
#include "database/brand_search.h"
#include "database/entry_text.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

StepEvent ModelEntryScreen::open() {
  SetupWindow& w = window();
  c().modelList->clear();

  const std::string typed = toCp1252(c().brandEntry->text().toStdString());
  c().brandEntry->clearList();
  c().brandEntry->setText(shownText(entryText(typed)));
  setHeight(c().brandEntry, layout::brandEntryClosedHeight);
  c().helpBox->setText(w.message(Msg::modelEntryHelp) + blankLine +
                       w.joinMessages(Msg::modelEntryHints, Msg::modelEntryHintsEnd));
  c().nextButton->show();

  BrandSearchResult found = findBrand(state().tables.brands, typed);
  if (!found.brand) {
    for (const BrandCandidate& candidate : found.candidates)
      c().brandEntry->addItem(shownText(candidate.name));
    // With no candidate the list stays empty, which the brand entry screen takes as nothing found.
    if (c().brandEntry->count() > 0) setHeight(c().brandEntry, layout::brandEntryOpenHeight);
    wizard().offerBrands(std::move(found));
    return StepEvent::candidatesOffered;  // the entry again, with the candidates or the warning
  }
  // A copy, since found is moved away in the same call that takes this name.
  std::string shownName = found.brandName;
  // The pointer leads into found, so the linked brand has to be set before found is moved. A link
  // that cannot be read is reported, but the brand is still chosen.
  if (auto* one = std::get_if<OneBrand>(&*found.brand)) {
    c().brandEntry->setText(shownText(found.brandName));
    if (const auto linked = readLinkedBrand(w.dataDir(), one->brandNumber))
      one->linkedBrand = *linked;
    else
      w.showError(QString::fromStdString(linked.reason()));
  } else {
    // Kept in the database's code page like every brand name, so that the
    // label shows the catalogue's text once decoded, as the catalogue gives it.
    shownName = toCp1252(state().tables.messages.message(Msg::allBrands));
  }
  wizard().chooseBrand(std::move(found), std::move(shownName));

  showCaption(w, shownText(state().choice.brandName));
  place(c().statusLabel, layout::statusLabel.left, layout::modelPromptTop, layout::statusLabel.width,
        layout::modelPromptHeight);
  c().statusLabel->setText(w.message(Msg::modelPrompt));
  c().statusLabel->show();
  c().modelEntry->show();
  focusOn(c().modelEntry);
  c().modelEntry->selectAll();
  return StepEvent::none;
}

}  // namespace tavo
