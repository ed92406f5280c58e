#include "shell/screens/screens.h"

#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "catalogue/cp1252.h"

using namespace tavo::screens;

namespace {

// Fills List1 from zelr1.dat with the busy pointer; the search table is kept in
// the wizard state.
void searchModels(Form1& form) {
  tavo::WizardState& s = form.state;
  form.setBusyPointer(true);
  auto read = tavo::searchModels(form.dataDir(), s.modelQuery, s.brandNumber, s.linkedBrand, s.brands.brandCount);
  if (read.ok()) {
    tavo::ModelSearchResult& found = *read;
    s.matchScores = std::move(found.table.matchScores);
    s.matchRecords = std::move(found.table.matchRecords);
    for (const tavo::ModelListEntry& entry : found.list)
      form.List1->addItem(shownText(entry.name));
  }
  form.setBusyPointer(false);
  if (!read.ok()) form.showError(QString::fromStdString(read.reason()));
}

// Runs a new search; false when the query is refused or the window is closing.
bool runSearch(Form1& form) {
  tavo::WizardState& s = form.state;
  std::fill(s.matchScores.begin(), s.matchScores.end(), tavo::emptySlotScore);
  s.modelQuery = tavo::entryText(tavo::toCp1252(form.Text2->text().toStdString()));
  if (s.modelQuery.size() < tavo::minModelQueryLength) {
    form.showWarning(form.message(48));
    form.Command1_Click();  // back to the model entry
    return false;
  }
  form.Text2->hide();
  form.Label1->setText(shownText(s.brandName) + lineBreak + shownText(s.modelQuery));
  form.Command1->hide();
  form.Command3->hide();
  showWaitNotice(form, 38);
  if (!repaint(form)) return false;
  searchModels(form);
  return true;
}

}  // namespace

void showModelList(Form1& form) {
  if (form.List1->count() == 0 && !runSearch(form)) return;

  form.Text1->setText(form.message(53) + blankLine + form.message(54));
  form.Command1->show();
  form.Command3->show();
  if (form.List1->count() > 0) {
    if (form.List1->count() == 1 && form.List1->selectedItems().isEmpty())
      form.List1->setCurrentRow(0);  // runs List1_Click as a click would
    if (!form.List1->selectedItems().isEmpty()) form.Command2->show();
    form.Label3->hide();
    tavo::setTop(form.List1, 780);
    tavo::setHeight(form.List1, 3000);
    form.List1->show();
    form.List1->setFocus();
  } else {
    form.Text1->setText(form.message(49) + blankLine + form.message(54));
    showStatus(form, form.message(39) + blankLine + form.message(52), red);
    form.Command3->setFocus();
  }

  if (!repaint(form)) return;
  if (form.List1->count() == static_cast<int>(tavo::maxListedModels))
    form.showWarning(form.joinMessages(50, 51));
}

void List1_Click(Form1& form) {
  tavo::WizardState& s = form.state;
  s.soundReady = 0;
  s.codeNumber = 0;
  s.programImage.clear();

  const QList<QListWidgetItem*> selected = form.List1->selectedItems();
  const int k = selected.isEmpty() ? -1 : form.List1->row(selected.front());
  if (k < 0 || static_cast<std::size_t>(k) >= s.matchRecords.size()) return;
  const auto record = tavo::readModelRecord(form.dataDir(), s.matchRecords[static_cast<std::size_t>(k)]);
  if (!record.ok()) {
    form.showError(QString::fromStdString(record.reason()));
    return;
  }
  const tavo::ModelDetails details =
      tavo::modelDetails(*record, s.brands, s.categoryNames);
  s.modelKey = details.modelKey;
  s.modelDetails = tavo::modelDetailsText(details, s.technicianView == 2,
                                          s.messages.message(details.labelMessage));
  form.Label1->setText(QString::fromStdString(s.modelDetails));
  form.Command2->show();
}

void showModelDetails(Form1& form) {
  tavo::WizardState& s = form.state;
  form.Command3->show();
  form.Command2->setText(form.message(3));
  form.List1->hide();

  if (s.codeNumber == 0) {
    const auto read = tavo::lookupCodeSet(form.dataDir(), s.modelKey);
    if (!read.ok()) form.showError(QString::fromStdString(read.reason()));
    const tavo::CodeSet found = read ? *read : tavo::CodeSet{};
    s.codeNumber = found.codeNumber;
    s.categoryIndex = found.categoryIndex;
  }

  if (s.codeNumber == 0) {
    form.Text1->setText(form.message(57) + blankLine + form.message(58));
    showStatus(form, form.message(16) + lineBreak + form.message(61), red);
    form.Command3->setFocus();
    return;
  }

  form.Text1->setText(form.message(59) + blankLine + form.message(60));
  const auto category = static_cast<std::size_t>(s.categoryIndex);
  const QString categoryName =
      category < s.categoryNames.size() ? QString::fromStdString(s.categoryNames[category]) : QString();
  struct Line {
    QString text;
    int x, y, colour;
  };
  const Line lines[] = {
      {form.message(13), 1800, 2400, 2},
      {form.message(12), 3000, 2400, 2},
      {fourDigits(s.codeNumber), 1800, 2700, 9},
      {categoryName, 3000, 2700, 4},
  };
  form.setFontBold(true);
  for (const Line& line : lines) form.printText(line.text, s.fontName, line.x, line.y, 12, line.colour);
  form.setFontBold(false);
  form.Command2->show();
  form.Command2->setFocus();
  form.Label1->setText(QString::fromStdString(s.modelDetails));
}
