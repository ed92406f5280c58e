#include "shell/screens/screens.h"

#include "database/brand_search.h"
#include "database/entry_text.h"
#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "catalogue/cp1252.h"

using tavo::Msg;

using namespace tavo::screens;

void showBrandEntry(Form1& form) {
  tavo::WizardState& s = form.state;
  form.Text3->hide();
  form.Text2->hide();
  form.Text2->clear();
  form.Text1->setText(form.message(Msg::brandHelp) + blankLine + form.message(Msg::emptyBrandHint));

  // A fuzzy search that has just found no candidate.
  if (form.Combo1->count() == 0 && s.brandSearch &&
      s.brandSearch->outcome == tavo::BrandSearchResult::Outcome::fuzzy &&
      !s.brands.brandNames.empty()) {
    showStatus(form, form.message(Msg::nothingFound) + blankLine + form.message(Msg::checkBrandSpelling), red);
    form.Text1->setText(form.message(Msg::noCloseBrand) + blankLine + form.message(Msg::emptyBrandHint));
  }

  form.Command1->setText(form.message(Msg::back));
  form.Label1->setText(form.message(Msg::brandPrompt));
  form.Label1->show();
  form.Combo1->show();
  form.Combo1->setFocus();
  form.Command2->show();
  s.brandSearch.reset();
}

tavo::StepEvent searchBrand(Form1& form) {
  tavo::WizardState& s = form.state;
  s.codeNumber = 0;
  s.programImage.clear();
  s.soundReady = false;
  form.List1->hide();
  form.List1->clear();
  s.linkedBrand = 0;

  const std::string typed = tavo::toCp1252(form.Combo1->text().toStdString());
  form.Combo1->clearList();
  form.Combo1->setText(shownText(tavo::entryText(typed)));
  tavo::setHeight(form.Combo1, 400);
  form.Text1->setText(form.message(Msg::modelEntryHelp) + blankLine + form.joinMessages(Msg::modelEntryHints, Msg::modelEntryHintsEnd));
  form.Command2->show();
  form.Text3->hide();

  tavo::BrandSearchResult found = tavo::findBrand(s.brands, typed);
  s.brandName = found.brandName;
  switch (found.outcome) {
    case tavo::BrandSearchResult::Outcome::fuzzy:
      for (const tavo::BrandCandidate& c : found.candidates) form.Combo1->addItem(shownText(c.name));
      if (form.Combo1->count() > 0) tavo::setHeight(form.Combo1, 3000);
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
      form.Combo1->setText(shownText(s.brandName));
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

  form.Label1->setText(shownText(s.brandName));
  tavo::setTop(form.Label3, 2828);
  form.Label3->setText(form.message(Msg::modelPrompt));
  form.Label1->show();
  form.Label3->show();
  form.Text2->show();
  form.Text2->setFocus();
  form.Text2->selectAll();
  return tavo::StepEvent::none;
}
