#include "shell/screens/screens.h"

#include "catalogue/cp1252.h"
#include "database/brand_search.h"
#include "database/entry_text.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

using tavo::Msg;

using namespace tavo::screens;

void showBrandEntry(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  window.serviceEntry->hide();
  window.modelEntry->hide();
  window.modelEntry->clear();
  window.helpBox->setText(window.message(Msg::brandHelp) + blankLine + window.message(Msg::emptyBrandHint));

  // A fuzzy search that has just found no candidate.
  if (window.brandEntry->count() == 0 && s.brandSearch &&
      s.brandSearch->outcome == tavo::BrandSearchResult::Outcome::fuzzy && !s.brands.brandNames.empty()) {
    showStatus(window,
               window.message(Msg::nothingFound) + blankLine + window.message(Msg::checkBrandSpelling), red);
    window.helpBox->setText(window.message(Msg::noCloseBrand) + blankLine +
                            window.message(Msg::emptyBrandHint));
  }

  window.backButton->setText(window.message(Msg::back));
  window.captionLabel->setText(window.message(Msg::brandPrompt));
  window.captionLabel->show();
  window.brandEntry->show();
  window.brandEntry->setFocus();
  window.nextButton->show();
  s.brandSearch.reset();
}

tavo::StepEvent searchBrand(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  s.codeSource.reset();
  tavo::forgetProducts(s);
  window.modelList->hide();
  window.modelList->clear();
  s.linkedBrand = 0;

  const std::string typed = tavo::toCp1252(window.brandEntry->text().toStdString());
  window.brandEntry->clearList();
  window.brandEntry->setText(shownText(tavo::entryText(typed)));
  tavo::setHeight(window.brandEntry, 400);
  window.helpBox->setText(window.message(Msg::modelEntryHelp) + blankLine +
                          window.joinMessages(Msg::modelEntryHints, Msg::modelEntryHintsEnd));
  window.nextButton->show();
  window.serviceEntry->hide();

  tavo::BrandSearchResult found = tavo::findBrand(s.brands, typed);
  s.brandName = found.brandName;
  switch (found.outcome) {
    case tavo::BrandSearchResult::Outcome::fuzzy:
      for (const tavo::BrandCandidate& c : found.candidates) window.brandEntry->addItem(shownText(c.name));
      if (window.brandEntry->count() > 0) tavo::setHeight(window.brandEntry, 3000);
      s.brandSearch = std::move(found);
      return tavo::StepEvent::candidatesOffered;  // the entry again, with the candidates or the warning
    case tavo::BrandSearchResult::Outcome::everyBrand:
      // Kept in the database's code page like every brand name, so that the
      // label shows the catalogue's text once decoded, as the catalogue gives it.
      s.brandName = tavo::toCp1252(s.messages.message(Msg::allBrands));
      s.brandNumber = 0;
      break;
    case tavo::BrandSearchResult::Outcome::exactHit:
      s.brandNumber = found.brandNumber;
      window.brandEntry->setText(shownText(s.brandName));
      if (const auto linked = tavo::readLinkedBrand(window.dataDir(), s.brandNumber)) {
        s.linkedBrand = *linked;
      } else {
        window.showError(QString::fromStdString(linked.reason()));
        s.linkedBrand = 0;
      }
      found.linkedBrand = s.linkedBrand;
      break;
  }
  s.brandSearch = std::move(found);

  window.captionLabel->setText(shownText(s.brandName));
  tavo::setTop(window.statusLabel, 2828);
  window.statusLabel->setText(window.message(Msg::modelPrompt));
  window.captionLabel->show();
  window.statusLabel->show();
  window.modelEntry->show();
  window.modelEntry->setFocus();
  window.modelEntry->selectAll();
  return tavo::StepEvent::none;
}
