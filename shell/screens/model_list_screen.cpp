#include "shell/screens/model_list_screen.h"

#include "catalogue/cp1252.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_search.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <QFontMetrics>

namespace tavo {

using namespace screens;

ModelListScreen::ModelListScreen(SetupWindow& window) : Screen(window) {
  onChange(c().modelList, &QListWidget::itemSelectionChanged, [this] {
    if (!c().modelList->selectedItems().isEmpty()) onModelSelected();
  });
  nextOnDoubleClick(c().modelList);
  onClick(c().notListedButton, [this] { onModelNotListed(); });
}

// Fills modelList from zelr1.dat with the busy pointer; the search is kept in the wizard state.
void ModelListScreen::searchModels() {
  SetupWindow& w = window();
  const UserChoice& choice = state().choice;
  if (!choice.brand) return;  // the model entry opens only once a brand is chosen
  w.setBusyPointer(true);
  auto read =
      tavo::searchModels(w.dataDir(), choice.modelQuery, *choice.brand, state().tables.brands.brandCount);
  if (read.ok()) {
    for (const ModelListEntry& entry : read->list) c().modelList->addItem(shownText(entry.name));
    wizard().keepModelSearch(std::move(read).value());
  }
  w.setBusyPointer(false);
  if (!read.ok()) w.showError(QString::fromStdString(read.reason()));
}

// captionLabel over the list: the brand and the model text, a line each.
void ModelListScreen::showSearchCaption() {
  const QFontMetrics metrics(c().captionLabel->font());
  const int width = c().captionLabel->contentsRect().width() - 2;
  const auto line = [&](const std::string& bytes) {
    return metrics.elidedText(shownText(bytes), Qt::ElideRight, width);
  };
  showCaption(window(), line(state().choice.brandName) + lineBreak + line(state().choice.modelQuery));
}

// Runs a new search: queryRefused when the text is too short, none once the
// list is filled; nothing when the window is closing.
std::optional<StepEvent> ModelListScreen::runSearch() {
  SetupWindow& w = window();
  wizard().startModelSearch(entryText(toCp1252(c().modelEntry->text().toStdString())));
  if (state().choice.modelQuery.size() < minModelQueryLength) {
    w.showWarning(w.message(Msg::modelTooShort));
    return StepEvent::queryRefused;  // back to the model entry
  }
  showSearchCaption();
  showWaitNotice(w, Msg::readingDatabase);
  if (!letEventsRun(w)) return std::nullopt;
  searchModels();
  return StepEvent::none;
}

StepEvent ModelListScreen::open() {
  SetupWindow& w = window();
  wizard().endTrial();  // back from the code sets tried, or never there
  const bool searching = c().modelList->count() == 0;
  if (searching) {
    const std::optional<StepEvent> searched = runSearch();
    if (searched != StepEvent::none) return searched.value_or(StepEvent::none);
  }

  const QString notListed =
      blankLine + w.message(Msg::modelNotListedHelp) + blankLine + w.message(Msg::notListedButtonHelp);
  c().helpBox->setText(w.message(Msg::chooseModelHelp) + notListed);
  c().backButton->show();
  c().helpButton->show();
  showNotListedButton(w, layout::notListedButton.top);
  ChoiceList* list = c().modelList;
  if (list->count() > 0) {
    // The first entry is chosen, with one hit or many, as a click would choose it
    // (onModelSelected); Next and Enter take it.
    if (list->selectedItems().isEmpty()) list->setCurrentRow(0);
    if (!list->selectedItems().isEmpty()) c().nextButton->show();
    c().statusLabel->hide();
    showSearchCaption();  // also back from the details, which the caption showed
    setTop(list, layout::modelListShownTop);
    setHeight(list, layout::modelListShownHeight);
    list->show();
    focusOn(list);
  } else {
    c().helpBox->setText(w.message(Msg::noModelMatches) + notListed);
    showStatus(w, w.message(Msg::nothingFound) + blankLine + w.message(Msg::checkModelName), red);
    // Where the user goes on: the brand's code sets, or Back to the model text.
    focusOn(chosenOneBrand(w) != nullptr ? c().notListedButton : c().backButton);
  }

  if (!letEventsRun(w)) return StepEvent::none;
  if (searching && list->count() == static_cast<int>(maxListedModels))  // once a search
    w.showWarning(w.joinMessages(Msg::first200Listed, Msg::typeMoreOfModel));
  return StepEvent::none;
}

void ModelListScreen::onModelSelected() {
  SetupWindow& w = window();
  wizard().forgetCodeSource();
  const QList<QListWidgetItem*> selected = c().modelList->selectedItems();
  const int k = selected.isEmpty() ? -1 : c().modelList->row(selected.front());
  if (k < 0 || static_cast<std::size_t>(k) >= state().choice.modelSearch.list.size()) return;
  if (w.databaseReplaced()) {  // the list comes from the database that was replaced
    if (!isClosing(w)) w.advance(StepEvent::databaseChanged);
    return;
  }
  const auto record =
      readModelRecord(w.dataDir(), state().choice.modelSearch.list[static_cast<std::size_t>(k)].record);
  if (!record.ok()) {
    wizard().forgetModel();  // not the model chosen before either
    c().nextButton->hide();
    w.showError(QString::fromStdString(record.reason()));
    return;
  }
  ModelDetails details = modelDetails(*record, state().tables.brands, state().tables.categoryNames);
  // The details show on the next screen, written as the technician view is then.
  wizard().chooseModel(std::move(details));
  c().nextButton->show();
}

void ModelListScreen::onModelNotListed() {
  if (chosenOneBrand(window()) == nullptr) {
    window().showWarning(window().message(Msg::chooseBrandFirst));
    return;
  }
  window().advance(StepEvent::modelNotListed);
}

}  // namespace tavo
