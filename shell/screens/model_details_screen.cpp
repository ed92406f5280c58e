/*
 * Shows the chosen model's details and finds its code set. open() writes the details text, code
 * source and category through the wizard and reads them back from its state. A code source already
 * there spares the lookup; if there is still none after it, the screen ends in a warning with a
 * way back or on to the brand's code sets. Otherwise the code number and category are drawn on the
 * window and Next gets the focus.
 */
#include "shell/screens/model_details_screen.h"

#include "database/code_sets.h"
#include "database/model_details.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

namespace tavo {

using namespace screens;

ModelDetailsScreen::ModelDetailsScreen(SetupWindow& window) : Screen(window) {
  // The constructor's parameter hides the member function window(), hence this->.
  onClick(c().notListedButton, [this] { this->window().advance(StepEvent::modelNotListed); });
}

StepEvent ModelDetailsScreen::open() {
  SetupWindow& w = window();
  c().nextButton->setText(w.message(Msg::next));
  // Written anew at each opening, so the text follows the technician view as it is now.
  if (const auto& model = state().choice.model)
    wizard().describeModel(modelDetailsText(*model, state().flags.technicianView,
                                            state().tables.messages.message(model->labelMessage)));
  showCaption(w, QString::fromStdString(state().choice.modelDetails));

  if (!state().choice.codeSource) {
    const auto read = lookupCodeSet(w.dataDir(), state().choice.modelKey);
    // Two cases end without a code set: a failed read, which is also reported, and a good read
    // that found none.
    if (!read.ok()) w.showError(QString::fromStdString(read.reason()));
    const std::optional<CodeSet> found = read ? *read : std::nullopt;
    if (found) wizard().chooseCodeSource(codeSourceOf(found->codeNumber), found->categoryIndex);
  }

  if (!state().choice.codeSource) {
    c().helpBox->setText(w.message(Msg::noCodeSetForModel) + blankLine + w.message(Msg::chooseAnotherModel));
    showStatus(w, withHelpHint(w, Msg::cannotProgram), red);
    // A model of one brand without a code set: the brand's code sets may still serve.
    if (chosenOneBrand(w) != nullptr) {
      c().helpBox->setText(c().helpBox->text() + blankLine + w.message(Msg::notListedButtonHelp));
      showNotListedButton(w, layout::notListedButton.top);
      focusOn(c().notListedButton);
    } else {
      focusOn(c().backButton);  // to choose another model
    }
    return StepEvent::none;
  }

  c().helpBox->setText(w.message(Msg::codeSetShownHelp) + blankLine + w.message(Msg::pressNextToPrepare));
  // A negative index becomes a huge number here and fails the range test. With 30 names, both -1
  // and 30 give an empty name instead of a read outside the table.
  const auto category = static_cast<std::size_t>(state().choice.categoryIndex);
  const std::vector<std::string>& names = state().tables.categoryNames;
  const QString categoryName = category < names.size() ? QString::fromStdString(names[category]) : QString();
  // The headings, then under each its value: the code number and the category.
  const std::string& font = state().flags.fontName;
  w.setFontBold(true);
  for (const layout::DrawnLine& heading : layout::detailsHeadings)
    w.printText(w.message(heading.message), font, heading.x, heading.y, heading.size, heading.colour);
  // The binding needs exactly two headings, the code number's first; a third would stop the build
  // here.
  const auto& [codeHeading, categoryHeading] = layout::detailsHeadings;
  w.printText(shownCodeNumber(state().choice.codeSource), font, codeHeading.x, layout::detailsValuesTop,
              codeHeading.size, layout::codeNumberColour);
  w.printText(categoryName, font, categoryHeading.x, layout::detailsValuesTop, categoryHeading.size,
              layout::categoryColour);
  w.setFontBold(false);
  c().nextButton->show();
  focusOn(c().nextButton);
  return StepEvent::none;
}

}  // namespace tavo
