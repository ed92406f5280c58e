/*
 * Shows the brand entry and looks up what was typed there. searchBrand() drops the choices made
 * under the earlier brand, then either fills the entry's list with close brands and returns
 * candidatesOffered, or records the brand and opens the model entry. The two functions meet in
 * choice.brandSearch: a search without a brand leaves its result there, and showBrandEntry() reads
 * it for the warning and then clears it.
 */
#include "shell/screens/screens.h"

#include "catalogue/cp1252.h"
#include "database/brand_search.h"
#include "database/entry_text.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

using tavo::Msg;

using namespace tavo::screens;

void showBrandEntry(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  c.serviceEntry->hide();
  c.modelEntry->hide();
  c.modelEntry->clear();
  c.helpBox->setText(window.message(Msg::brandHelp) + blankLine + window.message(Msg::emptyBrandHint));

  // A fuzzy search that has just found no candidate.
  if (c.brandEntry->count() == 0 && s.choice.brandSearch && !s.choice.brandSearch->brand &&
      !s.tables.brands.brandNames.empty()) {
    showStatus(window,
               window.message(Msg::nothingFound) + blankLine + window.message(Msg::checkBrandSpelling), red);
    c.helpBox->setText(window.message(Msg::noCloseBrand) + blankLine + window.message(Msg::emptyBrandHint));
  }

  c.backButton->setText(window.message(Msg::back));
  c.nextButton->setText(window.message(Msg::next));  // Exit, after a transfer
  c.captionLabel->setText(window.message(Msg::brandPrompt));
  c.captionLabel->show();
  c.brandEntry->show();
  c.brandEntry->setFocus();
  c.nextButton->show();
  s.choice.brandSearch.reset();
}

tavo::StepEvent searchBrand(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  // Nothing chosen under the earlier brand may outlive it. Emptying modelList matters too:
  // showModelList() searches again only when the list has no entries.
  s.choice.codeSource.reset();
  tavo::forgetProducts(s);
  c.modelList->hide();
  c.modelList->clear();
  s.choice.brand.reset();

  // Taken before the entry is rewritten: findBrand() gets the text as typed, while the entry shows
  // what entryText() makes of it.
  const std::string typed = tavo::toCp1252(c.brandEntry->text().toStdString());
  c.brandEntry->clearList();
  c.brandEntry->setText(shownText(tavo::entryText(typed)));
  tavo::setHeight(c.brandEntry, tavo::layout::brandEntryClosedHeight);
  c.helpBox->setText(window.message(Msg::modelEntryHelp) + blankLine +
                     window.joinMessages(Msg::modelEntryHints, Msg::modelEntryHintsEnd));
  c.nextButton->show();
  c.serviceEntry->hide();

  tavo::BrandSearchResult found = tavo::findBrand(s.tables.brands, typed);
  s.choice.brandName = found.brandName;
  if (!found.brand) {
    for (const tavo::BrandCandidate& candidate : found.candidates)
      c.brandEntry->addItem(shownText(candidate.name));
    // Without candidates the entry stays at its closed height, and showBrandEntry() takes the
    // count of 0 as nothing found.
    if (c.brandEntry->count() > 0) tavo::setHeight(c.brandEntry, tavo::layout::brandEntryOpenHeight);
    s.choice.brandSearch = std::move(found);
    return tavo::StepEvent::candidatesOffered;  // the entry again, with the candidates or the warning
  }
  // The pointer leads into found, so the linked brand set through it is part of what is stored
  // below. If the link cannot be read, the error is shown and the brand is chosen all the same.
  if (auto* one = std::get_if<tavo::OneBrand>(&*found.brand)) {
    c.brandEntry->setText(shownText(s.choice.brandName));
    if (const auto linked = tavo::readLinkedBrand(window.dataDir(), one->brandNumber)) {
      one->linkedBrand = *linked;
    } else {
      window.showError(QString::fromStdString(linked.reason()));
    }
  } else {
    // Kept in the database's code page like every brand name, so that the
    // label shows the catalogue's text once decoded, as the catalogue gives it.
    s.choice.brandName = tavo::toCp1252(s.tables.messages.message(Msg::allBrands));
  }
  // Copied before the next line moves found away.
  s.choice.brand = found.brand;
  s.choice.brandSearch = std::move(found);

  c.captionLabel->setText(shownText(s.choice.brandName));
  namespace layout = tavo::layout;
  tavo::place(c.statusLabel, layout::statusLabel.left, layout::modelPromptTop, layout::statusLabel.width,
              layout::modelPromptHeight);
  c.statusLabel->setText(window.message(Msg::modelPrompt));
  c.captionLabel->show();
  c.statusLabel->show();
  c.modelEntry->show();
  c.modelEntry->setFocus();
  c.modelEntry->selectAll();
  return tavo::StepEvent::none;
}
