#include "shell/screens/screens.h"

#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "shell/layout.h"
#include "catalogue/cp1252.h"

#include <optional>

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

namespace {

// Fills modelList from zelr1.dat with the busy pointer; the search table is kept in
// the wizard state.
void searchModels(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  form.setBusyPointer(true);
  auto read = tavo::searchModels(form.dataDir(), s.modelQuery, s.brandNumber, s.linkedBrand, s.brands.brandCount);
  if (read.ok()) {
    tavo::ModelSearchResult& found = *read;
    for (const tavo::ModelListEntry& entry : found.list)
      form.modelList->addItem(shownText(entry.name));
    s.modelSearch = std::move(found);
  }
  form.setBusyPointer(false);
  if (!read.ok()) form.showError(QString::fromStdString(read.reason()));
}

// Runs a new search: queryRefused when the text is too short, none once the
// list is filled; nothing when the window is closing.
std::optional<StepEvent> runSearch(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  s.modelSearch = {};
  s.modelQuery = tavo::entryText(tavo::toCp1252(form.modelEntry->text().toStdString()));
  if (s.modelQuery.size() < tavo::minModelQueryLength) {
    form.showWarning(form.message(Msg::modelTooShort));
    return StepEvent::queryRefused;  // back to the model entry
  }
  form.modelEntry->hide();
  form.captionLabel->setText(shownText(s.brandName) + lineBreak + shownText(s.modelQuery));
  form.backButton->hide();
  form.helpButton->hide();
  showWaitNotice(form, Msg::readingDatabase);
  if (!letEventsRun(form)) return std::nullopt;
  searchModels(form);
  return StepEvent::none;
}

}  // namespace

StepEvent showModelList(SetupWindow& form) {
  if (form.modelList->count() == 0) {
    const std::optional<StepEvent> searched = runSearch(form);
    if (searched != StepEvent::none) return searched.value_or(StepEvent::none);
  }

  form.helpBox->setText(form.message(Msg::chooseModelHelp) + blankLine + form.message(Msg::modelNotListedHelp));
  form.backButton->show();
  form.helpButton->show();
  if (form.modelList->count() > 0) {
    if (form.modelList->count() == 1 && form.modelList->selectedItems().isEmpty())
      form.modelList->setCurrentRow(0);  // runs onModelSelected as a click would
    if (!form.modelList->selectedItems().isEmpty()) form.nextButton->show();
    form.statusLabel->hide();
    tavo::setTop(form.modelList, 780);
    tavo::setHeight(form.modelList, 3000);
    form.modelList->show();
    form.modelList->setFocus();
  } else {
    form.helpBox->setText(form.message(Msg::noModelMatches) + blankLine + form.message(Msg::modelNotListedHelp));
    showStatus(form, form.message(Msg::nothingFound) + blankLine + form.message(Msg::checkModelName), red);
    form.helpButton->setFocus();
  }

  if (!letEventsRun(form)) return StepEvent::none;
  if (form.modelList->count() == static_cast<int>(tavo::maxListedModels))
    form.showWarning(form.joinMessages(Msg::first200Listed, Msg::typeMoreOfModel));
  return StepEvent::none;
}

void onModelSelected(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  s.soundReady = false;
  s.codeNumber = 0;
  s.programImage.clear();

  const QList<QListWidgetItem*> selected = form.modelList->selectedItems();
  const int k = selected.isEmpty() ? -1 : form.modelList->row(selected.front());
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
  form.captionLabel->setText(QString::fromStdString(s.modelDetails));
  form.nextButton->show();
}

void showModelDetails(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  form.helpButton->show();
  form.nextButton->setText(form.message(Msg::next));
  form.modelList->hide();

  if (s.codeNumber == 0) {
    const auto read = tavo::lookupCodeSet(form.dataDir(), s.modelKey);
    if (!read.ok()) form.showError(QString::fromStdString(read.reason()));
    const tavo::CodeSet found = read ? *read : tavo::CodeSet{};
    s.codeNumber = found.codeNumber;
    s.categoryIndex = found.categoryIndex;
  }

  if (s.codeNumber == 0) {
    form.helpBox->setText(form.message(Msg::noCodeSetForModel) + blankLine + form.message(Msg::chooseAnotherModel));
    showStatus(form, form.message(Msg::cannotProgram) + lineBreak + form.message(Msg::pressHelpForDetails), red);
    form.helpButton->setFocus();
    return;
  }

  form.helpBox->setText(form.message(Msg::codeSetShownHelp) + blankLine + form.message(Msg::pressNextToPrepare));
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
  form.nextButton->show();
  form.nextButton->setFocus();
  form.captionLabel->setText(QString::fromStdString(s.modelDetails));
}
