/*
 * Leads from a typed model text to one model and its code set. showModelList() runs a search when
 * modelList is empty and otherwise shows the entries it has. onModelSelected() reads the record of
 * the selected entry and keeps the model's key and details text, and showModelDetails() looks up
 * the code set by that key and draws it. They pass everything on through the choice in the
 * window's state. A row of modelList stands for the entry at the same position in
 * modelSearch.list, so the two must be filled and emptied together.
 */
#include "shell/screens/screens.h"

#include "catalogue/cp1252.h"
#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <QFontMetrics>

#include <optional>

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

namespace {

// Fills modelList from zelr1.dat with the busy pointer; the search table is kept in
// the wizard state.
void searchModels(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  if (!s.choice.brand) return;  // the model entry opens only once a brand is chosen
  window.setBusyPointer(true);
  auto read =
      tavo::searchModels(window.dataDir(), s.choice.modelQuery, *s.choice.brand, s.tables.brands.brandCount);
  if (read.ok()) {
    tavo::ModelSearchResult& found = *read;
    // Added in the order of found.list, as onModelSelected() uses the row number as an index into
    // it.
    for (const tavo::ModelListEntry& entry : found.list) c.modelList->addItem(shownText(entry.name));
    // found refers into read, so after this move only the outcome of read is asked for, not its
    // list.
    s.choice.modelSearch = std::move(found);
  }
  // The busy pointer ends on success and failure alike, and before an error is shown.
  window.setBusyPointer(false);
  if (!read.ok()) window.showError(QString::fromStdString(read.reason()));
}

// captionLabel over the list: the brand and the model text, a line each.
void showSearchCaption(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  const QFontMetrics metrics(c.captionLabel->font());
  // The label wraps words, so each text is cut with an ellipsis to stay on its own line: 300
  // pixels inside the label leave 298 for the text.
  const int width = c.captionLabel->contentsRect().width() - 2;
  const auto line = [&](const std::string& bytes) {
    return metrics.elidedText(shownText(bytes), Qt::ElideRight, width);
  };
  c.captionLabel->setText(line(window.state.choice.brandName) + lineBreak +
                          line(window.state.choice.modelQuery));
  c.captionLabel->show();
}

// Runs a new search: queryRefused when the text is too short, none once the
// list is filled; nothing when the window is closing.
std::optional<StepEvent> runSearch(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  // Cleared before anything can return, so a refused text or a closing window leaves no old result
  // beside the empty list.
  s.choice.modelSearch = {};
  s.choice.modelQuery = tavo::entryText(tavo::toCp1252(c.modelEntry->text().toStdString()));
  // The size counts bytes of code page 1252, one for each character: an accented letter counts
  // once, where UTF-8 would make it two.
  if (s.choice.modelQuery.size() < tavo::minModelQueryLength) {
    window.showWarning(window.message(Msg::modelTooShort));
    return StepEvent::queryRefused;  // back to the model entry
  }
  c.modelEntry->hide();
  showSearchCaption(window);
  c.backButton->hide();
  c.helpButton->hide();
  showWaitNotice(window, Msg::readingDatabase);
  // Lets the caption and the notice be painted before the search keeps the thread busy.
  if (!letEventsRun(window)) return std::nullopt;
  // A failed search still ends in none: its error has been shown, the list is empty, and
  // showModelList() goes on to its nothing-found text.
  searchModels(window);
  return StepEvent::none;
}

}  // namespace

StepEvent showModelList(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  window.state.trial = {};  // back from the code sets tried, or never there
  if (c.modelList->count() == 0) {
    const std::optional<StepEvent> searched = runSearch(window);
    // An empty optional (the window is closing) differs from none as well, so it also leaves here
    // and is returned as none; queryRefused passes through unchanged.
    if (searched != StepEvent::none) return searched.value_or(StepEvent::none);
  }

  const QString notListed = blankLine + window.message(Msg::modelNotListedHelp) + blankLine +
                            window.message(Msg::notListedButtonHelp);
  c.helpBox->setText(window.message(Msg::chooseModelHelp) + notListed);
  c.backButton->show();
  c.helpButton->show();
  c.notListedButton->setText(window.message(Msg::modelNotListed));
  c.notListedButton->show();
  if (c.modelList->count() > 0) {
    // A single hit is selected outright, so Next shows. With 5 hits, NoUpdate below makes row 0
    // current without selecting it, and Next is not shown here until an entry is selected.
    if (c.modelList->count() == 1 && c.modelList->selectedItems().isEmpty())
      c.modelList->setCurrentRow(0);  // runs onModelSelected as a click would
    // The focus frame marks the first entry; Enter takes the entry it marks.
    if (c.modelList->currentRow() < 0) c.modelList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    if (!c.modelList->selectedItems().isEmpty()) c.nextButton->show();
    c.statusLabel->hide();
    showSearchCaption(window);  // also back from the details, which the caption showed
    tavo::setTop(c.modelList, tavo::layout::modelListShownTop);
    tavo::setHeight(c.modelList, tavo::layout::modelListShownHeight);
    c.modelList->show();
    c.modelList->setFocus();
  } else {
    c.helpBox->setText(window.message(Msg::noModelMatches) + notListed);
    showStatus(window, window.message(Msg::nothingFound) + blankLine + window.message(Msg::checkModelName),
               red);
    c.helpButton->setFocus();
  }

  if (!letEventsRun(window)) return StepEvent::none;
  // The count cannot tell a full list from a cut one, so exactly this many hits bring the warning
  // too.
  if (c.modelList->count() == static_cast<int>(tavo::maxListedModels))
    window.showWarning(window.joinMessages(Msg::first200Listed, Msg::typeMoreOfModel));
  return StepEvent::none;
}

void onModelSelected(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  // Done before the early returns below. showModelDetails() looks up a code set only when
  // codeSource is empty, so one left over would show the earlier model's code set for this one.
  s.choice.codeSource.reset();
  tavo::forgetProducts(s);

  const QList<QListWidgetItem*> selected = c.modelList->selectedItems();
  const int k = selected.isEmpty() ? -1 : c.modelList->row(selected.front());
  // No selection gives -1, which is tested before the cast to an unsigned type would make it a
  // huge index.
  if (k < 0 || static_cast<std::size_t>(k) >= s.choice.modelSearch.list.size()) return;
  // The record numbers belong to the database that was searched; in another one the same number
  // may lead to a different model.
  if (window.databaseReplaced()) {  // the list comes from the database that was replaced
    window.advance(tavo::StepEvent::databaseChanged);
    return;
  }
  const auto record =
      tavo::readModelRecord(window.dataDir(), s.choice.modelSearch.list[static_cast<std::size_t>(k)].record);
  if (!record.ok()) {
    window.showError(QString::fromStdString(record.reason()));
    return;
  }
  const tavo::ModelDetails details = tavo::modelDetails(*record, s.tables.brands, s.tables.categoryNames);
  // This key is what showModelDetails() looks the code set up by.
  s.choice.modelKey = details.modelKey;
  // The details show on the next screen; the list covers the caption's place.
  s.choice.modelDetails = tavo::modelDetailsText(details, s.flags.technicianView,
                                                 s.tables.messages.message(details.labelMessage));
  c.nextButton->show();
}

void showModelDetails(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  c.helpButton->show();
  c.nextButton->setText(window.message(Msg::next));
  c.modelList->hide();
  c.captionLabel->setText(QString::fromStdString(s.choice.modelDetails));

  // Code source and category are set together here, so a code source still present needs no new
  // lookup.
  if (!s.choice.codeSource) {
    const auto read = tavo::lookupCodeSet(window.dataDir(), s.choice.modelKey);
    if (!read.ok()) window.showError(QString::fromStdString(read.reason()));
    // A failed read, once reported, is handled like a model that has no code set.
    const std::optional<tavo::CodeSet> found = read ? *read : std::nullopt;
    if (found) s.choice.codeSource = tavo::codeSourceOf(found->codeNumber);
    // Without a code set the category falls back to 0, which is never drawn because the branch
    // below returns first.
    s.choice.categoryIndex = found ? found->categoryIndex : std::int16_t{0};
  }

  if (!s.choice.codeSource) {
    c.helpBox->setText(window.message(Msg::noCodeSetForModel) + blankLine +
                       window.message(Msg::chooseAnotherModel));
    showStatus(window,
               window.message(Msg::cannotProgram) + lineBreak + window.message(Msg::pressHelpForDetails),
               red);
    c.helpButton->setFocus();
    return;
  }

  c.helpBox->setText(window.message(Msg::codeSetShownHelp) + blankLine +
                     window.message(Msg::pressNextToPrepare));
  // A negative index wraps to a huge number and fails the test below, so it gives an empty name,
  // as an index past the table does.
  const auto category = static_cast<std::size_t>(s.choice.categoryIndex);
  const QString categoryName = category < s.tables.categoryNames.size()
                                   ? QString::fromStdString(s.tables.categoryNames[category])
                                   : QString();
  // The headings, then under each its value: the code number and the category.
  namespace layout = tavo::layout;
  // Bold stays set on the window until it is switched off, so it must cover headings and values
  // and end after them.
  window.setFontBold(true);
  for (const layout::DrawnLine& heading : layout::detailsHeadings)
    window.printText(window.message(heading.message), s.flags.fontName, heading.x, heading.y, heading.size,
                     heading.colour);
  // Works only with exactly two headings, the code number's first. Each value takes its heading's
  // x and size, so it stands under it in the same size.
  const auto& [codeHeading, categoryHeading] = layout::detailsHeadings;
  window.printText(shownCodeNumber(s.choice.codeSource), s.flags.fontName, codeHeading.x,
                   layout::detailsValuesTop, codeHeading.size, layout::codeNumberColour);
  window.printText(categoryName, s.flags.fontName, categoryHeading.x, layout::detailsValuesTop,
                   categoryHeading.size, layout::categoryColour);
  window.setFontBold(false);
  c.nextButton->show();
  c.nextButton->setFocus();
  c.captionLabel->setText(QString::fromStdString(s.choice.modelDetails));
}
