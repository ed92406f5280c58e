#include "shell/screens/screens.h"

#include "catalogue/cp1252.h"
#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <optional>

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

namespace {

// Fills modelList from zelr1.dat with the busy pointer; the search table is kept in
// the wizard state.
void searchModels(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  window.setBusyPointer(true);
  auto read =
      tavo::searchModels(window.dataDir(), s.modelQuery, s.brandNumber, s.linkedBrand, s.brands.brandCount);
  if (read.ok()) {
    tavo::ModelSearchResult& found = *read;
    for (const tavo::ModelListEntry& entry : found.list) window.modelList->addItem(shownText(entry.name));
    s.modelSearch = std::move(found);
  }
  window.setBusyPointer(false);
  if (!read.ok()) window.showError(QString::fromStdString(read.reason()));
}

// Runs a new search: queryRefused when the text is too short, none once the
// list is filled; nothing when the window is closing.
std::optional<StepEvent> runSearch(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  s.modelSearch = {};
  s.modelQuery = tavo::entryText(tavo::toCp1252(window.modelEntry->text().toStdString()));
  if (s.modelQuery.size() < tavo::minModelQueryLength) {
    window.showWarning(window.message(Msg::modelTooShort));
    return StepEvent::queryRefused;  // back to the model entry
  }
  window.modelEntry->hide();
  window.captionLabel->setText(shownText(s.brandName) + lineBreak + shownText(s.modelQuery));
  window.backButton->hide();
  window.helpButton->hide();
  showWaitNotice(window, Msg::readingDatabase);
  if (!letEventsRun(window)) return std::nullopt;
  searchModels(window);
  return StepEvent::none;
}

}  // namespace

StepEvent showModelList(SetupWindow& window) {
  if (window.modelList->count() == 0) {
    const std::optional<StepEvent> searched = runSearch(window);
    if (searched != StepEvent::none) return searched.value_or(StepEvent::none);
  }

  window.helpBox->setText(window.message(Msg::chooseModelHelp) + blankLine +
                          window.message(Msg::modelNotListedHelp));
  window.backButton->show();
  window.helpButton->show();
  if (window.modelList->count() > 0) {
    if (window.modelList->count() == 1 && window.modelList->selectedItems().isEmpty())
      window.modelList->setCurrentRow(0);  // runs onModelSelected as a click would
    if (!window.modelList->selectedItems().isEmpty()) window.nextButton->show();
    window.statusLabel->hide();
    tavo::setTop(window.modelList, 780);
    tavo::setHeight(window.modelList, 3000);
    window.modelList->show();
    window.modelList->setFocus();
  } else {
    window.helpBox->setText(window.message(Msg::noModelMatches) + blankLine +
                            window.message(Msg::modelNotListedHelp));
    showStatus(window, window.message(Msg::nothingFound) + blankLine + window.message(Msg::checkModelName),
               red);
    window.helpButton->setFocus();
  }

  if (!letEventsRun(window)) return StepEvent::none;
  if (window.modelList->count() == static_cast<int>(tavo::maxListedModels))
    window.showWarning(window.joinMessages(Msg::first200Listed, Msg::typeMoreOfModel));
  return StepEvent::none;
}

void onModelSelected(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  s.codeSource.reset();
  tavo::forgetProducts(s);

  const QList<QListWidgetItem*> selected = window.modelList->selectedItems();
  const int k = selected.isEmpty() ? -1 : window.modelList->row(selected.front());
  if (k < 0 || static_cast<std::size_t>(k) >= s.modelSearch.list.size()) return;
  const auto record =
      tavo::readModelRecord(window.dataDir(), s.modelSearch.list[static_cast<std::size_t>(k)].record);
  if (!record.ok()) {
    window.showError(QString::fromStdString(record.reason()));
    return;
  }
  const tavo::ModelDetails details = tavo::modelDetails(*record, s.brands, s.categoryNames);
  s.modelKey = details.modelKey;
  s.modelDetails =
      tavo::modelDetailsText(details, s.technicianView, s.messages.message(details.labelMessage));
  window.captionLabel->setText(QString::fromStdString(s.modelDetails));
  window.nextButton->show();
}

void showModelDetails(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  window.helpButton->show();
  window.nextButton->setText(window.message(Msg::next));
  window.modelList->hide();

  if (!s.codeSource) {
    const auto read = tavo::lookupCodeSet(window.dataDir(), s.modelKey);
    if (!read.ok()) window.showError(QString::fromStdString(read.reason()));
    const tavo::CodeSet found = read ? *read : tavo::CodeSet{};
    if (found.codeNumber != 0) s.codeSource = tavo::DatabaseCodeSet{found.codeNumber};
    s.categoryIndex = found.categoryIndex;
  }

  if (!s.codeSource) {
    window.helpBox->setText(window.message(Msg::noCodeSetForModel) + blankLine +
                            window.message(Msg::chooseAnotherModel));
    showStatus(window,
               window.message(Msg::cannotProgram) + lineBreak + window.message(Msg::pressHelpForDetails),
               red);
    window.helpButton->setFocus();
    return;
  }

  window.helpBox->setText(window.message(Msg::codeSetShownHelp) + blankLine +
                          window.message(Msg::pressNextToPrepare));
  const auto category = static_cast<std::size_t>(s.categoryIndex);
  const QString categoryName =
      category < s.categoryNames.size() ? QString::fromStdString(s.categoryNames[category]) : QString();
  // The headings, then under each its value: the code number and the category.
  namespace layout = tavo::layout;
  window.setFontBold(true);
  for (const layout::DrawnLine& heading : layout::detailsHeadings)
    window.printText(window.message(heading.message), s.fontName, heading.x, heading.y, heading.size,
                     heading.colour);
  const auto& [codeHeading, categoryHeading] = layout::detailsHeadings;
  window.printText(shownCodeNumber(s.codeSource), s.fontName, codeHeading.x, layout::detailsValuesTop,
                   codeHeading.size, 9);
  window.printText(categoryName, s.fontName, categoryHeading.x, layout::detailsValuesTop,
                   categoryHeading.size, 4);
  window.setFontBold(false);
  window.nextButton->show();
  window.nextButton->setFocus();
  window.captionLabel->setText(QString::fromStdString(s.modelDetails));
}
