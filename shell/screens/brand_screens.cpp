#include "shell/screens/screens.h"

#include "database/brand_search.h"
#include "database/entry_text.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "catalogue/cp1252.h"

using tavo::Msg;

using namespace tavo::screens;

void showBrandEntry(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  form.serviceEntry->hide();
  form.modelEntry->hide();
  form.modelEntry->clear();
  form.helpBox->setText(form.message(Msg::brandHelp) + blankLine + form.message(Msg::emptyBrandHint));

  // A fuzzy search that has just found no candidate.
  if (form.brandEntry->count() == 0 && s.brandSearch &&
      s.brandSearch->outcome == tavo::BrandSearchResult::Outcome::fuzzy &&
      !s.brands.brandNames.empty()) {
    showStatus(form, form.message(Msg::nothingFound) + blankLine + form.message(Msg::checkBrandSpelling), red);
    form.helpBox->setText(form.message(Msg::noCloseBrand) + blankLine + form.message(Msg::emptyBrandHint));
  }

  form.backButton->setText(form.message(Msg::back));
  form.captionLabel->setText(form.message(Msg::brandPrompt));
  form.captionLabel->show();
  form.brandEntry->show();
  form.brandEntry->setFocus();
  form.nextButton->show();
  s.brandSearch.reset();
}

tavo::StepEvent searchBrand(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  s.codeNumber = 0;
  s.programImage.clear();
  s.soundReady = false;
  form.modelList->hide();
  form.modelList->clear();
  s.linkedBrand = 0;

  const std::string typed = tavo::toCp1252(form.brandEntry->text().toStdString());
  form.brandEntry->clearList();
  form.brandEntry->setText(shownText(tavo::entryText(typed)));
  tavo::setHeight(form.brandEntry, 400);
  form.helpBox->setText(form.message(Msg::modelEntryHelp) + blankLine + form.joinMessages(Msg::modelEntryHints, Msg::modelEntryHintsEnd));
  form.nextButton->show();
  form.serviceEntry->hide();

  tavo::BrandSearchResult found = tavo::findBrand(s.brands, typed);
  s.brandName = found.brandName;
  switch (found.outcome) {
    case tavo::BrandSearchResult::Outcome::fuzzy:
      for (const tavo::BrandCandidate& c : found.candidates) form.brandEntry->addItem(shownText(c.name));
      if (form.brandEntry->count() > 0) tavo::setHeight(form.brandEntry, 3000);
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
      form.brandEntry->setText(shownText(s.brandName));
      if (const auto linked = tavo::readLinkedBrand(form.dataDir(), s.brandNumber)) {
        s.linkedBrand = *linked;
      } else {
        form.showError(QString::fromStdString(linked.reason()));
        s.linkedBrand = 0;
      }
      found.linkedBrand = s.linkedBrand;
      break;
  }
  s.brandSearch = std::move(found);

  form.captionLabel->setText(shownText(s.brandName));
  tavo::setTop(form.statusLabel, 2828);
  form.statusLabel->setText(form.message(Msg::modelPrompt));
  form.captionLabel->show();
  form.statusLabel->show();
  form.modelEntry->show();
  form.modelEntry->setFocus();
  form.modelEntry->selectAll();
  return tavo::StepEvent::none;
}
