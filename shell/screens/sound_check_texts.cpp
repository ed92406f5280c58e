/*
 * Turns the result of a sound check or a volume test into a status text, its colour and a text for
 * the help box. Good results are blue, the others red. A missing microphone leaves either switch
 * by break and gets the same texts at the end.
 */
#include "shell/screens/sound_check_texts.h"

#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <algorithm>
#include <cmath>

namespace tavo::screens {

namespace {

// A verdict that asks for the help box's details.
HeardTexts withDetails(const SetupWindow& w, Msg status, const QColor& colour, const QString& advice) {
  return {withHelpHint(w, status), colour, advice};
}

HeardTexts nothingHeard(const SetupWindow& w) {
  return withDetails(w, Msg::heardNothing, red, w.message(Msg::heardNothingHelp));
}

// A sound that broke off gives the number of bytes heard, wrong bytes give their count; the other
// two kinds share the text of a lost start, which takes no number.
QString damageAdvice(const SetupWindow& w, const SoundCheck& check) {
  switch (check.damage) {
    case SoundDamage::brokeOff:
      return w.message(Msg::damagedBrokeOff).arg(check.bytesHeard);
    case SoundDamage::wrongBytes:
      return w.message(Msg::damagedWrongBytes).arg(check.wrongCount);
    case SoundDamage::noStart:
    case SoundDamage::none:
      break;
  }
  return w.message(Msg::damagedStartLost);
}

}  // namespace

HeardTexts soundCheckTexts(const SetupWindow& w, const SoundCheck& check) {
  switch (check.verdict) {
    case SoundVerdict::exact:
      return withDetails(w, Msg::heardExactly, blue, w.message(Msg::heardExactlyHelp));
    case SoundVerdict::damaged:
      return withDetails(w, Msg::heardDamaged, red, damageAdvice(w, check));
    case SoundVerdict::tooQuiet: {
      // The level becomes a positive distance below zero: -42.4 gives 42 in the message. A level
      // above zero, or none at all, gives 0.
      const double below = std::max(-check.levelDb.value_or(0.0), 0.0);
      return {w.message(Msg::heardTooQuietly).arg(static_cast<int>(std::lround(below))), red,
              w.message(Msg::heardTooQuietlyHelp)};
    }
    case SoundVerdict::nothingHeard:
      return nothingHeard(w);
    case SoundVerdict::noMicrophone:
      break;
  }
  return noMicrophoneTexts(w);
}

HeardTexts noMicrophoneTexts(const SetupWindow& w) {
  return withDetails(w, Msg::noMicrophone, red, w.message(Msg::noMicrophoneHelp));
}

HeardTexts volumeTestTexts(const SetupWindow& w, const LevelTest& test) {
  switch (test.advice) {
    case LevelAdvice::right:
      return {w.message(Msg::volumeRight), blue, {}};
    case LevelAdvice::raise:
      // Without a measured level, the raise is worked out from quietBelowDb.
      return {
          w.message(Msg::volumeTooLow).arg(volumeToRaiseDb(test.levelDb.value_or(quietBelowDb))), red, {}};
    case LevelAdvice::lower:
      return {w.message(Msg::volumeTooHigh), red, {}};
    case LevelAdvice::nothingHeard:
      return nothingHeard(w);
    case LevelAdvice::noMicrophone:
      break;
  }
  // There is no default label, so a compiler can warn when a new advice is not handled above.
  return noMicrophoneTexts(w);
}

}  // namespace tavo::screens
