#include "shell/screens/screens.h"

#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "shell/layout.h"
#include "catalogue/cp1252.h"

#include <optional>

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

namespace {

// Fills List1 from zelr1.dat with the busy pointer; the search table is kept in
// the wizard state.
void searchModels(Form1& form) {
  tavo::WizardState& s = form.state;
  form.setBusyPointer(true);
  auto read = tavo::searchModels(form.dataDir(), s.modelQuery, s.brandNumber, s.linkedBrand, s.brands.brandCount);
  if (read.ok()) {
    tavo::ModelSearchResult& found = *read;
    for (const tavo::ModelListEntry& entry : found.list)
      form.List1->addItem(shownText(entry.name));
    s.modelSearch = std::move(found);
  }
  form.setBusyPointer(false);
  if (!read.ok()) form.showError(QString::fromStdString(read.reason()));
}

// Runs a new search: queryRefused when the text is too short, none once the
// list is filled; nothing when the window is closing.
std::optional<StepEvent> runSearch(Form1& form) {
  tavo::WizardState& s = form.state;
  s.modelSearch = {};
  s.modelQuery = tavo::entryText(tavo::toCp1252(form.Text2->text().toStdString()));
  if (s.modelQuery.size() < tavo::minModelQueryLength) {
    form.showWarning(form.message(Msg::modelTooShort));
    return StepEvent::queryRefused;  // back to the model entry
  }
  form.Text2->hide();
  form.Label1->setText(shownText(s.brandName) + lineBreak + shownText(s.modelQuery));
  form.Command1->hide();
  form.Command3->hide();
  showWaitNotice(form, Msg::readingDatabase);
  if (!repaint(form)) return std::nullopt;
  searchModels(form);
  return StepEvent::none;
}

}  // namespace

StepEvent showModelList(Form1& form) {
  if (form.List1->count() == 0) {
    const std::optional<StepEvent> searched = runSearch(form);
    if (searched != StepEvent::none) return searched.value_or(StepEvent::none);
  }

  form.Text1->setText(form.message(Msg::chooseModelHelp) + blankLine + form.message(Msg::modelNotListedHelp));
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
    form.Text1->setText(form.message(Msg::noModelMatches) + blankLine + form.message(Msg::modelNotListedHelp));
    showStatus(form, form.message(Msg::nothingFound) + blankLine + form.message(Msg::checkModelName), red);
    form.Command3->setFocus();
  }

  if (!repaint(form)) return StepEvent::none;
  if (form.List1->count() == static_cast<int>(tavo::maxListedModels))
    form.showWarning(form.joinMessages(Msg::first200Listed, Msg::typeMoreOfModel));
  return StepEvent::none;
}

void List1_Click(Form1& form) {
  tavo::WizardState& s = form.state;
  s.soundReady = false;
  s.codeNumber = 0;
  s.programImage.clear();

  const QList<QListWidgetItem*> selected = form.List1->selectedItems();
  const int k = selected.isEmpty() ? -1 : form.List1->row(selected.front());
  if (k < 0 || static_cast<std::size_t>(k) >= s.modelSearch.list.size()) return;
  const auto record =
      tavo::readModelRecord(form.dataDir(), s.modelSearch.list[static_cast<std::size_t>(k)].record);
  if (!record.ok()) {
    form.showError(QString::fromStdString(record.reason()));
    return;
  }
  const tavo::ModelDetails details =
      tavo::modelDetails(*record, s.brands, s.categoryNames);
  s.modelKey = details.modelKey;
  s.modelDetails = tavo::modelDetailsText(details, s.technicianView,
                                          s.messages.message(details.labelMessage));
  form.Label1->setText(QString::fromStdString(s.modelDetails));
  form.Command2->show();
}

void showModelDetails(Form1& form) {
  tavo::WizardState& s = form.state;
  form.Command3->show();
  form.Command2->setText(form.message(Msg::next));
  form.List1->hide();

  if (s.codeNumber == 0) {
    const auto read = tavo::lookupCodeSet(form.dataDir(), s.modelKey);
    if (!read.ok()) form.showError(QString::fromStdString(read.reason()));
    const tavo::CodeSet found = read ? *read : tavo::CodeSet{};
    s.codeNumber = found.codeNumber;
    s.categoryIndex = found.categoryIndex;
  }

  if (s.codeNumber == 0) {
    form.Text1->setText(form.message(Msg::noCodeSetForModel) + blankLine + form.message(Msg::chooseAnotherModel));
    showStatus(form, form.message(Msg::cannotProgram) + lineBreak + form.message(Msg::pressHelpForDetails), red);
    form.Command3->setFocus();
    return;
  }

  form.Text1->setText(form.message(Msg::codeSetShownHelp) + blankLine + form.message(Msg::pressNextToPrepare));
  const auto category = static_cast<std::size_t>(s.categoryIndex);
  const QString categoryName =
      category < s.categoryNames.size() ? QString::fromStdString(s.categoryNames[category]) : QString();
  // The headings, then under each its value: the code number and the category.
  namespace layout = tavo::layout;
  form.setFontBold(true);
  for (const layout::DrawnLine& heading : layout::detailsHeadings)
    form.printText(form.message(heading.message), s.fontName, heading.x, heading.y, heading.size,
                   heading.colour);
  const auto& [codeHeading, categoryHeading] = layout::detailsHeadings;
  form.printText(fourDigits(s.codeNumber), s.fontName, codeHeading.x, layout::detailsValuesTop,
                 codeHeading.size, 9);
  form.printText(categoryName, s.fontName, categoryHeading.x, layout::detailsValuesTop,
                 categoryHeading.size, 4);
  form.setFontBold(false);
  form.Command2->show();
  form.Command2->setFocus();
  form.Label1->setText(QString::fromStdString(s.modelDetails));
}
