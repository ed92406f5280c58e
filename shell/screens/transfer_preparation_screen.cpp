#include "shell/screens/transfer_preparation_screen.h"

#include "builder/image_format.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/screens/sound_listening.h"
#include "shell/setup_window.h"
#include "transfer/interface_search.h"

namespace tavo {

using namespace screens;

namespace {

// Looks for the interface again whenever none is open: none found so far, or
// a time-out closed the link. An interface that is open is kept. A device that
// is plugged in but may not be opened, or whose device information cannot be
// read, is named once a run; the transfer then goes by sound.
void lookForInterface(SetupWindow& w) {
  if (w.interfaceLink->isOpen()) return;
  // The window repaints while another program holds the interface, and a close ends the wait.
  w.interfaceLink->whileWaiting = w.pumpEvents();
  w.wizard().keepInterface(findInterface(*w.interfaceLink));
  const InterfaceUse& use = w.state().interface;
  const InterfaceFound found = use.foundInterface.found;
  const bool cannotOpen = found == InterfaceFound::notOpenable || found == InterfaceFound::unreadable;
  if (cannotOpen && !use.notOpenableShown) {
    w.wizard().markNotOpenableShown();
    w.showWarning(w.message(found == InterfaceFound::notOpenable ? Msg::interfaceNotOpenable
                                                                 : Msg::interfaceUnreadable));
  }
}

// What the screen shows once the image is there.
struct PathScreen {
  QString status;
  QString help;
  StepEvent road;
  QWidget* focus;  // Transfer, or Help when the program can only end
};

PathScreen choosePath(SetupWindow& w, const WindowControls& c) {
  const WizardState& s = w.state();
  showCodeCaption(w);  // with the timer a code file may have set
  const QString ready = c.captionLabel->text() + lineBreak + w.message(Msg::readyToTransfer);
  if (s.interface.foundInterface.found == InterfaceFound::otherRelease) {
    // An interface of another release: the program can only end.
    c.statusLabel->setTextColour(red);
    c.backButton->setText(w.message(Msg::exit));
    return {w.message(Msg::warningTitle) + blankLine + w.message(Msg::wrongInterface),
            w.message(Msg::interfaceCannotProgram) + blankLine + w.message(Msg::contactSupport),
            StepEvent::otherInterface, c.helpButton};
  }
  const bool bySound = s.interface.route == TransferRoute::sound;
  c.captionLabel->setText(ready);
  setWidth(c.statusLabel, layout::statusLabelNarrowWidth);
  (bySound ? c.soundKeypadPicture : c.usbKeypadPicture)->show();
  c.nextButton->show();
  if (bySound) {
    c.testVolumeButton->setText(w.message(Msg::testVolumeButton));
    place(c.testVolumeButton, layout::testVolumeBeforeTransfer);
    c.testVolumeButton->show();
    return {
        w.joinMessages(Msg::holdProgrammeKeys, Msg::thenPressTransferBySound) +
            w.message(Msg::pressHelpForDetails),
        w.joinMessages(Msg::soundHelpFirst, Msg::soundHelpLast) + blankLine + w.message(Msg::testVolumeHelp),
        StepEvent::soundPathChosen, c.nextButton};
  }
  return {w.joinMessages(Msg::holdVolumeKeys, Msg::thenPressTransfer) + w.message(Msg::pressHelpForDetails),
          w.joinMessages(Msg::usbHelpFirst, Msg::usbHelpLast), StepEvent::none, c.nextButton};
}

}  // namespace

TransferPreparationScreen::TransferPreparationScreen(SetupWindow& window) : Screen(window) {
  onClick(c().testVolumeButton, [this] { testVolume(); });
}

StepEvent TransferPreparationScreen::open() {
  SetupWindow& w = window();
  showCodeCaption(w);
  c().backButton->setText(w.message(Msg::back));
  showWaitNotice(w, Msg::readingDatabase);
  wizard().storeTimer();

  lookForInterface(w);
  if (isClosing(w)) return StepEvent::none;
  if (state().interface.foundInterface.found == InterfaceFound::inUse) return StepEvent::interfaceInUse;
  wizard().chooseRoute(routeFor(state().interface.foundInterface.found));

  if (state().products.programImage.empty()) {
    if (!letEventsRun(w)) return StepEvent::none;
    w.setBusyPointer(true);
    if (!state().choice.codeSource) {
      wizard().noteBuildFailure(BuildFailure::noCodeNumber);
      return StepEvent::noImage;
    }
    FeatureBlock feature = state().choice.featureBlock;
    auto built = w.imageBuilder->build(*state().choice.codeSource, feature);
    wizard().keepFeatureBlock(std::move(feature));
    if (!built) {
      wizard().noteBuildFailure(built.error());
      return StepEvent::noImage;
    }
    wizard().keepImage(std::move(built).value());
  }
  if (state().interface.route == TransferRoute::sound && !state().products.soundReady) {
    w.transferSound->encode(state().products.programImage);
    wizard().markSoundReady();
  }

  c().statusLabel->setTextColour(magenta);
  c().nextButton->setText(w.message(Msg::transfer));
  c().helpButton->show();
  const PathScreen screen = choosePath(w, c());
  focusOn(screen.focus);

  readyStatus_ = screen.status;
  readyHelp_ = screen.help;

  w.setBusyPointer(false);
  if (!letEventsRun(w)) return screen.road;
  c().helpBox->setText(screen.help);
  c().statusLabel->setText(screen.status);
  c().backButton->show();
  return screen.road;
}

void TransferPreparationScreen::testVolume() {
  SetupWindow& w = window();
  setWidth(c().statusLabel, layout::volumeAdviceWidth);
  const Listening heard = listenWhilePlaying(w, Listen::testTone);
  switch (heard.end) {
    case Listened::closing:
      return;
    case Listened::notPlayed:
      // Nothing was measured: the instructions again, under the box that says why.
      setWidth(c().statusLabel, layout::statusLabelNarrowWidth);
      showReady(readyStatus_, magenta, readyHelp_);
      w.showWarning(w.message(Msg::soundNotPlayed));
      return;
    case Listened::heard:
      break;
  }
  // The help leads with the advice; where the status line is all of it, with that line.
  const HeardTexts& t = heard.texts;
  showReady(t.status, t.colour, (t.advice.isEmpty() ? t.status : t.advice) + blankLine + readyHelp_);
}

void TransferPreparationScreen::showReady(const QString& status, const QColor& colour, const QString& help) {
  showStatus(window(), status, colour);
  c().helpBox->setText(help);
  for (WrapButton* button : {c().backButton, c().nextButton, c().helpButton, c().testVolumeButton})
    button->show();
  focusOn(c().nextButton);
}

}  // namespace tavo
