// Model not listed: the kind of appliance, the brand's code sets one after
// another through the usual transfer, and the question after each.
#include "shell/screens/screens.h"

#include "builder/code_source.h"
#include "database/brand_code_sets.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <iostream>

using tavo::Msg;

using namespace tavo::screens;
using tavo::Step;
using tavo::StepEvent;

namespace {

// The name of category index as the window shows it; its number when zelr2.dat has none.
QString categoryName(const SetupWindow& window, std::uint8_t index) {
  // The index goes straight into the table, so it has to be a category the loaded tables cover.
  const std::string& name = window.state.tables.categoryNames[index];
  return name.empty() ? QString::number(index) : shownText(name);
}

QString fourDigits(std::int16_t codeNumber) { return shownCodeNumber(tavo::codeSourceOfNumber(codeNumber)); }

// Reads the brand's code sets, of one kind or of all; false after saying why.
bool readCodeSets(SetupWindow& window, std::optional<std::uint8_t> kind, tavo::BrandCodeSets& found) {
  const tavo::UserChoice& choice = window.state.choice;
  window.setBusyPointer(true);
  auto read = tavo::brandCodeSets(window.dataDir(), {choice.brandNumber, choice.linkedBrand}, kind);
  // Set back before the result is looked at, so that the error box does not appear under the busy
  // pointer.
  window.setBusyPointer(false);
  if (!read) {
    window.showError(QString::fromStdString(read.reason()));
    return false;
  }
  // Written only on success: after a failed read the caller's sets are as they were.
  found = std::move(read).value();
  return true;
}

// Passes over the code sets from the one tried now that give no image, each
// named on standard error with the reason.
void skipUnbuildable(SetupWindow& window) {
  // Leaves trial.at on the first code set that builds, or at the end of the list when none does.
  // With four sets, at 1, and sets 1 and 2 failing, at becomes 3 and both codes are added to
  // skipped. The image built here is only a test and is dropped.
  tavo::CodeSetTrial& trial = window.state.trial;
  for (; trial.at < trial.codeSets.size(); ++trial.at) {
    const std::int16_t code = trial.codeSets[trial.at].codeNumber;
    // A new copy for each attempt keeps whatever build does to the block out of the user's choice.
    tavo::FeatureBlock feature = window.state.choice.featureBlock;
    const auto built = window.imageBuilder->build(tavo::codeSourceOfNumber(code), feature);
    if (built) return;
    std::cerr << "tavo-setup: code set " << code << " skipped: " << tavo::describe(built.error()) << '\n';
    trial.skipped.push_back(code);
  }
}

QString trialLine(const SetupWindow& window, const tavo::BrandCodeSet& set) {
  const tavo::CodeSetTrial& trial = window.state.trial;
  // The place is counted from 1 for the reader: at 0 in a list of 12 gives 1 and 12.
  const QString place = QString::number(trial.at + 1);
  const QString count = QString::number(trial.codeSets.size());
  const QString code = fourDigits(set.codeNumber);
  const QString kind = unbroken(categoryName(window, set.categoryIndex));
  const QString example = unbroken(shownText(set.example));
  // The values go in through one arg call, so a percent sign in a name is not taken for a marker.
  // The text for many models takes one value more, their number, ahead of the example.
  if (set.models == 1) return window.message(Msg::trialCodeSetOfOne).arg(place, count, code, kind, example);
  return window.message(Msg::trialCodeSetOfMany)
      .arg(place, count, code, kind, QString::number(set.models), example);
}

}  // namespace

void onModelNotListed(SetupWindow& window) {
  if (window.state.step != Step::modelList) return;
  // Brand number 0 stands for no brand chosen; without one there are no code sets to read, so the
  // step stays.
  if (window.state.choice.brandNumber == 0) {
    window.showWarning(window.message(Msg::chooseBrandFirst));
    return;
  }
  window.advance(StepEvent::modelNotListed);
}

StepEvent showApplianceKinds(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  c.modelList->hide();  // kept filled for Back
  // An active trial means the user came back to this screen: the kinds, the place and the kind
  // chosen before are kept, and nothing is read again.
  const bool returning = s.trial.active;
  if (!returning) {
    tavo::BrandCodeSets found;
    // The trial is still untouched here, so a failed read simply leads back.
    if (!readCodeSets(window, std::nullopt, found)) return StepEvent::back;
    s.trial = {};
    s.trial.active = true;
    s.trial.kinds = std::move(found.categories);
    s.trial.codeSets = std::move(found.codeSets);
  }
  // With one kind there is nothing to ask, so the screen is passed over in the direction of
  // travel. Going forward again on the way back would trap the user between two screens. The code
  // sets read for all kinds then serve as they are.
  if (s.trial.kinds.size() == 1) return returning ? StepEvent::back : StepEvent::oneKind;

  c.backButton->setText(window.message(Msg::back));
  c.backButton->show();
  c.helpButton->show();
  c.captionLabel->setText(shownText(s.choice.brandName));
  if (s.trial.kinds.empty()) {
    c.helpBox->setText(window.message(Msg::brandHasNoCodeSets) + blankLine +
                       window.message(Msg::chooseAnotherModel));
    showStatus(window,
               window.message(Msg::brandHasNoCodeSets) + lineBreak + window.message(Msg::pressHelpForDetails),
               red);
    c.helpButton->setFocus();
    return StepEvent::none;
  }
  c.captionLabel->setText(window.message(Msg::applianceKindQuestion));
  c.helpBox->setText(window.message(Msg::applianceKindHelp));
  c.nextButton->setText(window.message(Msg::next));
  c.applianceKindList->clear();
  // Row 0 stands unless the kind chosen before is found: with kinds 3, 7 and 9 and 7 chosen, the
  // loop gives row 1.
  int chosen = 0;
  for (std::size_t i = 0; i < s.trial.kinds.size(); ++i) {
    c.applianceKindList->addItem(categoryName(window, s.trial.kinds[i].categoryIndex));
    if (s.trial.kind == s.trial.kinds[i].categoryIndex) chosen = static_cast<int>(i);
  }
  c.applianceKindList->show();
  c.applianceKindList->setCurrentRow(chosen);  // the kind with the most models, or the one chosen before
  c.nextButton->show();
  c.applianceKindList->setFocus();
  return StepEvent::none;
}

void onApplianceKindSelected(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::CodeSetTrial& trial = window.state.trial;
  const int row = c.applianceKindList->currentRow();
  // A negative row means no selection; it is ruled out before the cast, which would turn it into a
  // huge index.
  if (row < 0 || static_cast<std::size_t>(row) >= trial.kinds.size()) return;
  const std::uint8_t kind = trial.kinds[static_cast<std::size_t>(row)].categoryIndex;
  if (trial.kind == kind) return;  // the same kind again: the place in its list is kept
  tavo::BrandCodeSets found;
  // On failure the former kind, its code sets and the place in them all stay, so they still belong
  // together.
  if (!readCodeSets(window, kind, found)) return;
  trial.kind = kind;
  trial.codeSets = std::move(found.codeSets);
  // The place and the skipped codes refer to the list just replaced, so they start afresh with it.
  trial.at = 0;
  trial.skipped.clear();
}

void showCodeSetTrial(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  c.modelList->hide();
  c.backButton->setText(window.message(Msg::back));
  c.backButton->show();
  c.helpButton->show();
  c.nextButton->setText(window.message(Msg::next));
  c.captionLabel->setText(shownText(s.choice.brandName));
  // May move trial.at, so it has to run before anything below reads the place or the skipped
  // codes.
  skipUnbuildable(window);

  // The last code set passed over on the way here is named (all go to standard error).
  const QString skipped =
      s.trial.skipped.empty()
          ? QString()
          : blankLine + window.message(Msg::codeSetSkipped).arg(fourDigits(s.trial.skipped.back()));
  // prepareTransfer builds only when there is no image, so the products of the code set tried
  // before must go, or they would be sent again.
  tavo::forgetProducts(s);
  // Reached after the last code set was refused or passed over, and also with an empty list. The
  // choice is cleared and Next is not shown, which leaves Back and Help.
  if (s.trial.at >= s.trial.codeSets.size()) {
    s.choice.codeSource.reset();
    c.helpBox->setText(window.message(Msg::noCodeSetWorkedHelp) + blankLine +
                       window.message(Msg::contactSupport) + skipped);
    showStatus(window,
               window.message(Msg::noCodeSetWorked) + lineBreak + window.message(Msg::pressHelpForDetails),
               red);
    c.helpButton->setFocus();
    return;
  }
  const tavo::BrandCodeSet& set = s.trial.codeSets[s.trial.at];
  // From here the usual transfer takes over: it builds from this choice and knows nothing of the
  // trial's list.
  s.choice.codeSource = tavo::codeSourceOfNumber(set.codeNumber);
  s.choice.categoryIndex = set.categoryIndex;
  c.helpBox->setText(window.message(Msg::trialHelp));
  c.captionLabel->setText(trialLine(window, set));
  showStatus(window, window.message(Msg::pressNextToPrepare) + skipped, magenta);
  c.nextButton->show();
  c.nextButton->setFocus();
}

StepEvent afterTrialTransfer(SetupWindow& window, StepEvent transferred) {
  const tavo::WizardState& s = window.state;
  // Outside a trial the event passes through unchanged. The test for closing matters too:
  // sendOverUsb returns on a close before it sets lastExchangeDone, which could then still tell of
  // an earlier transfer.
  if (!s.trial.active || isClosing(window)) return transferred;
  // Over USB the remote confirms; a sound that was played is all the window knows.
  const bool reached =
      s.step == Step::usbTransfer ? s.interface.lastExchangeDone : transferred == StepEvent::none;
  // A transfer that failed keeps its own event, so the question is asked only about a code set
  // that was sent. By sound, soundFailed passes through, while none becomes trialTransferred.
  return reached ? StepEvent::trialTransferred : transferred;
}

void showTrialQuestion(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  const bool bySound = window.state.interface.route == tavo::TransferRoute::sound;
  showCodeCaption(window);
  c.backButton->setText(window.message(Msg::back));
  c.backButton->show();
  c.helpButton->show();
  c.helpBox->setText(window.message(Msg::trialQuestionHelp));
  showStatus(window,
             window.message(bySound ? Msg::soundPlayed : Msg::transferDone) + blankLine +
                 window.message(Msg::applianceAnswers),
             bySound ? blue : green);
  for (tavo::WrapButton* answer : {c.yesButton, c.noButton}) {
    answer->setAutoDefault(true);  // Enter presses the one that has the focus
    answer->show();
  }
  c.yesButton->setText(window.message(Msg::yes));
  c.noButton->setText(window.message(Msg::no));
  c.yesButton->setFocus();
}

void onTrialAnswer(SetupWindow& window, bool answers) {
  tavo::CodeSetTrial& trial = window.state.trial;
  // An answer counts only while the question is the current step; otherwise a late one could move
  // the place twice.
  if (window.state.step != Step::trialQuestion) return;
  if (!answers) {
    // Cleared so that the next trial screen names only codes passed over since this answer.
    trial.skipped.clear();
    // A no to the last of three sets takes at from 2 to 3, the size of the list, which
    // showCodeSetTrial reports as no code set having worked. A yes leaves the place alone.
    ++trial.at;
  }
  window.advance(answers ? StepEvent::answeredYes : StepEvent::answeredNo);
}

void showTrialWorked(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  showCodeCaption(window);
  c.backButton->setText(window.message(Msg::back));
  c.backButton->show();
  c.helpButton->show();
  c.helpBox->setText(window.message(Msg::codeSetWorksHelp));
  // The number comes from the choice, which showCodeSetTrial set to the code set now confirmed.
  showStatus(window, window.message(Msg::codeSetWorks).arg(shownCodeNumber(window.state.choice.codeSource)),
             green);
  c.nextButton->setText(window.message(Msg::exit));
  c.nextButton->show();
  c.nextButton->setFocus();
}
