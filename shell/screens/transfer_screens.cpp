#include "shell/screens/screens.h"

#include "builder/image_format.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "transfer/interface_search.h"
#include "transfer/usb_exchange.h"

#include <iostream>
#include <string_view>

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

namespace {

// The timer value into the feature block.
void storeTimer(tavo::WizardState& s) {
  if (s.choice.timerValue <= 0) return;
  s.choice.featureBlock.resize(tavo::featureBlockSize, ' ');
  tavo::setTimer(s.choice.featureBlock, s.choice.timerValue);
}

// Looks for the interface again whenever none is open: none found so far, or
// a time-out closed the link. An interface that is open is kept. A device that
// is plugged in but may not be opened is named once a run; the transfer then
// goes by sound.
void lookForInterface(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  if (window.interfaceLink->isOpen()) return;
  // The window repaints while another program holds the interface, and a close ends the wait.
  window.interfaceLink->whileWaiting = window.pumpEvents();
  s.interface.foundInterface = tavo::findInterface(*window.interfaceLink);
  if (s.interface.foundInterface.found == tavo::InterfaceFound::notOpenable &&
      !s.interface.notOpenableShown) {
    s.interface.notOpenableShown = true;
    window.showWarning(window.message(Msg::interfaceNotOpenable));
  }
}

// No image for the choice: the reason goes to standard error as one line, and
// into the help in technician view.
StepEvent showImageError(SetupWindow& window, tavo::BuildFailure failure) {
  const tavo::ScreenControls& c = window.controls();
  const std::string_view reason = tavo::describe(failure);
  std::cerr << "tavo-setup: no image for code set "
            << shownCodeNumber(window.state.choice.codeSource).toStdString() << ": " << reason << '\n';
  QString help = window.message(Msg::cannotProgram) + blankLine + window.message(Msg::contactSupport);
  if (window.state.flags.technicianView)
    help += blankLine + QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
  c.helpBox->setText(help);
  showStatus(window,
             window.message(Msg::cannotProgram) + lineBreak + window.message(Msg::pressHelpForDetails), red);
  c.nextButton->setText(window.message(Msg::exit));
  c.nextButton->show();
  c.helpButton->show();
  offerAnotherRemote(window);
  window.setBusyPointer(false);
  return StepEvent::imageMissing;
}

// What the screen of step 6 shows once the image is there.
struct PathScreen {
  QString status;
  QString help;
  StepEvent road;
};

PathScreen choosePath(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  showCodeCaption(window);  // with the timer a code file may have set
  const QString ready = c.captionLabel->text() + lineBreak + window.message(Msg::readyToTransfer);
  if (s.interface.foundInterface.found == tavo::InterfaceFound::otherRelease) {
    // An interface of another release: the program can only end.
    c.statusLabel->setTextColour(red);
    c.backButton->setText(window.message(Msg::exit));
    c.helpButton->setFocus();
    return {window.message(Msg::warningTitle) + blankLine + window.message(Msg::wrongInterface),
            window.message(Msg::interfaceCannotProgram) + blankLine + window.message(Msg::contactSupport),
            StepEvent::otherInterface};
  }
  const bool bySound = s.interface.route == tavo::TransferRoute::sound;
  c.captionLabel->setText(ready);
  tavo::setWidth(c.statusLabel, tavo::layout::statusLabelNarrowWidth);
  (bySound ? c.soundKeypadPicture : c.usbKeypadPicture)->show();
  c.nextButton->show();
  c.nextButton->setFocus();
  if (bySound) {
    return {window.joinMessages(Msg::holdProgrammeKeys, Msg::thenPressTransferBySound) +
                window.message(Msg::pressHelpForDetails),
            window.joinMessages(Msg::soundHelpFirst, Msg::soundHelpLast), StepEvent::soundPathChosen};
  }
  return {window.joinMessages(Msg::holdVolumeKeys, Msg::thenPressTransfer) +
              window.message(Msg::pressHelpForDetails),
          window.joinMessages(Msg::usbHelpFirst, Msg::usbHelpLast), StepEvent::none};
}

// The result screen of step 7 for the remote's final status.
struct UsbResult {
  bool success;
  QString status;
  QString help;
  bool backShown;
};

UsbResult usbResult(const SetupWindow& window, tavo::RemoteStatus remote) {
  using tavo::RemoteStatus;
  const auto m = [&window](tavo::Msg n) { return window.message(n); };
  const QString failed =
      m(Msg::warningTitle) + lineBreak + m(Msg::transferFailed) + blankLine + m(Msg::pressHelpForDetails);
  switch (remote) {
    case RemoteStatus::done:
      return {true, m(Msg::transferDone), m(Msg::transferredCheckAppliance), true};
    case RemoteStatus::doneWithWarning:
      return {true, m(Msg::transferDone) + lineBreak + m(Msg::pressHelpForDetails),
              m(Msg::transferredCheckAppliance) + blankLine + m(Msg::warningTitle) + blankLine +
                  m(Msg::remoteWarning),
              true};
    case RemoteStatus::notCompleted:
      return {false, failed, m(Msg::notCompleted) + lineBreak + m(Msg::contactSupport), false};
    case RemoteStatus::refused:
      return {false, failed, m(Msg::refused), false};
    case RemoteStatus::notAccepted:
      return {false, failed, window.joinMessages(Msg::notAccepted, Msg::checkBatteries), true};
    case RemoteStatus::brokenOff:
      return {false, failed, m(Msg::brokenOff) + lineBreak + m(Msg::checkBatteries), true};
    case RemoteStatus::noValidAnswer:
      return {false, failed, m(Msg::noValidAnswer) + blankLine + m(Msg::checkBatteries), false};
    case RemoteStatus::interfaceLost:
      // Retry looks for the interface again, and goes by sound when it is gone.
      return {false, failed, m(Msg::interfaceLost), true};
    case RemoteStatus::otherFailure:
      break;
  }
  return {false, failed, m(Msg::notCompleted), false};
}

// Another program holds the interface: nothing was opened. Next, as Retry,
// prepares the transfer again.
StepEvent showInterfaceInUse(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  const tavo::InterfaceSearchResult& found = window.state.interface.foundInterface;
  std::cerr << "tavo-setup: " << tavo::inUseLine(found) << '\n';
  showStatus(window,
             window.message(Msg::warningTitle) + blankLine + window.message(Msg::interfaceInUse) + lineBreak +
                 QString::fromStdString(tavo::hid::describe(found.holder)),
             red);
  c.helpBox->setText(window.message(Msg::interfaceInUseHelp));
  c.nextButton->setText(window.message(Msg::retry));
  c.nextButton->show();
  c.helpButton->show();
  c.nextButton->setFocus();
  window.setBusyPointer(false);
  return StepEvent::interfaceInUse;
}

}  // namespace

StepEvent prepareTransfer(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  showCodeCaption(window);
  c.backButton->setText(window.message(Msg::back));
  c.backButton->hide();
  c.helpButton->hide();
  showWaitNotice(window, Msg::readingDatabase);
  storeTimer(s);

  lookForInterface(window);
  if (isClosing(window)) return StepEvent::none;
  if (s.interface.foundInterface.found == tavo::InterfaceFound::inUse) return showInterfaceInUse(window);
  s.interface.route = tavo::routeFor(s.interface.foundInterface.found);

  if (s.products.programImage.empty()) {
    if (!letEventsRun(window)) return StepEvent::none;
    window.setBusyPointer(true);
    // No choice builds as code number 0: no image.
    auto built =
        window.imageBuilder->build(s.choice.codeSource.value_or(tavo::CodeSource{}), s.choice.featureBlock);
    s.choice.featureBlock.resize(tavo::featureBlockSize, ' ');
    if (!built) return showImageError(window, built.error());
    s.products.programImage = std::move(built).value();
  }
  if (s.interface.route == tavo::TransferRoute::sound && !s.products.soundReady) {
    window.transferSound->encode(s.products.programImage);
    s.products.soundReady = true;
  }

  c.statusLabel->setTextColour(magenta);
  c.nextButton->setText(window.message(Msg::transfer));
  c.helpButton->show();
  const PathScreen screen = choosePath(window);

  window.setBusyPointer(false);
  if (!letEventsRun(window)) return screen.road;
  c.helpBox->setText(screen.help);
  c.statusLabel->setText(screen.status);
  c.backButton->show();
  return screen.road;
}

void sendOverUsb(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  tavo::WizardState& s = window.state;
  c.backButton->hide();
  c.helpButton->hide();
  showCodeCaption(window);
  showWaitNotice(window, Msg::transferInProgress);

  const tavo::ExchangeResult exchange =
      tavo::exchangeImage(*window.interfaceLink, s.products.programImage, window.pumpEvents());
  if (isClosing(window)) return;

  const tavo::RemoteStatus remote = tavo::remoteStatus(exchange);
  UsbResult result = usbResult(window, remote);
  s.interface.lastExchangeDone = result.success;
  c.backButton->setText(window.message(result.success ? Msg::back : Msg::retry));
  c.backButton->setVisible(result.backShown);
  c.nextButton->setText(window.message(Msg::exit));
  c.nextButton->show();
  c.helpButton->show();
  c.statusLabel->setTextColour(result.success ? green : red);
  offerAnotherRemote(window);

  if (tavo::hasTimer(s.choice.featureBlock)) {
    // After a clean transfer the timer note is the warning itself, one paragraph.
    const bool warn = remote == tavo::RemoteStatus::done;
    if (warn) result.status += lineBreak + window.message(Msg::pressHelpForDetails);
    result.help += blankLine + (warn ? window.message(Msg::warningTitle) + QLatin1Char(' ') : QString()) +
                   window.message(Msg::timerHelp);
  }
  if (s.flags.technicianView) {
    // The log ends with what broke the exchange off, when the remote gave no status.
    result.help += blankLine + QString::fromStdString(exchange.log);
    if (const auto end = tavo::describeEnd(exchange)) result.help += QString::fromStdString(*end);
  }

  c.statusLabel->setText(result.status);
  c.helpBox->setText(result.help);
  window.notificationSounds->play(result.success ? "chimes.wav" : "chord.wav");
}
