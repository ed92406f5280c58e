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
  switch (found.outcome) {
    case BrandSearchResult::Outcome::fuzzy:
      for (const BrandCandidate& candidate : found.candidates)
        c().brandEntry->addItem(shownText(candidate.name));
      if (c().brandEntry->count() > 0) setHeight(c().brandEntry, layout::brandEntryOpenHeight);
      wizard().offerBrands(std::move(found));
      return StepEvent::candidatesOffered;  // the entry again, with the candidates or the warning
    case BrandSearchResult::Outcome::everyBrand:
      // Kept in the database's code page like every brand name, so that the
      // label shows the catalogue's text once decoded, as the catalogue gives it.
      wizard().chooseEveryBrand(std::move(found), toCp1252(state().tables.messages.message(Msg::allBrands)));
      break;
    case BrandSearchResult::Outcome::exactHit: {
      c().brandEntry->setText(shownText(found.brandName));
      std::int32_t linkedBrand = 0;
      if (const auto linked = readLinkedBrand(w.dataDir(), found.brandNumber))
        linkedBrand = *linked;
      else
        w.showError(QString::fromStdString(linked.reason()));
      wizard().chooseBrand(std::move(found), linkedBrand);
      break;
    }
  }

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
