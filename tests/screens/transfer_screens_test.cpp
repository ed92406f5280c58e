// Steps 6 and 7: the transfer preparation with its three paths and the image
// error, and the USB transfer with its result screens.
#include "tests/support/code_numbers.h"
#include "tests/support/screens_fixture.h"

#include "shell/screens/screen_common.h"

#include "core/hex.h"
#include "transfer/usb_exchange.h"
#include "transfer/wire_protocol.h"

#include <QRegularExpression>

namespace tavo::testing {
namespace {

// Drives the setup window through the image and transfer steps against a simulated USB interface
// and checks the screen, the state and the traffic left behind. A test first connects its
// simulated device, if it needs one, then walks the window to the transfer, because the search for
// an interface runs on the way there. The simulation keeps a journal of attempts to open a device
// and a list of reports written. Tests compare these with the window's labels, buttons and sounds
// to tell a reused link or image from a new one.
std::size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

enum class Interface { none, usb, otherRelease };

// One arrangement of the interface and the step at which the walk to the transfer must then end.
struct PathCase {
  const char* name;
  Interface connected;
  Step step;
};

// GoogleTest finds this overload by its argument type and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class TransferPathTest : public ScreensFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TransferPathTest, PreparationScreen) {
  const PathCase& c = GetParam();
  // With Interface::none neither line runs and the window finds nothing. The connection has to
  // come before toTransfer(), which makes the search.
  if (c.connected == Interface::usb) connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote());
  if (c.connected == Interface::otherRelease) connectInterface(0x0100, hid::wellBehavedRemote());
  toTransfer();
  SetupWindow& f = window();
  // Stops here on a wrong step, since the checks below would then describe another screen.
  ASSERT_EQ(f.state().step, c.step);
  EXPECT_EQ(f.state().interface.foundInterface.found, c.connected == Interface::none ? InterfaceFound::none
                                                      : c.connected == Interface::usb
                                                          ? InterfaceFound::usb
                                                          : InterfaceFound::otherRelease);
  // The release is kept as a plain number: 0x0100 reads as 256, the supported release as 257, and
  // 0 stands for no interface.
  EXPECT_EQ(f.state().interface.foundInterface.release, c.connected == Interface::none  ? 0
                                                        : c.connected == Interface::usb ? 257
                                                                                        : 256);
  // An interface of another release also gets the sound route, although its screen offers no
  // transfer at all.
  EXPECT_EQ(f.state().interface.route,
            c.connected == Interface::usb ? TransferRoute::usb : TransferRoute::sound);
  // 448 bytes make 56 data reports of 8 bytes, which the exchange tests below rely on when they
  // count reports.
  EXPECT_EQ(f.state().products.programImage.size(), 448U);
  EXPECT_EQ(f.interfaceLink->readTimeoutMs, tavo::wire::replyTimeoutMs);
  EXPECT_FALSE(f.isBusyPointer());
  // The sound is built for every image made for the sound path.
  const bool soundPath = c.connected != Interface::usb;
  // This holds for the other release too: its sound is built even though the screen hides the
  // sound controls.
  EXPECT_EQ(f.state().products.soundReady, soundPath);
  EXPECT_EQ(f.transferSound->wav().empty(), !soundPath);

  // The code number is padded with zeros to four digits, so 57 would read 0057.
  const QString code = QStringLiteral("%1").arg(codes.builds, 4, 10, QLatin1Char('0'));
  const QString caption = message(13) + crlf + code;
  EXPECT_TRUE(isShown(captionLabel()));
  EXPECT_TRUE(isShown(statusLabel()));
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(helpButton()));
  // An interface of another release is a dead end: Next is hidden and Back carries message 6, the
  // text that Next has elsewhere when it exits.
  if (c.connected == Interface::otherRelease) {
    EXPECT_EQ(captionLabel()->text(), caption);
    EXPECT_EQ(statusLabel()->text(), message(15) + blank + message(62));
    EXPECT_EQ(statusLabel()->textColour(), tavo::screens::red);
    // With both keypad pictures hidden the status label is wider, 4500 against 3210 on the two
    // paths that show a picture.
    EXPECT_EQ(widthOf(statusLabel()), 4500);
    EXPECT_EQ(helpBox()->text(), message(65) + blank + message(66));
    EXPECT_TRUE(usbKeypadPicture()->isHidden());
    EXPECT_TRUE(soundKeypadPicture()->isHidden());
    EXPECT_TRUE(nextButton()->isHidden());
    EXPECT_TRUE(testVolumeButton()->isHidden());
    EXPECT_EQ(backButton()->text(), message(6));
    // Back ends the program on this screen, so the focus must rest on Help instead.
    EXPECT_TRUE(hasFocus(helpButton()));
    click(backButton());  // Back ends the program
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(hid.openHandles(), 0U);
    // The checks after this branch need a way on to the transfer and a window that is still
    // loaded.
    return;
  }
  EXPECT_EQ(captionLabel()->text(), caption + crlf + message(67));
  EXPECT_EQ(statusLabel()->textColour(), tavo::screens::magenta);
  EXPECT_EQ(widthOf(statusLabel()), 3210);
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(hasFocus(nextButton()));
  EXPECT_EQ(nextButton()->text(), message(14));
  EXPECT_EQ(backButton()->text(), message(4));
  if (soundPath) {
    EXPECT_EQ(statusLabel()->text(), joined(85, 86) + message(61));
    EXPECT_EQ(helpBox()->text(), joined(88, 97) + blank + message(164));
    EXPECT_TRUE(isShown(soundKeypadPicture()));
    EXPECT_TRUE(usbKeypadPicture()->isHidden());
    EXPECT_TRUE(isShown(testVolumeButton()));
    EXPECT_EQ(testVolumeButton()->text(), message(160));
  } else {
    EXPECT_EQ(statusLabel()->text(), joined(74, 75) + message(61));
    EXPECT_EQ(helpBox()->text(), joined(68, 73));
    EXPECT_TRUE(isShown(usbKeypadPicture()));
    EXPECT_TRUE(soundKeypadPicture()->isHidden());
    EXPECT_TRUE(testVolumeButton()->isHidden());
  }
  // Back leads to the model details; the next step 6 neither searches nor builds again.
  const auto opened = hid.journal().size();
  std::vector<std::uint8_t> marked = f.state().products.programImage;
  marked[100] ^= 0xFF;
  f.wizard().keepImage(marked);  // an image built anew would lose this
  click(backButton());
  EXPECT_EQ(f.state().step, tavo::Step::modelDetails);
  EXPECT_TRUE(f.drawnTexts().size() == 4U);
  click(nextButton());
  EXPECT_EQ(f.state().step, c.step);
  // Opening a device adds a journal entry, so on the USB path an unchanged size shows that the
  // link already open was used again.
  EXPECT_EQ(hid.journal().size(), opened);
}

// The other release expects Step::welcome because the window does not move on to a preparation
// step when it meets such an interface.
INSTANTIATE_TEST_SUITE_P(Interfaces, TransferPathTest,
                         ::testing::Values(PathCase{"soundPath", Interface::none, Step::soundPath},
                                           PathCase{"usbPath", Interface::usb, Step::transferPreparation},
                                           PathCase{"otherRelease", Interface::otherRelease, Step::welcome}),
                         CaseName());

using TransferScreensTest = ScreensFixture;

// Why the window's builder makes no image of a code set.
std::string buildFailureOf(const SetupWindow& window, std::int16_t codeNumber) {
  FeatureBlock feature = defaultFeatureBlock();
  // Repeats the build with the window's own builder and a default feature block, so the expected
  // text follows the builder's wording instead of a copy kept here. A code set that does build
  // gives "none".
  const auto built = window.imageBuilder->build(tavo::test::codeSetNumbered(codeNumber), feature);
  return built ? std::string("none") : built.reason();
}

TEST_F(TransferScreensTest, ImageErrorScreen) {
  ::testing::internal::CaptureStderr();
  // KL200 is the model whose code set is codes.fails. Capturing starts before this call because
  // the message is written during the walk.
  toTransfer(QStringLiteral("KL200"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  SetupWindow& f = window();
  // The build failure's reason, one line on standard error.
  const QString code = QStringLiteral("%1").arg(codes.fails, 4, 10, QLatin1Char('0'));
  // The whole captured text is compared, so a second line on standard error would fail the test as
  // well.
  EXPECT_EQ(errors, "tavo-setup: no image for code set " + code.toStdString() + ": " +
                        buildFailureOf(f, codes.fails) + "\n");
  EXPECT_EQ(f.state().step, tavo::Step::noImage);
  // A failed build must leave neither an image nor a sound behind that a later step could send.
  EXPECT_TRUE(f.state().products.programImage.empty());
  EXPECT_EQ(f.state().products.soundReady, false);
  EXPECT_TRUE(f.transferSound->wav().empty());
  EXPECT_FALSE(f.isBusyPointer());
  EXPECT_EQ(statusLabel()->text(), message(16) + crlf + message(61));
  EXPECT_EQ(statusLabel()->textColour(), tavo::screens::red);
  EXPECT_EQ(helpBox()->text(), message(16) + blank + message(66));
  // Back to the model, or the brand's other code sets; Exit; another remote.
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_EQ(backButton()->text(), message(4));
  EXPECT_TRUE(isShown(notListedButton()));
  EXPECT_EQ(notListedButton()->text(), window().message(Msg::modelNotListed));
  // Both buttons are on this screen at once, so their places must not overlap.
  EXPECT_FALSE(notListedButton()->geometry().intersects(anotherButton()->geometry()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(nextButton()->text(), message(6));
  EXPECT_TRUE(hasFocus(anotherButton()));  // never Exit, after a dead end either
  EXPECT_TRUE(usbKeypadPicture()->isHidden());
  EXPECT_TRUE(soundKeypadPicture()->isHidden());
  // Escape acts as Back and leads to the model details, from where Next runs into the same failed
  // build again.
  press(Qt::Key_Escape);
  EXPECT_EQ(f.state().step, tavo::Step::modelDetails);
  click(nextButton());
  ASSERT_EQ(f.state().step, tavo::Step::noImage);
  click(notListedButton());
  // Which step comes first depends on the brand: the list of kinds appears when there is a choice
  // to make, otherwise the trial starts at once.
  EXPECT_TRUE(f.state().step == tavo::Step::applianceKind || f.state().step == tavo::Step::codeSetTrial);
  EXPECT_TRUE(f.state().trial.active);
  press(Qt::Key_Escape);  // the kinds, then the model list
  // The second Escape is pressed only while the kinds are still shown; from the model list it
  // would lead one screen too far back.
  if (f.state().step == tavo::Step::applianceKind) press(Qt::Key_Escape);
  EXPECT_EQ(f.state().step, tavo::Step::modelList);
  // The first Next opens the model details, the second tries the transfer and ends at the missing
  // image again.
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(f.state().step, tavo::Step::noImage);
  click(nextButton());  // Exit
  EXPECT_TRUE(f.isUnloaded());
}

// In technician view the help also says why there is no image.
TEST_F(TransferScreensTest, ImageErrorInTechnicianViewSaysWhy) {
  loadAndChoose(1);
  // Shift+Alt+F12 turns the technician view on. It is pressed before the transfer, so that the
  // help text of the error screen is made with the view already active.
  press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
  ASSERT_EQ(window().state().flags.technicianView, true);
  click(nextButton());
  ::testing::internal::CaptureStderr();
  brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL200"));
  click(nextButton());
  ::testing::internal::GetCapturedStderr();
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::noImage);
  // The reason is added as a third paragraph of the help only; the status label keeps the text of
  // the ordinary view.
  EXPECT_EQ(helpBox()->text(), message(16) + blank + message(66) + blank +
                                   QString::fromStdString(buildFailureOf(f, codes.fails)));
  EXPECT_EQ(statusLabel()->text(), message(16) + crlf + message(61));
}

// The result screen by the remote's final status.
struct UsbCase {
  const char* name;
  hid::Remote remote;
  bool success;
  std::vector<int> help;  // message numbers, joined as the screen joins them
  // On a failure Back carries message 7 and offers the retry; on a success it carries message 4.
  bool backShown;
  bool lineBreakHelp;  // a line break between the first two help messages, else a blank line
};

void PrintTo(const UsbCase& c, std::ostream* os) { *os << c.name; }

// The middle reply carries 440, which is 448 - 8, the start of the image's last 8 bytes. The third
// carries the final status. Even with status 1, with which a well-behaved remote gives the success
// screen, the case below expects the same failure help as status 2.
hid::Remote wrappingRemote(std::uint8_t finalStatus) {
  return hid::scriptedRemote({wire::reply(0, 0), wire::reply(440, 0), wire::reply(0, finalStatus)});
}

// Takes an ordinary first reply and changes byte 2 alone, so that one byte decides the outcome.
// The screen must then show the same help as when no reply comes.
hid::Remote malformedRemote() {
  hid::ReplyData reply = wire::reply(0, 0);
  reply[2] = 0x81;
  return hid::scriptedRemote({reply});
}

class UsbResultTest : public ScreensFixture, public ::testing::WithParamInterface<UsbCase> {};

TEST_P(UsbResultTest, ResultScreen) {
  const UsbCase& c = GetParam();
  connectInterface(hid::tavoUsbRelease, c.remote);
  transferOverUsb();
  SetupWindow& f = window();
  EXPECT_EQ(f.state().step, tavo::Step::usbTransfer);

  QString help;
  if (c.help.size() == 1) help = message(c.help[0]);
  // For example {83, 66} with lineBreakHelp is 83, a line break, 66, while {80, 79} without it has
  // a blank line between the two.
  if (c.help.size() == 2) help = message(c.help[0]) + (c.lineBreakHelp ? crlf : blank) + message(c.help[1]);
  // Only the ends of the list are used here: {77, 78, 79} becomes joined(77, 79). A successful
  // result instead sets its three messages apart with blank lines.
  if (c.help.size() == 3 && !c.success) help = joined(c.help[0], c.help[2]);
  if (c.help.size() == 3 && c.success)
    help = message(c.help[0]) + blank + message(c.help[1]) + blank + message(c.help[2]);
  EXPECT_EQ(helpBox()->text(), help);

  EXPECT_TRUE(isShown(statusLabel()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(nextButton()->text(), message(6));
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_EQ(isShown(backButton()), c.backShown);
  // The text is compared even where Back is hidden, so the label must be set on each result
  // screen.
  EXPECT_EQ(backButton()->text(), message(c.success ? 4 : 7));
  const QString caption =
      message(13) + crlf + QStringLiteral("%1").arg(codes.builds, 4, 10, QLatin1Char('0'));
  EXPECT_EQ(captionLabel()->text(), caption);
  if (c.success) {
    // The status text is left to the tests further down, because it differs between a plain
    // success and one with a notice.
    EXPECT_EQ(statusLabel()->textColour(), tavo::screens::green);
    EXPECT_EQ(soundsStarted().back(), "chimes.wav");
  } else {
    EXPECT_EQ(statusLabel()->text(), message(15) + crlf + message(55) + blank + message(61));
    EXPECT_EQ(statusLabel()->textColour(), tavo::screens::red);
    EXPECT_EQ(soundsStarted().back(), "chord.wav");
  }
  // Enter programs another remote; Exit is a click (or Tab) away.
  EXPECT_TRUE(isShown(anotherButton()));
  EXPECT_TRUE(hasFocus(anotherButton()));
  // Together with the checks of the last sound above, this means one result sound per transfer: a
  // second one, of either kind, would make the sum 2.
  EXPECT_EQ(countOf(soundsStarted(), "chimes.wav") + countOf(soundsStarted(), "chord.wav"), 1U);
  // The first report on the wire is the start report.
  ASSERT_FALSE(hid.written().empty());
  EXPECT_TRUE(isStartReport(hid.written()[0]));
}

// Final statuses 1 and 32 count as success. Status 255 is shown like a missing reply, with
// messages 80 and 79, while the unassigned status 64 gives message 83 alone. Back is offered after
// both successes and after statuses 8 and 16.
INSTANTIATE_TEST_SUITE_P(
    Statuses, UsbResultTest,
    ::testing::Values(UsbCase{"success", hid::wellBehavedRemote(1), true, {81}, true, false},
                      UsbCase{
                          "successWithNotice", hid::wellBehavedRemote(32), true, {81, 15, 34}, true, false},
                      UsbCase{"status2", hid::wellBehavedRemote(2), false, {83, 66}, false, true},
                      UsbCase{"addressPastTheImage", wrappingRemote(1), false, {83, 66}, false, true},
                      UsbCase{"refused", hid::wellBehavedRemote(4), false, {82}, false, false},
                      UsbCase{"notAccepted", hid::wellBehavedRemote(8), false, {77, 78, 79}, true, false},
                      UsbCase{"brokenOff", hid::wellBehavedRemote(16), false, {84, 79}, true, true},
                      UsbCase{"noReply", hid::scriptedRemote({}), false, {80, 79}, false, false},
                      UsbCase{"malformedReply", malformedRemote(), false, {80, 79}, false, false},
                      UsbCase{"statusByte255", hid::wellBehavedRemote(255), false, {80, 79}, false, false},
                      UsbCase{"otherStatus", hid::wellBehavedRemote(64), false, {83}, false, false}),
    CaseName());

TEST_F(TransferScreensTest, SuccessLabelAndWholeExchange) {
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(1));
  transferOverUsb();
  EXPECT_EQ(statusLabel()->text(), message(56));
  // One start report and 448 / 8 = 56 data reports make 57.
  EXPECT_EQ(hid.written().size(), 57U);
  // Exit ends the program and closes the link.
  click(nextButton());
  EXPECT_TRUE(window().isUnloaded());
  // Unloading the window must also close the device handle that the transfer left open.
  EXPECT_EQ(hid.openHandles(), 0U);
}

TEST_F(TransferScreensTest, SuccessWithNoticeLabel) {
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(32));
  transferOverUsb();
  // The notice adds message 61 to the label; a plain success shows message 56 alone.
  EXPECT_EQ(statusLabel()->text(), message(56) + crlf + message(61));
}

// Retry after a refusal: step 6 again without a new search or image, then a new
// exchange, which the remote answers from the start.
TEST_F(TransferScreensTest, RetryRunsANewExchange) {
  // Status 8 is one of the failures that leave Back on the screen, which the retry needs.
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(8));
  transferOverUsb();
  ASSERT_TRUE(isShown(backButton()));
  // The journal, the image and the label are copied here, so that they can be compared after the
  // window has moved on.
  const auto journal = hid.journal();
  const auto image = window().state().products.programImage;
  const auto refused = statusLabel()->text();
  click(backButton());
  EXPECT_EQ(window().state().step, tavo::Step::transferPreparation);
  // An equal journal means that no device was opened again on the way back.
  EXPECT_EQ(hid.journal(), journal);
  EXPECT_EQ(window().state().products.programImage, image);
  click(nextButton());
  EXPECT_EQ(window().state().step, tavo::Step::usbTransfer);
  EXPECT_EQ(std::count_if(hid.written().begin(), hid.written().end(), isStartReport), 2);
  // Both exchanges run to their full length, 57 reports each and 114 in all, since the remote
  // refuses only with its final status.
  EXPECT_EQ(hid.written().size(), 2 * 57U);
  EXPECT_EQ(statusLabel()->text(), refused);
  EXPECT_EQ(soundsStarted().back(), "chord.wav");
}

// The service screen's timer: stored in the feature block, and noticed on the result.
class UsbTimerTest : public ScreensFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UsbTimerTest, TimerNotice) {
  const int finalStatus = GetParam();
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(static_cast<std::uint8_t>(finalStatus)));
  toTransferWithTimer(QStringLiteral("25"));
  ASSERT_EQ(window().state().step, tavo::Step::transferPreparation);
  EXPECT_EQ(window().state().choice.timerValue, tavo::TimerValue::of(25));
  // 25 x 24 = 600, low byte first.
  EXPECT_EQ(window().state().choice.featureBlock[1], 0x58);
  // 600 is 0x0258, or 2 x 256 + 88, so 0x58 stands in byte 1 and 0x02 in byte 2.
  EXPECT_EQ(window().state().choice.featureBlock[2], 0x02);
  click(nextButton());
  switch (finalStatus) {
    case 1:
      // Without a timer, status 1 shows message 56 alone; the timer note makes it a success with a
      // notice.
      EXPECT_EQ(statusLabel()->text(), message(56) + crlf + message(61));
      // The warning and the timer note make one paragraph.
      EXPECT_EQ(helpBox()->text(), message(81) + blank + message(15) + QLatin1Char(' ') + message(105));
      break;
    case 32:
      EXPECT_EQ(statusLabel()->text(), message(56) + crlf + message(61));
      // With status 32 the notice 34 stands between the warning and the timer note, so each of
      // them is a paragraph of its own.
      EXPECT_EQ(helpBox()->text(),
                message(81) + blank + message(15) + blank + message(34) + blank + message(105));
      break;
    default:
      // This is status 4, the refusal: the failure label stays as it is without a timer, and the
      // help gains the timer note after message 82.
      EXPECT_EQ(statusLabel()->text(), message(15) + crlf + message(55) + blank + message(61));
      EXPECT_EQ(helpBox()->text(), message(82) + blank + message(105));
      break;
  }
}

// The parameters are plain integers without a name field, so the lambda makes the test names, such
// as status32.
INSTANTIATE_TEST_SUITE_P(Statuses, UsbTimerTest, ::testing::Values(1, 32, 4),
                         [](const ::testing::TestParamInfo<int>& status) {
                           return "status" + std::to_string(status.param);
                         });

// The times the window looked for the interface and found it or was refused.
std::size_t searches(const std::vector<std::string>& journal, const std::string& path) {
  // Whole journal lines are compared, so entries for another path are not counted.
  return countOf(journal, "open " + path) + countOf(journal, "refused " + path);
}

// Plugged in, but this user may not open it, or its device information
// cannot be read: the box naming the cause once a run, in the chosen language,
// and the transfer goes on by sound.
class UnopenableInterface : public TransferScreensTest {
 protected:
  // The fault is a plain function pointer, so the lambdas passed in must not capture anything.
  void namedOnce(void (*fault)(hid::SimulatedDevice&), const QString& box) {
    hid::SimulatedDevice device;
    device.path = "sim:ir";
    // These are the attributes of a supported interface, so the fault applied next is the only
    // thing that keeps the window off the USB path.
    device.attributes = {hid::tavoVendorId, hid::tavoProductId, hid::tavoUsbRelease};
    // The fault has to be set before connectDevices(), because the braces there pass on a copy of
    // the device.
    fault(device);
    connectDevices({device});
    toTransfer();
    SetupWindow& f = window();
    ASSERT_EQ(boxes.shown.size(), 1U);
    // The expected texts are written out instead of taken from message(), which ties the check to
    // the English wording itself.
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("en 15"));
    EXPECT_EQ(boxes.shown[0].text, box);
    EXPECT_EQ(f.state().step, tavo::Step::soundPath);
    EXPECT_EQ(statusLabel()->text(), joined(85, 86) + message(61));
    click(nextButton());
    EXPECT_EQ(f.state().step, tavo::Step::soundTransfer);
    EXPECT_EQ(sound.played.size(), 1U);

    // Back and the transfer again: looked for again, refused again, no second box.
    click(backButton());
    ASSERT_EQ(f.state().step, tavo::Step::soundPath);
    // One attempt belongs to the first walk and one to the return from the sound transfer. The box
    // count below stays at 1 although the second attempt failed as well.
    EXPECT_EQ(searches(hid.journal(), "sim:ir"), 2U);
    EXPECT_EQ(boxes.shown.size(), 1U);
  }
};

TEST_F(UnopenableInterface, NotOpenableForThisUser) {
  // The device is present but refuses to open, which is named by message 108.
  namedOnce([](hid::SimulatedDevice& d) { d.opens = false; }, QStringLiteral("en 108"));
}

TEST_F(UnopenableInterface, DeviceInformationUnreadable) {
  // Here only the device information fails, and the box carries message 132 instead.
  namedOnce([](hid::SimulatedDevice& d) { d.attributesReadable = false; }, QStringLiteral("en 132"));
}

// No interface at the first transfer: the next transfer looks again and takes
// the USB path with the interface that arrived meanwhile, and keeps it open.
TEST_F(TransferScreensTest, InterfacePluggedInLaterIsFoundByTheNextTransfer) {
  hid::SimulatedDevice late;
  late.path = "sim:ir";
  late.attributes = {hid::tavoVendorId, hid::tavoProductId, hid::tavoUsbRelease};
  late.remote = hid::wellBehavedRemote(1);
  // The simulation knows the device by its path from the start but treats it as absent until
  // plugIn() is called with that path.
  late.plugged = false;
  connectDevices({late});
  toTransfer();
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::soundPath);
  EXPECT_EQ(f.state().interface.foundInterface.found, InterfaceFound::none);

  hid.simulated().plugIn("sim:ir");
  // Going back and forward again is what triggers the new search; plugging in alone does not
  // change the screen that is shown.
  click(backButton());  // the model details
  ASSERT_EQ(f.state().step, tavo::Step::modelDetails);
  click(nextButton());
  ASSERT_EQ(f.state().step, tavo::Step::transferPreparation);
  EXPECT_EQ(f.state().interface.foundInterface.found, InterfaceFound::usb);
  EXPECT_EQ(f.state().interface.foundInterface.release, 257);
  EXPECT_TRUE(isShown(usbKeypadPicture()));
  click(nextButton());
  ASSERT_EQ(f.state().step, tavo::Step::usbTransfer);
  EXPECT_EQ(statusLabel()->text(), message(56));
  // An absent interface is no fault to report: no box may appear, unlike with one that is present
  // but cannot be opened.
  EXPECT_TRUE(boxes.shown.empty());

  // Back: the open interface is kept, not looked for again.
  click(backButton());
  ASSERT_EQ(f.state().step, tavo::Step::transferPreparation);
  // The single entry covers the whole test: the search before plugging in opened nothing, and the
  // return to the preparation did not open the device a second time.
  EXPECT_EQ(countOf(hid.journal(), "open sim:ir"), 1U);
  EXPECT_EQ(hid.openHandles(), 1U);
}

// A time-out closed the link: the next transfer looks for the interface again.
TEST_F(TransferScreensTest, InterfaceLookedForAgainAfterATimeOut) {
  // The counter is shared, so that copies of the lambda go on counting together and the missing
  // reply happens once only.
  auto replies = std::make_shared<std::size_t>(0);
  connectInterface(hid::tavoUsbRelease, [replies](std::size_t n) -> std::optional<hid::ReplyData> {
    // The count is compared before it is raised: the first call sees 0 and gives no reply, the
    // later ones see 1 or more and are answered.
    if ((*replies)++ == 0) return std::nullopt;  // the first exchange gets no reply
    return hid::wellBehavedRemote(1)(n);
  });
  transferOverUsb();
  SetupWindow& f = window();
  ASSERT_EQ(helpBox()->text(), message(80) + blank + message(79));
  ASSERT_FALSE(f.interfaceLink->isOpen());
  // Back is hidden on the screen for a missing reply, so the event is sent to the window directly
  // instead of by a click.
  f.advance(tavo::StepEvent::back);  // the step table's way back to the preparation
  ASSERT_EQ(f.state().step, tavo::Step::transferPreparation);
  // The first entry is from the original search and the second from this return, which had to open
  // the device again because the link was closed.
  EXPECT_EQ(countOf(hid.journal(), "open sim:ir"), 2U);
  EXPECT_TRUE(f.interfaceLink->isOpen());
  click(nextButton());
  ASSERT_EQ(f.state().step, tavo::Step::usbTransfer);
  EXPECT_EQ(statusLabel()->text(), message(56));
}

// In technician view the help ends with the whole exchange log.
TEST_F(TransferScreensTest, TechnicianViewShowsTheExchangeLog) {
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(1));
  loadAndChoose(1);
  // The technician view has to be on before the exchange, whose result screen puts the log into
  // the help.
  press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
  ASSERT_EQ(window().state().flags.technicianView, true);
  click(nextButton());
  brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
  click(nextButton());
  // The Next before this one leads to the preparation; this one runs the exchange.
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::usbTransfer);
  const QString help = helpBox()->text();
  ASSERT_TRUE(help.startsWith(message(81) + blank + QStringLiteral("T 000080C001C00000\r\n")));
  // Skips message 81 and the 4 characters of the blank line, two CR LF pairs, leaving the log
  // alone. Empty parts are dropped because the log's lines end with a line break.
  const QStringList lines = help.mid(message(81).size() + 4).split(crlf, Qt::SkipEmptyParts);
  // 86 is 57 + 29, the numbers of T and R lines checked next, so no line of another form can be in
  // the log.
  EXPECT_EQ(lines.size(), 86);
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^T [0-9A-F]{16}$"))).size(), 57);
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^R [0-9A-F]{16}$"))).size(), 29);
  // The last byte, 01, is the final status that the remote was set up with.
  EXPECT_EQ(lines.last(), QStringLiteral("R 0000801000000001"));
  // The log's data reports are the image.
  EXPECT_EQ(lines[2],
            QStringLiteral("T ") +
                QString::fromStdString(hexBytes(std::span(window().state().products.programImage).first(8))));
}

}  // namespace
}  // namespace tavo::testing
