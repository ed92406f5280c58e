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

QString trialLine(const SetupWindow& window, const BrandCodeSet& set) {
  const CodeSetTrial& trial = window.state().trial;
  const QString place = QString::number(trial.at + 1);
  const QString count = QString::number(trial.codeSets.size());
  const QString code = fourDigits(set.codeNumber);
  const QString kind = categoryName(window, set.categoryIndex);
  if (set.models == 1)
    return window.message(Msg::trialCodeSetOfOne).arg(place, count, code, kind, shownText(set.example));
  return window.message(Msg::trialCodeSetOfMany)
      .arg(place, count, code, kind, QString::number(set.models), shownText(set.example));
}

}  // namespace

// Passes over the code sets from the one tried now that give no image, each
// named on standard error with the reason.
void CodeSetTrialScreen::skipUnbuildable() {
  while (state().trial.at < state().trial.codeSets.size()) {
    const std::int16_t code = state().trial.codeSets[state().trial.at].codeNumber;
    FeatureBlock feature = state().choice.featureBlock;
    const auto built = window().imageBuilder->build(codeSourceOfNumber(code), feature);
    if (built) return;
    reportProblem("code set " + std::to_string(code) + " skipped: " + std::string(describe(built.error())));
    wizard().skipCodeSet();
  }
}

StepEvent CodeSetTrialScreen::open() {
  SetupWindow& w = window();
  c().backButton->setText(w.message(Msg::back));
  c().nextButton->setText(w.message(Msg::next));
  showCaption(w, shownText(state().choice.brandName));
  skipUnbuildable();

  const CodeSetTrial& trial = state().trial;
  // The last code set passed over on the way here is named (all go to standard error).
  const QString skipped =
      trial.skipped.empty()
          ? QString()
          : blankLine + w.message(Msg::codeSetSkipped).arg(fourDigits(trial.skipped.back()));
  wizard().forgetProducts();
  if (trial.at >= trial.codeSets.size()) {
    wizard().forgetCodeSource();
    c().helpBox->setText(w.message(Msg::noCodeSetWorkedHelp) + blankLine + w.message(Msg::contactSupport) +
                         skipped);
    showStatus(w, w.message(Msg::noCodeSetWorked) + lineBreak + w.message(Msg::pressHelpForDetails), red);
    focusOn(c().helpButton);
    return StepEvent::none;
  }
  const BrandCodeSet& set = trial.codeSets[trial.at];
  wizard().chooseCodeSource(codeSourceOfNumber(set.codeNumber), set.categoryIndex);
  c().helpBox->setText(w.message(Msg::trialHelp));
  showCaption(w, trialLine(w, set));
  showStatus(w, w.message(Msg::pressNextToPrepare) + skipped, magenta);
  c().nextButton->show();
  focusOn(c().nextButton);
  return StepEvent::none;
}

}  // namespace tavo
