#include "shell/screens/screens.h"

#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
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
void lookForInterface(Form1& form) {
  tavo::WizardState& s = form.state;
  s.interfaceSearched = true;
  if (form.usbir1->isOpen()) return;
  const int release = form.usbir1->FindTheHid();
  s.interfaceRelease = release == -1 ? std::nullopt : std::optional<int>(release);
  if (form.usbir1->lastSearch() == tavo::HidSearch::notOpenable && !s.notOpenableShown) {
    s.notOpenableShown = true;
    form.showWarning(form.message(Msg::interfaceNotOpenable));
  }
}

StepEvent showImageError(Form1& form) {
  form.Text1->setText(form.message(Msg::cannotProgram) + blankLine + form.message(Msg::contactSupport));
  showStatus(form, form.message(Msg::cannotProgram) + lineBreak + form.message(Msg::pressHelpForDetails), red);
  form.Command2->setText(form.message(Msg::exit));
  form.Command2->show();
  form.Command3->show();
  form.Command3->setFocus();
  form.setBusyPointer(false);
  return StepEvent::imageMissing;
}

// What the screen of step 6 shows once the image is there.
struct PathScreen {
  QString status;
  QString help;
  StepEvent road;
};

PathScreen choosePath(Form1& form) {
  tavo::WizardState& s = form.state;
  const QString ready = form.Label1->text() + lineBreak + form.message(Msg::readyToTransfer);
  if (!s.interfaceRelease) {  // no interface: the sound path
    form.Label1->setText(ready);
    tavo::setWidth(form.Label3, 3210);
    form.Image3->show();
    form.Command2->show();
    form.Command2->setFocus();
    return {form.joinMessages(Msg::holdProgrammeKeys, Msg::thenPressTransferBySound) + form.message(Msg::pressHelpForDetails), form.joinMessages(Msg::soundHelpFirst, Msg::soundHelpLast),
            StepEvent::soundPathChosen};
  }
  if (*s.interfaceRelease == usbRelease) {
    form.Label1->setText(ready);
    tavo::setWidth(form.Label3, 3210);
    form.Image2->show();
    form.Command2->show();
    form.Command2->setFocus();
    return {form.joinMessages(Msg::holdVolumeKeys, Msg::thenPressTransfer) + form.message(Msg::pressHelpForDetails), form.joinMessages(Msg::usbHelpFirst, Msg::usbHelpLast), StepEvent::none};
  }
  // An interface of another release: the program can only end.
  form.Label3->setTextColour(red);
  form.Command1->setText(form.message(Msg::exit));
  form.Command3->setFocus();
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

UsbResult usbResult(const Form1& form, int transferStatus) {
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

StepEvent prepareTransfer(Form1& form) {
  tavo::WizardState& s = form.state;
  showCodeCaption(form);
  form.Command1->setText(form.message(Msg::back));
  form.Command1->hide();
  form.Command3->hide();
  showWaitNotice(form, Msg::readingDatabase);
  storeTimer(s);

  form.usbir1->valtimeout = 3000;
  lookForInterface(form);
  if (isClosing(form)) return StepEvent::none;
  const std::string_view mtm = s.interfaceRelease == usbRelease ? "r8" : "r9";

  if (s.programImage.empty()) {
    if (!repaint(form)) return StepEvent::none;
    form.setBusyPointer(true);
    s.programImage = form.bintavo->creabin(mtm, s.codeNumber, s.codeFilePath, s.featureBlock);
    s.featureBlock.resize(tavo::featureBlockSize, ' ');
  }
  if (s.programImage.size() != tavo::imageSize) return showImageError(form);
  if (mtm == "r9" && !s.soundReady) {
    form.audiostore->creabytesuono(s.programImage);
    s.soundReady = true;
  }

  form.Label3->setTextColour(magenta);
  form.Command2->setText(form.message(Msg::transfer));
  form.Command3->show();
  const PathScreen screen = choosePath(form);

  form.setBusyPointer(false);
  if (!repaint(form)) return screen.road;
  form.Text1->setText(screen.help);
  form.Label3->setText(screen.status);
  form.Command1->show();
  return screen.road;
}

void sendOverUsb(Form1& form) {
  tavo::WizardState& s = form.state;
  form.Command1->hide();
  form.Command3->hide();
  showCodeCaption(form);
  showWaitNotice(form, Msg::transferInProgress);

  const tavo::ExchangeResult exchange = tavo::exchangeImage(*form.usbir1, s.programImage, form.pumpEvents());
  if (isClosing(form)) return;

  UsbResult result = usbResult(form, tavo::shownStatus(exchange));
  form.Command1->setText(form.message(result.success ? Msg::back : Msg::retry));
  form.Command1->setVisible(result.backShown);
  form.Command2->setText(form.message(Msg::exit));
  form.Command2->show();
  form.Command3->show();
  form.Label3->setTextColour(result.success ? green : red);
  (result.success ? static_cast<QWidget*>(form.Command2) : form.Command3)->setFocus();

  if (tavo::hasTimer(s.featureBlock)) {
    if (tavo::shownStatus(exchange) == 1) {
      result.status += lineBreak + form.message(Msg::pressHelpForDetails);
      result.help += blankLine + form.message(Msg::warningTitle);
    }
    result.help += blankLine + form.message(Msg::timerHelp);
  }
  if (s.technicianView) result.help += blankLine + QString::fromStdString(exchange.log);

  form.Label3->setText(result.status);
  form.Text1->setText(result.help);
  form.suoni->eseguisuono(result.success ? "chimes.wav" : "chord.wav");
}
