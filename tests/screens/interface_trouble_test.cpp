// The interface lost in the middle of a transfer, and held by another program.
#include "tests/support/screens_fixture.h"

#include "core/hex.h"
#include "platform/hid/device_lock.h"
#include "tests/support/temp_dir.h"
#include "transfer/interface_link.h"
#include "transfer/usb_exchange.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

namespace tavo::testing {
namespace {

using InterfaceTroubleTest = ScreensFixture;

// A well-behaved remote whose interface is unplugged as block 5 is asked for.
hid::Remote unpluggedAtBlock(FixtureHid& hid, std::size_t block) {
  return [&hid, block](std::size_t n) -> std::optional<hid::ReplyData> {
    if (n == block) {
      hid.unplug("sim:ir");
      return std::nullopt;
    }
    return hid::wellBehavedRemote(1)(n);
  };
}

TEST_F(InterfaceTroubleTest, InterfaceLostSaysSoAndOffersTheSoundPath) {
  connectInterface(hid::tavoUsbRelease, unpluggedAtBlock(hid, 5));
  transferOverUsb();
  SetupWindow& f = window();
  EXPECT_EQ(statusLabel()->text(), message(15) + crlf + message(55) + blank + message(61));
  EXPECT_EQ(helpBox()->text(), message(109));
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_EQ(backButton()->text(), message(7));
  EXPECT_FALSE(f.interfaceLink->isOpen());
  EXPECT_EQ(hid.openHandles(), 0U);
  // Retry looks for the interface again, finds none and offers the sound.
  click(backButton());
  EXPECT_EQ(f.state().step, tavo::Step::soundPath);
  EXPECT_EQ(nextButton()->text(), message(14));
  EXPECT_TRUE(f.state().products.soundReady);
}

TEST_F(InterfaceTroubleTest, TechnicianLogEndsWithTheFailure) {
  connectInterface(hid::tavoUsbRelease, unpluggedAtBlock(hid, 5));
  loadAndChoose(1);
  press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
  click(nextButton());
  brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::usbTransfer);
  const QStringList lines = helpBox()->text().split(crlf);
  EXPECT_EQ(lines.last(),
            QStringLiteral("the USB infrared interface vanished after block 5 of 28 (No such device)"));
  EXPECT_EQ(lines[lines.size() - 2],
            QStringLiteral("T ") + QString::fromStdString(hexBytes(
                                       std::span(window().state().products.programImage).subspan(72, 8))));
}

// Another program holds the interface: nothing is opened, the holder is
// named, and Retry tries again.
TEST_F(InterfaceTroubleTest, InterfaceInUseIsNamedAndRetried) {
  test::TempDir runtime;
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(1));
  hid.simulated().lockIn(runtime.path());
  auto held = hid::DeviceLock::take(runtime.path(), "sim:ir", 0);
  ASSERT_TRUE(held);
  toBrandEntry();
  window().interfaceLink->lockWaitMs = 0;
  brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
  ::testing::internal::CaptureStderr();
  click(nextButton());
  const std::string err = ::testing::internal::GetCapturedStderr();
  SetupWindow& f = window();
  const std::string holder = "PID " + std::to_string(getpid()) + " (" + hid::thisProgram().program + ")";
  EXPECT_EQ(statusLabel()->text(),
            message(15) + blank + message(110) + crlf + QString::fromStdString(holder));
  EXPECT_EQ(helpBox()->text(), message(111));
  EXPECT_EQ(nextButton()->text(), message(7));
  EXPECT_TRUE(hasFocus(nextButton()));
  // A way back to the code set chosen, as on the other screens.
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_EQ(backButton()->text(), message(4));
  EXPECT_EQ(err, "tavo-setup: the USB infrared interface sim:ir is in use by " + holder + "\n");
  EXPECT_TRUE(hid.journal().empty());

  // Still held: the same screen again; let go: the USB path.
  click(nextButton());
  EXPECT_EQ(helpBox()->text(), message(111));
  EXPECT_TRUE(hid.journal().empty());
  { auto released = std::move(held).value(); }
  click(nextButton());
  EXPECT_EQ(f.state().step, tavo::Step::transferPreparation);
  EXPECT_TRUE(f.interfaceLink->isOpen());
  click(nextButton());
  EXPECT_EQ(f.state().step, tavo::Step::usbTransfer);
  EXPECT_EQ(statusLabel()->text(), message(56));
}

// Closed in the middle of a transfer, the window lets go of the interface:
// another program may take it at once.
TEST_F(InterfaceTroubleTest, ClosingMidTransferLetsGoOfTheInterface) {
  test::TempDir runtime;
  connectInterface(hid::tavoUsbRelease, [this](std::size_t n) {
    if (n == 5) later([this] { window().close(); });
    return hid::wellBehavedRemote(1)(n);
  });
  hid.simulated().lockIn(runtime.path());
  toTransfer();
  ASSERT_EQ(hid::lockHolder(runtime.path(), "sim:ir"), hid::thisProgram());
  click(nextButton());
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_EQ(hid.written().size(), 11U);
  EXPECT_EQ(hid.openHandles(), 0U);
  EXPECT_EQ(hid::lockHolder(runtime.path(), "sim:ir"), std::nullopt);
}

// The remote stays silent: the window's events keep running while the reply
// is awaited, and a close ends the wait at once instead of after the time-out.
TEST_F(InterfaceTroubleTest, ClosingWhileTheRemoteIsSilentEndsTheWait) {
  connectInterface(hid::tavoUsbRelease, hid::Remote{});
  toTransfer();
  const auto start = clock.now();
  std::optional<std::chrono::milliseconds> closedAt;
  // The first pump, before the read, posts the close; a pump during the wait runs it.
  later([this, &closedAt] {
    later([this, &closedAt] {
      closedAt = clock.now();
      window().close();
    });
  });
  click(nextButton());
  EXPECT_TRUE(window().isUnloaded());
  ASSERT_TRUE(closedAt);
  EXPECT_EQ(*closedAt - start, std::chrono::milliseconds(tavo::readSliceMs));
  EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(tavo::readSliceMs));
  EXPECT_EQ(hid.written().size(), 1U);
  EXPECT_EQ(hid.openHandles(), 0U);
}

// The window and tavo send on one interface: whoever holds it first keeps the
// other off the wire.
TEST_F(InterfaceTroubleTest, WindowAndSendNeverShareTheInterface) {
  test::TempDir runtime;
  const auto wire = runtime.path() / "wire";
  hid::SimulatedDevice device;
  device.path = "simulated:tavo-ir";
  device.attributes = {hid::tavoVendorId, hid::tavoProductId, hid::tavoUsbRelease};
  device.remote = hid::wellBehavedRemote(1);
  connectDevices({device});
  hid.simulated().lockIn(runtime.path());
  hid.simulated().recordWireIn(wire);
  const std::string send = "env XDG_RUNTIME_DIR='" + runtime.path().string() + "' TAVO_SIMULATED_WIRE='" +
                           wire.string() + "' TAVO_AUDIO=none '" TAVO_BIN_DIR "/tavo' -C '" +
                           dataDir.string() + "' send " + std::to_string(codes.builds) +
                           " --simulate >/dev/null 2>'" + (runtime.path() / "err").string() + "'";
  toTransfer();
  ASSERT_TRUE(window().interfaceLink->isOpen());
  const int status = std::system(send.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  std::ifstream errFile(runtime.path() / "err");
  std::string err;
  std::getline(errFile, err);
  EXPECT_NE(err.find("is in use by PID " + std::to_string(getpid())), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(wire));

  click(nextButton());
  ASSERT_EQ(statusLabel()->text(), message(56));
  click(nextButton());  // Exit ends the program and lets go of the interface
  ASSERT_TRUE(window().isUnloaded());
  const int after = std::system(send.c_str());
  EXPECT_TRUE(WIFEXITED(after) && WEXITSTATUS(after) == 0);
  // On the wire: the window's 57 reports, then the program's 57.
  std::ifstream lines(wire);
  std::vector<std::string> pids;
  for (std::string line; std::getline(lines, line);) pids.push_back(line.substr(0, line.find(' ')));
  ASSERT_EQ(pids.size(), 114U);
  EXPECT_EQ(std::count(pids.begin(), pids.begin() + 57, std::to_string(getpid())), 57);
  EXPECT_EQ(std::count(pids.begin() + 57, pids.end(), pids.back()), 57);
  EXPECT_NE(pids.back(), std::to_string(getpid()));
}

}  // namespace
}  // namespace tavo::testing
