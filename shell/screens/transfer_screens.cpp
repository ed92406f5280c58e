#include "shell/screens/screens.h"

#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "builder/image_format.h"
#include "platform/hid/hid_layer.h"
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
void lookForInterface(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  s.interfaceSearched = true;
  if (form.interfaceLink->isOpen()) return;
  const int release = form.interfaceLink->open();
  s.interfaceRelease = release == -1 ? std::nullopt : std::optional<int>(release);
  if (form.interfaceLink->lastSearch() == tavo::InterfaceSearch::notOpenable && !s.notOpenableShown) {
    s.notOpenableShown = true;
    form.showWarning(form.message(Msg::interfaceNotOpenable));
  }
}

StepEvent showImageError(SetupWindow& form) {
  form.helpBox->setText(form.message(Msg::cannotProgram) + blankLine + form.message(Msg::contactSupport));
  showStatus(form, form.message(Msg::cannotProgram) + lineBreak + form.message(Msg::pressHelpForDetails), red);
  form.nextButton->setText(form.message(Msg::exit));
  form.nextButton->show();
  form.helpButton->show();
  form.helpButton->setFocus();
  form.setBusyPointer(false);
  return StepEvent::imageMissing;
}

// What the screen of step 6 shows once the image is there.
struct PathScreen {
  QString status;
  QString help;
  StepEvent road;
};

PathScreen choosePath(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  const QString ready = form.captionLabel->text() + lineBreak + form.message(Msg::readyToTransfer);
  if (!s.interfaceRelease) {  // no interface: the sound path
    form.captionLabel->setText(ready);
    tavo::setWidth(form.statusLabel, 3210);
    form.soundKeypadPicture->show();
    form.nextButton->show();
    form.nextButton->setFocus();
    return {form.joinMessages(Msg::holdProgrammeKeys, Msg::thenPressTransferBySound) + form.message(Msg::pressHelpForDetails), form.joinMessages(Msg::soundHelpFirst, Msg::soundHelpLast),
            StepEvent::soundPathChosen};
  }
  if (*s.interfaceRelease == usbRelease) {
    form.captionLabel->setText(ready);
    tavo::setWidth(form.statusLabel, 3210);
    form.usbKeypadPicture->show();
    form.nextButton->show();
    form.nextButton->setFocus();
    return {form.joinMessages(Msg::holdVolumeKeys, Msg::thenPressTransfer) + form.message(Msg::pressHelpForDetails), form.joinMessages(Msg::usbHelpFirst, Msg::usbHelpLast), StepEvent::none};
  }
  // An interface of another release: the program can only end.
  form.statusLabel->setTextColour(red);
  form.backButton->setText(form.message(Msg::exit));
  form.helpButton->setFocus();
  return {form.message(Msg::warningTitle) + blankLine + form.message(Msg::wrongInterface),
          form.message(Msg::interfaceCannotProgram) + blankLine + form.message(Msg::contactSupport), StepEvent::otherInterface};
}

// The result screen of step 7 for the remote's final status.
struct UsbResult {
  bool success;
  QString status;
  QString help;
  bool backShown;
};

UsbResult usbResult(const SetupWindow& form, int transferStatus) {
  const auto m = [&form](tavo::Msg n) { return form.message(n); };
  const QString failed = m(Msg::warningTitle) + lineBreak + m(Msg::transferFailed) + blankLine + m(Msg::pressHelpForDetails);
  switch (transferStatus) {
    case 1:
      return {true, m(Msg::transferDone), m(Msg::transferredCheckAppliance), true};
    case 32:
      return {true, m(Msg::transferDone) + lineBreak + m(Msg::pressHelpForDetails), m(Msg::transferredCheckAppliance) + blankLine + m(Msg::warningTitle) + blankLine + m(Msg::remoteWarning), true};
    case 2:
      return {false, failed, m(Msg::notCompleted) + lineBreak + m(Msg::contactSupport), false};
    case 4:
      return {false, failed, m(Msg::refused), false};
    case 8:
      return {false, failed, form.joinMessages(Msg::notAccepted, Msg::checkBatteries), true};
    case 16:
      return {false, failed, m(Msg::brokenOff) + lineBreak + m(Msg::checkBatteries), true};
    case 255:
      return {false, failed, m(Msg::noValidAnswer) + blankLine + m(Msg::checkBatteries), false};
    default:
      return {false, failed, m(Msg::notCompleted), false};
  }
}

}  // namespace

StepEvent prepareTransfer(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  showCodeCaption(form);
  form.backButton->setText(form.message(Msg::back));
  form.backButton->hide();
  form.helpButton->hide();
  showWaitNotice(form, Msg::readingDatabase);
  storeTimer(s);

  form.interfaceLink->readTimeoutMs = 3000;
  lookForInterface(form);
  if (isClosing(form)) return StepEvent::none;
  const std::string_view route = s.interfaceRelease == usbRelease ? "r8" : "r9";

  if (s.programImage.empty()) {
    if (!letEventsRun(form)) return StepEvent::none;
    form.setBusyPointer(true);
    s.programImage = form.imageBuilder->creabin(route, s.codeNumber, s.codeFilePath, s.featureBlock);
    s.featureBlock.resize(tavo::featureBlockSize, ' ');
  }
  if (s.programImage.size() != tavo::imageSize) return showImageError(form);
  if (route == "r9" && !s.soundReady) {
    form.transferSound->encode(s.programImage);
    s.soundReady = true;
  }

  form.statusLabel->setTextColour(magenta);
  form.nextButton->setText(form.message(Msg::transfer));
  form.helpButton->show();
  const PathScreen screen = choosePath(form);

  form.setBusyPointer(false);
  if (!letEventsRun(form)) return screen.road;
  form.helpBox->setText(screen.help);
  form.statusLabel->setText(screen.status);
  form.backButton->show();
  return screen.road;
}

void sendOverUsb(SetupWindow& form) {
  tavo::WizardState& s = form.state;
  form.backButton->hide();
  form.helpButton->hide();
  showCodeCaption(form);
  showWaitNotice(form, Msg::transferInProgress);

  const tavo::ExchangeResult exchange = tavo::exchangeImage(*form.interfaceLink, s.programImage, form.pumpEvents());
  if (isClosing(form)) return;

  UsbResult result = usbResult(form, tavo::shownStatus(exchange));
  form.backButton->setText(form.message(result.success ? Msg::back : Msg::retry));
  form.backButton->setVisible(result.backShown);
  form.nextButton->setText(form.message(Msg::exit));
  form.nextButton->show();
  form.helpButton->show();
  form.statusLabel->setTextColour(result.success ? green : red);
  (result.success ? static_cast<QWidget*>(form.nextButton) : form.helpButton)->setFocus();

  if (tavo::hasTimer(s.featureBlock)) {
    if (tavo::shownStatus(exchange) == 1) {
      result.status += lineBreak + form.message(Msg::pressHelpForDetails);
      result.help += blankLine + form.message(Msg::warningTitle);
    }
    result.help += blankLine + form.message(Msg::timerHelp);
  }
  if (s.technicianView) result.help += blankLine + QString::fromStdString(exchange.log);

  form.statusLabel->setText(result.status);
  form.helpBox->setText(result.help);
  form.notificationSounds->play(result.success ? "chimes.wav" : "chord.wav");
}
