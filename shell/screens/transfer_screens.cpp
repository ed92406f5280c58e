#include "shell/screens/screens.h"

#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "builder/image_format.h"
#include "platform/hid/hid_layer.h"
#include "transfer/usb_exchange.h"

#include <string_view>

using namespace tavo::screens;

namespace {

// The interface release that the USB transfer is made for.
constexpr auto usbRelease = static_cast<std::int16_t>(tavo::hid::tavoUsbRelease);

// The timer value into the feature block.
void storeTimer(tavo::WizardState& s) {
  if (s.timerValue <= 0) return;
  s.featureBlock.resize(tavo::featureBlockSize, ' ');
  tavo::setTimer(s.featureBlock, s.timerValue);
}

void showImageError(Form1& form) {
  form.Text1->setText(form.message(16) + blankLine + form.message(66));
  showStatus(form, form.message(16) + lineBreak + form.message(61), red);
  form.Command2->setText(form.message(6));
  form.Command2->show();
  form.Command3->show();
  form.Command3->setFocus();
  form.setBusyPointer(false);
  form.state.step = 7;
}

// What the screen of step 6 shows once the image is there.
struct PathScreen {
  QString status;
  QString help;
};

PathScreen choosePath(Form1& form) {
  tavo::WizardState& s = form.state;
  const QString ready = form.Label1->text() + lineBreak + form.message(67);
  switch (s.interfaceState) {
    case -1:  // no interface: the sound path
      form.Label1->setText(ready);
      tavo::setWidth(form.Label3, 3210);
      form.Image3->show();
      form.Command2->show();
      form.Command2->setFocus();
      s.step = 9;
      return {form.joinMessages(85, 86) + form.message(61), form.joinMessages(88, 97)};
    case usbRelease:
      form.Label1->setText(ready);
      tavo::setWidth(form.Label3, 3210);
      form.Image2->show();
      form.Command2->show();
      form.Command2->setFocus();
      return {form.joinMessages(74, 75) + form.message(61), form.joinMessages(68, 73)};
    default:  // an interface of another release: the program can only end
      form.Label3->setTextColour(red);
      form.Command1->setText(form.message(6));
      form.Command3->setFocus();
      s.step = 1;
      return {form.message(15) + blankLine + form.message(62),
              form.message(65) + blankLine + form.message(66)};
  }
}

// The result screen of step 7 for the remote's final status.
struct UsbResult {
  bool success;
  QString status;
  QString help;
  bool backShown;
};

UsbResult usbResult(const Form1& form, int transferStatus) {
  const auto m = [&form](int n) { return form.message(n); };
  const QString failed = m(15) + lineBreak + m(55) + blankLine + m(61);
  switch (transferStatus) {
    case 1:
      return {true, m(56), m(81), true};
    case 32:
      return {true, m(56) + lineBreak + m(61), m(81) + blankLine + m(15) + blankLine + m(34), true};
    case 2:
      return {false, failed, m(83) + lineBreak + m(66), false};
    case 4:
      return {false, failed, m(82), false};
    case 8:
      return {false, failed, form.joinMessages(77, 79), true};
    case 16:
      return {false, failed, m(84) + lineBreak + m(79), true};
    case 255:
      return {false, failed, m(80) + blankLine + m(79), false};
    default:
      return {false, failed, m(83), false};
  }
}

}  // namespace

void prepareTransfer(Form1& form) {
  tavo::WizardState& s = form.state;
  showCodeCaption(form);
  form.Command1->setText(form.message(4));
  form.Command1->hide();
  form.Command3->hide();
  showWaitNotice(form, 38);
  storeTimer(s);

  form.usbir1->valtimeout = 3000;
  if (s.interfaceState < -1) s.interfaceState = form.usbir1->FindTheHid();
  const std::string_view mtm = s.interfaceState == usbRelease ? "r8" : "r9";

  if (s.programImage.empty()) {
    if (!repaint(form)) return;
    form.setBusyPointer(true);
    s.programImage = form.bintavo->creabin(mtm, s.codeNumber, s.codeFilePath, s.featureBlock);
    s.featureBlock.resize(tavo::featureBlockSize, ' ');
  }
  if (s.programImage.size() != tavo::imageSize) {
    showImageError(form);
    return;
  }
  s.imageBytes = s.programImage;
  if (mtm == "r9" && s.soundReady == 0) {
    form.audiostore->creabytesuono(s.imageBytes);
    s.soundReady = -1;
  }

  form.Label3->setTextColour(magenta);
  form.Command2->setText(form.message(14));
  form.Command3->show();
  const PathScreen screen = choosePath(form);

  form.setBusyPointer(false);
  if (!repaint(form)) return;
  form.Text1->setText(screen.help);
  form.Label3->setText(screen.status);
  form.Command1->show();
}

void sendOverUsb(Form1& form) {
  tavo::WizardState& s = form.state;
  form.Command1->hide();
  form.Command3->hide();
  showCodeCaption(form);
  showWaitNotice(form, 33);

  const tavo::ExchangeResult exchange = tavo::exchangeImage(*form.usbir1, s.imageBytes, form.pumpEvents());
  if (isClosing(form)) return;

  UsbResult result = usbResult(form, tavo::shownStatus(exchange));
  form.Command1->setText(form.message(result.success ? 4 : 7));
  form.Command1->setVisible(result.backShown);
  form.Command2->setText(form.message(6));
  form.Command2->show();
  form.Command3->show();
  form.Label3->setTextColour(result.success ? green : red);
  (result.success ? static_cast<QWidget*>(form.Command2) : form.Command3)->setFocus();

  if (tavo::hasTimer(s.featureBlock)) {
    if (tavo::shownStatus(exchange) == 1) {
      result.status += lineBreak + form.message(61);
      result.help += blankLine + form.message(15);
    }
    result.help += blankLine + form.message(105);
  }
  if (s.technicianView == 2) result.help += blankLine + QString::fromStdString(exchange.log);

  form.Label3->setText(result.status);
  form.Text1->setText(result.help);
  form.suoni->eseguisuono(result.success ? "chimes.wav" : "chord.wav");
}
