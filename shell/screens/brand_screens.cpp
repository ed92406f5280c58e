#include "shell/screens/screens.h"

#include "database/brand_search.h"
#include "database/entry_text.h"
#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "catalogue/cp1252.h"

using namespace tavo::screens;

namespace {

// Fresh zeros, one slot a brand.
void clearMatchTable(tavo::WizardState& s) {
  s.matchScores.assign(static_cast<std::size_t>(std::max<std::int16_t>(s.brands.brandCount, 0)), 0);
  s.matchRecords = s.matchScores;
}

}  // namespace

void showBrandEntry(Form1& form) {
  tavo::WizardState& s = form.state;
  form.Text3->hide();
  form.Text2->hide();
  form.Text2->clear();
  form.Text1->setText(form.message(35) + blankLine + form.message(36));

  // A fuzzy search that has just found no candidate.
  if (form.Combo1->count() == 0 && !s.matchScores.empty() && s.matchScores.front() > 0) {
    showStatus(form, form.message(39) + blankLine + form.message(40), red);
    form.Text1->setText(form.message(42) + blankLine + form.message(36));
  }

  form.Command1->setText(form.message(4));
  form.Label1->setText(form.message(8));
  form.Label1->show();
  form.Combo1->show();
  form.Combo1->setFocus();
  form.Command2->show();
  clearMatchTable(s);
  s.step = 2;
}

void searchBrand(Form1& form) {
  tavo::WizardState& s = form.state;
  s.codeNumber = 0;
  s.programImage.clear();
  s.soundReady = 0;
  form.List1->hide();
  form.List1->clear();
  s.linkedBrand = 0;

  s.brandName = tavo::entryText(tavo::toCp1252(form.Combo1->text().toStdString()));
  form.Combo1->clearList();
  form.Combo1->setText(shownText(s.brandName));
  tavo::setHeight(form.Combo1, 400);
  form.Text1->setText(form.message(43) + blankLine + form.joinMessages(44, 46));
  form.Command2->show();
  form.Text3->hide();

  const std::int16_t hit = tavo::findBrandExact(s.brands.brandNames, s.brandName);
  if (hit < 0) {
    tavo::MatchTable ranked = tavo::rankBrands(s.brands, s.brandName);
    for (const tavo::BrandCandidate& c : tavo::brandCandidates(s.brands, ranked, s.brandName))
      form.Combo1->addItem(shownText(c.name));
    s.matchScores = std::move(ranked.matchScores);
    s.matchRecords = std::move(ranked.matchRecords);
    if (form.Combo1->count() > 0) tavo::setHeight(form.Combo1, 3000);
    form.Command1_Click();  // back to step 2, which shows the candidates or the warning
    return;
  }

  if (hit == 0) {
    s.brandName = s.messages.message(41);
    s.brandNumber = 0;
  } else {
    const auto index = static_cast<std::size_t>(hit - 1);
    s.brandName = s.brands.brandNames[index];
    s.brandNumber = s.brands.brandNumbers[index];
    form.Combo1->setText(shownText(s.brandName));
    const auto linked = tavo::readLinkedBrand(form.dataDir(), s.brandNumber);
    if (linked) {
      s.linkedBrand = *linked;
    } else {
      form.showError(QString::fromStdString(linked.reason()));
      s.linkedBrand = 0;
    }
  }

  form.Label1->setText(shownText(s.brandName));
  tavo::setTop(form.Label3, 2828);
  form.Label3->setText(form.message(9));
  form.Label1->show();
  form.Label3->show();
  form.Text2->show();
  form.Text2->setFocus();
  form.Text2->selectAll();
  clearMatchTable(s);
}
