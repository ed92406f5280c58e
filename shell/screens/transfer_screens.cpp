#include "shell/screens/screens.h"

#include "builder/image_format.h"
#include "platform/hid/hid_layer.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "transfer/usb_exchange.h"

#include <optional>
#include <string_view>

using tavo::Msg;

using namespace tavo::screens;
using tavo::StepEvent;

namespace {

// The interface release that the USB transfer is made for.
constexpr int usbRelease = tavo::hid::tavoUsbRelease;

// The timer value into the feature block.
void storeTimer(tavo::WizardState& s) {
  if (s.timerValue <= 0) return;
  s.featureBlock.resize(tavo::featureBlockSize, ' ');
  tavo::setTimer(s.featureBlock, s.timerValue);
}

// Looks for the interface again whenever none is open: none found so far, or
// a time-out closed the link. An interface that is open is kept. A device that
// is plugged in but may not be opened is named once a run; the transfer then
// goes by sound.
void lookForInterface(SetupWindow& window) {
  tavo::WizardState& s = window.state;
  s.interfaceSearched = true;
  if (window.interfaceLink->isOpen()) return;
  const int release = window.interfaceLink->open();
  s.interfaceRelease = release == -1 ? std::nullopt : std::optional<int>(release);
  if (window.interfaceLink->lastSearch() == tavo::InterfaceSearch::notOpenable && !s.notOpenableShown) {
    s.notOpenableShown = true;
    window.showWarning(window.message(Msg::interfaceNotOpenable));
  }
}

StepEvent showImageError(SetupWindow& window) {
  const tavo::ScreenControls& c = window.controls();
  c.helpBox->setText(window.message(Msg::cannotProgram) + blankLine + window.message(Msg::contactSupport));
  showStatus(window,
             window.message(Msg::cannotProgram) + lineBreak + window.message(Msg::pressHelpForDetails), red);
  c.nextButton->setText(window.message(Msg::exit));
  c.nextButton->show();
  c.helpButton->show();
  c.helpButton->setFocus();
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
  const QString ready = c.captionLabel->text() + lineBreak + window.message(Msg::readyToTransfer);
  if (!s.interfaceRelease) {  // no interface: the sound path
    c.captionLabel->setText(ready);
    tavo::setWidth(c.statusLabel, tavo::layout::statusLabelNarrowWidth);
    c.soundKeypadPicture->show();
    c.nextButton->show();
    c.nextButton->setFocus();
    return {window.joinMessages(Msg::holdProgrammeKeys, Msg::thenPressTransferBySound) +
                window.message(Msg::pressHelpForDetails),
            window.joinMessages(Msg::soundHelpFirst, Msg::soundHelpLast), StepEvent::soundPathChosen};
  }
  if (*s.interfaceRelease == usbRelease) {
    c.captionLabel->setText(ready);
    tavo::setWidth(c.statusLabel, tavo::layout::statusLabelNarrowWidth);
    c.usbKeypadPicture->show();
    c.nextButton->show();
    c.nextButton->setFocus();
    return {window.joinMessages(Msg::holdVolumeKeys, Msg::thenPressTransfer) +
                window.message(Msg::pressHelpForDetails),
            window.joinMessages(Msg::usbHelpFirst, Msg::usbHelpLast), StepEvent::none};
  }
  // An interface of another release: the program can only end.
  c.statusLabel->setTextColour(red);
  c.backButton->setText(window.message(Msg::exit));
  c.helpButton->setFocus();
  return {window.message(Msg::warningTitle) + blankLine + window.message(Msg::wrongInterface),
          window.message(Msg::interfaceCannotProgram) + blankLine + window.message(Msg::contactSupport),
          StepEvent::otherInterface};
}

// The result screen of step 7 for the remote's final status.
struct UsbResult {
  bool success;
  QString status;
  QString help;
  bool backShown;
};

UsbResult usbResult(const SetupWindow& window, int transferStatus) {
  const auto m = [&window](tavo::Msg n) { return window.message(n); };
  const QString failed =
      m(Msg::warningTitle) + lineBreak + m(Msg::transferFailed) + blankLine + m(Msg::pressHelpForDetails);
  switch (transferStatus) {
    case 1:
      return {true, m(Msg::transferDone), m(Msg::transferredCheckAppliance), true};
    case 32:
      return {true, m(Msg::transferDone) + lineBreak + m(Msg::pressHelpForDetails),
              m(Msg::transferredCheckAppliance) + blankLine + m(Msg::warningTitle) + blankLine +
                  m(Msg::remoteWarning),
              true};
    case 2:
      return {false, failed, m(Msg::notCompleted) + lineBreak + m(Msg::contactSupport), false};
    case 4:
      return {false, failed, m(Msg::refused), false};
    case 8:
      return {false, failed, window.joinMessages(Msg::notAccepted, Msg::checkBatteries), true};
    case 16:
      return {false, failed, m(Msg::brokenOff) + lineBreak + m(Msg::checkBatteries), true};
    case 255:
      return {false, failed, m(Msg::noValidAnswer) + blankLine + m(Msg::checkBatteries), false};
    default:
      return {false, failed, m(Msg::notCompleted), false};
  }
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

  window.interfaceLink->readTimeoutMs = 3000;
  lookForInterface(window);
  if (isClosing(window)) return StepEvent::none;
  const std::string_view route = s.interfaceRelease == usbRelease ? "r8" : "r9";

  if (s.programImage.empty()) {
    if (!letEventsRun(window)) return StepEvent::none;
    window.setBusyPointer(true);
    s.programImage = window.imageBuilder->creabin(route, s.codeNumber, s.codeFilePath, s.featureBlock);
    s.featureBlock.resize(tavo::featureBlockSize, ' ');
  }
  if (s.programImage.size() != tavo::imageSize) return showImageError(window);
  if (route == "r9" && !s.soundReady) {
    window.transferSound->encode(s.programImage);
    s.soundReady = true;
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
      tavo::exchangeImage(*window.interfaceLink, s.programImage, window.pumpEvents());
  if (isClosing(window)) return;

  UsbResult result = usbResult(window, tavo::shownStatus(exchange));
  c.backButton->setText(window.message(result.success ? Msg::back : Msg::retry));
  c.backButton->setVisible(result.backShown);
  c.nextButton->setText(window.message(Msg::exit));
  c.nextButton->show();
  c.helpButton->show();
  c.statusLabel->setTextColour(result.success ? green : red);
  (result.success ? static_cast<QWidget*>(c.nextButton) : c.helpButton)->setFocus();

  if (tavo::hasTimer(s.featureBlock)) {
    if (tavo::shownStatus(exchange) == 1) {
      result.status += lineBreak + window.message(Msg::pressHelpForDetails);
      result.help += blankLine + window.message(Msg::warningTitle);
    }
    result.help += blankLine + window.message(Msg::timerHelp);
  }
  if (s.technicianView) result.help += blankLine + QString::fromStdString(exchange.log);

  c.statusLabel->setText(result.status);
  c.helpBox->setText(result.help);
  window.notificationSounds->play(result.success ? "chimes.wav" : "chord.wav");
}
