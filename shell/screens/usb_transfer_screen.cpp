/*
 * Sends the program image to the remote over the interface and shows how it went. The opening call
 * stays inside the exchange until it ends, reduces the outcome to one RemoteStatus, and has that
 * mapped to texts and a button choice. Timer and technician notes are then added to those texts
 * before they reach the controls, and afterTransfer supplies the step event.
 */
#include "shell/screens/usb_transfer_screen.h"

#include "builder/image_format.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"
#include "transfer/usb_exchange.h"

namespace tavo {

using namespace screens;

namespace {

// The result screen for the remote's final status.
struct UsbResult {
  bool success;
  QString status;
  QString help;
  // False hides the button altogether, so a failure such as refused or noValidAnswer offers no
  // Retry.
  bool backShown;
};

UsbResult usbResult(const SetupWindow& window, RemoteStatus remote) {
  const auto m = [&window](Msg n) { return window.message(n); };
  const QString failed =
      m(Msg::warningTitle) + lineBreak + m(Msg::transferFailed) + blankLine + m(Msg::pressHelpForDetails);
  switch (remote) {
    case RemoteStatus::done:
      return {true, m(Msg::transferDone), m(Msg::transferredCheckAppliance), true};
    // Still a success: the button says Back and the status is green, with the warning explained
    // only in the help text.
    case RemoteStatus::doneWithWarning:
      return {true, withHelpHint(window, Msg::transferDone),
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
    // Leaves the switch for the general failure below, which also catches a value outside the
    // listed ones.
    case RemoteStatus::otherFailure:
      break;
  }
  return {false, failed, m(Msg::notCompleted), false};
}

}  // namespace

StepEvent UsbTransferScreen::open() {
  SetupWindow& w = window();
  showCodeCaption(w);
  showWaitNotice(w, Msg::transferInProgress);

  const ExchangeResult exchange =
      exchangeImage(*w.interfaceLink, state().products.programImage, w.pumpEvents());
  // The event hook lets the user ask to close during the exchange; the result is then dropped
  // before any control is touched.
  if (isClosing(w)) return StepEvent::none;

  const RemoteStatus remote = remoteStatus(exchange);
  UsbResult result = usbResult(w, remote);
  c().backButton->setText(w.message(result.success ? Msg::back : Msg::retry));
  c().backButton->setVisible(result.backShown);
  c().helpButton->show();
  c().statusLabel->setTextColour(result.success ? green : red);
  offerAnotherRemote(w);
  focusOn(c().anotherButton);

  // The timer note is added after failures too. Only RemoteStatus::done needs the warning title
  // and the hint to press Help, because doneWithWarning and the failures already carry a hint in
  // their status.
  if (hasTimer(state().choice.featureBlock)) {
    // After a clean transfer the timer note is the warning itself, one paragraph.
    const bool warn = remote == RemoteStatus::done;
    if (warn) result.status += lineBreak + w.message(Msg::pressHelpForDetails);
    result.help += blankLine + (warn ? w.message(Msg::warningTitle) + QLatin1Char(' ') : QString()) +
                   w.message(Msg::timerHelp);
  }
  if (state().flags.technicianView) {
    // The log ends with what broke the exchange off, when the remote gave no status.
    result.help += blankLine + QString::fromStdString(exchange.log);
    if (const auto end = describeEnd(exchange)) result.help += QString::fromStdString(*end);
  }

  // Set only here, since the blocks above may still have lengthened both texts.
  c().statusLabel->setText(result.status);
  c().helpBox->setText(result.help);
  w.notificationSounds->play(result.success ? "chimes.wav" : "chord.wav");
  return afterTransfer(w, result.success);  // the remote confirmed
}

}  // namespace tavo
