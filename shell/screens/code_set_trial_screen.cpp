/*
 * Offers a brand's code sets one at a time and readies the image of each for the transfer. open()
 * starts the trial engine if there is none and acts on its state: a replaced database leaves the
 * screen, no code set left ends in a message, and a ready one goes to the wizard as code source,
 * feature block and image. The engine stays in the wizard's trial state, and both the attempt and
 * the skipped code sets are places in its order().
 */
#include "shell/screens/code_set_trial_screen.h"

#include "builder/code_source.h"
#include "shell/problem_report.h"
#include "shell/screens/screen_common.h"
#include "shell/screens/trial_common.h"
#include "shell/setup_window.h"

#include <string>

namespace tavo {

using namespace screens;

namespace {

QString trialLine(const SetupWindow& window, const CodeSetTrial& engine) {
  const BrandCodeSet& set = engine.attemptedCodeSet();
  // Places count from 0 but are shown from 1: place 2 among 7 code sets reads as 3 and 7.
  const QString place = QString::number(engine.attempt().place + 1);
  const QString count = QString::number(engine.order().size());
  const QString code = fourDigits(set.codeNumber);
  const QString kind = unbroken(categoryName(window, set.categoryIndex));
  const QString example = unbroken(shownText(set.example));
  // This message takes no number of models, so the example is its fifth argument, not its sixth.
  // Passing the arguments in one call keeps a '%' in a database text from being taken for a
  // placeholder.
  if (set.models == 1) return window.message(Msg::trialCodeSetOfOne).arg(place, count, code, kind, example);
  return window.message(Msg::trialCodeSetOfMany)
      .arg(place, count, code, kind, QString::number(set.models), example);
}

}  // namespace

StepEvent CodeSetTrialScreen::open() {
  SetupWindow& w = window();
  c().backButton->setText(w.message(Msg::back));
  c().nextButton->setText(w.message(Msg::next));
  showCaption(w, shownText(state().choice.brandName));
  if (!state().trial.engine)
    wizard().startTrial(buildingWith(*w.imageBuilder), folderReplaced(w.dataDir(), state().tables.database));
  const CodeSetTrial& engine = *state().trial.engine;
  if (engine.state() == TrialState::databaseReplaced && w.databaseReplaced())
    return StepEvent::databaseChanged;

  // Each code set passed over goes to standard error; the last is named on the screen.
  for (const SkippedCodeSet& skipped : engine.skipped())
    reportProblem("code set " + std::to_string(engine.order()[skipped.place].codeNumber.value()) +
                  " skipped: " + std::string(describe(skipped.reason)));
  const QString skipped =
      engine.skipped().empty()
          ? QString()
          : blankLine + w.message(Msg::codeSetSkipped)
                            .arg(fourDigits(engine.order()[engine.skipped().back().place].codeNumber));
  if (engine.state() != TrialState::ready) {
    // The attempt before may have left its code source in the wizard, and now there is nothing to
    // send.
    wizard().forgetCodeSource();
    // Every code set passed over: none was sent, so none can have failed to work.
    if (engine.skipped().size() == engine.order().size()) {
      // Of 4 code sets, 4 skipped lead here and 3 skipped to the other branch; an empty order, 0
      // of 0, leads here too.
      c().helpBox->setText(w.message(Msg::kindCannotProgramHelp) + skipped);
      showStatus(w, withHelpHint(w, Msg::kindCannotProgram), red);
    } else {
      c().helpBox->setText(w.message(Msg::noCodeSetWorkedHelp) + blankLine + w.message(Msg::contactSupport) +
                           skipped);
      showStatus(w, withHelpHint(w, Msg::noCodeSetWorked), red);
    }
    focusOn(c().backButton);
    return StepEvent::none;
  }
  const BrandCodeSet& set = engine.attemptedCodeSet();
  wizard().chooseCodeSource(codeSourceOf(set.codeNumber), set.categoryIndex);
  // The engine built the image: the preparation sends it as it is.
  wizard().keepFeatureBlock(engine.attempt().featureBlock);
  wizard().keepImage(engine.attempt().image);
  c().helpBox->setText(w.message(Msg::trialHelp));
  // Takes the place of the brand name set above, which stays only when the trial has ended.
  showCaption(w, trialLine(w, engine));
  showStatus(w, w.message(Msg::pressNextToPrepare) + skipped, magenta);
  c().nextButton->show();
  focusOn(c().nextButton);
  return StepEvent::none;
}

}  // namespace tavo
