// The hidapi layer against a stand-in for hidapi that behaves as its hidraw
// backend, with the real link and exchange on top.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "platform/hid/device_lock.h"
#include "platform/hid/hidapi_layer.h"
#include "tests/platform/hidapi_stand_in/stand_in_hidapi.h"
#include "tests/support/code_db.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_dir.h"
#include "transfer/interface_search.h"
#include "transfer/usb_exchange.h"
#include "transfer/wire_protocol.h"

namespace {

using tavo::ExchangeFailure;
using tavo::InterfaceFound;
using tavo::LinkFault;
namespace standin = tavo::test::standin;
using Bytes = std::vector<std::uint8_t>;

// The pair that makes findInterface take a listed device for ours; otherMaker differs in both
// numbers.
constexpr std::uint16_t ourVendor = 0x04D8;
constexpr std::uint16_t ourProduct = 0x2953;

// A device without faults: it opens, its release is the accepted one and its remote ends an
// exchange with status 1. Tests start from it and set one fault, so a changed result comes from
// that fault.
standin::Device interfaceAt(const std::string& path, std::uint16_t release = 0x0101) {
  standin::Device d;
  d.path = path;
  d.vendorId = ourVendor;
  d.productId = ourProduct;
  d.release = release;
  d.remote = tavo::hid::wellBehavedRemote();
  return d;
}

standin::Device otherMaker(const std::string& path) {
  standin::Device d;
  d.path = path;
  d.vendorId = 0x046D;
  d.productId = 0xC52B;
  d.release = 0x1200;
  return d;
}

// Within a block the bytes climb by 7, and i / 16 shifts each block of 16 by one more: bytes 0, 16
// and 32 are 0, 113 and 226. No two of the 28 blocks start with the same byte, so a block that is
// lost, repeated or swapped shows up in the comparison.
Bytes patternImage() {
  Bytes image(tavo::imageSize);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + i / 16);
  return image;
}

// A fixture database with code set 7, for tavo send.
void writeDatabaseWithCode7(const std::filesystem::path& folder) {
  auto tables = tavo::fixture::standardTables();
  tables.addCodeSet(7, tavo::fixture::keysUsing({{1, 5, 0x11, 0x22, 0, 0}}));
  tables.write(folder);
}

// Lock files go to a folder of the test's own; the real hidapi layer (here the
// stand-in) is chosen, whatever TAVO_INTERFACE says.
class HidapiLayer : public ::testing::Test {
 private:
  // Declared first because lockFolder_ reads its path while being constructed. Members are
  // destroyed in reverse order, so the variable stops naming the folder before the folder object
  // goes.
  tavo::test::TempDir runtime_;
  tavo::test::ScopedVariable lockFolder_{"XDG_RUNTIME_DIR", runtime_.path().string()};
  tavo::test::ScopedVariable interface_{"TAVO_INTERFACE", std::nullopt};
};

TEST_F(HidapiLayer, FindsTheInterfaceAmongTheDevicesListed) {
  standin::Device locked = interfaceAt("/dev/hidraw1");
  locked.opens = false;
  standin::Device mute = interfaceAt("/dev/hidraw7");
  mute.infoReadable = false;
  // Opens count from 0: the first succeeds and a second would be refused. The case passes only if
  // the search keeps the handle it opened.
  standin::Device opensOnce = interfaceAt("/dev/hidraw8");
  opensOnce.refuseOpenAt = 1;
  // What the search should report. The path also names a device that was found but is of no use;
  // the release stays 0 where the device could not be opened or its information not read.
  struct Case {
    const char* name;
    std::vector<standin::Device> devices;
    InterfaceFound found;
    std::string path;
    std::uint16_t release;
    std::string reason = {};
  };
  // A usable interface wins wherever it stands in the list, and a failure is reported only when no
  // usable one is there. With hidraw1 locked and hidraw5 good the result is usb at hidraw5; with
  // hidraw1 alone it is notOpenable at hidraw1.
  const Case cases[] = {
      {"nothing plugged in", {}, InterfaceFound::none, "", 0},
      {"other makers only",
       {otherMaker("/dev/hidraw0"), otherMaker("/dev/hidraw1")},
       InterfaceFound::none,
       "",
       0},
      {"after other makers",
       {otherMaker("/dev/hidraw0"), interfaceAt("/dev/hidraw2")},
       InterfaceFound::usb,
       "/dev/hidraw2",
       0x0101},
      {"twice: the first listed",
       {interfaceAt("/dev/hidraw3"), interfaceAt("/dev/hidraw4")},
       InterfaceFound::usb,
       "/dev/hidraw3",
       0x0101},
      {"a node that cannot be opened",
       {otherMaker("/dev/hidraw0"), locked},
       InterfaceFound::notOpenable,
       "/dev/hidraw1",
       0},
      {"the second when the first cannot be opened",
       {locked, interfaceAt("/dev/hidraw5")},
       InterfaceFound::usb,
       "/dev/hidraw5",
       0x0101},
      {"a wrong release",
       {interfaceAt("/dev/hidraw6", 0x0100)},
       InterfaceFound::otherRelease,
       "/dev/hidraw6",
       0x0100},
      // Listed as ours, but hid_get_device_info fails: there, yet it cannot be opened.
      {"its device information cannot be read",
       {otherMaker("/dev/hidraw0"), mute},
       InterfaceFound::unreadable,
       "/dev/hidraw7",
       0,
       "device information not found"},
      {"the next when one's information cannot be read",
       {mute, interfaceAt("/dev/hidraw5")},
       InterfaceFound::usb,
       "/dev/hidraw5",
       0x0101},
      {"a second open would fail", {opensOnce}, InterfaceFound::usb, "/dev/hidraw8", 0x0101},
  };
  for (const Case& c : cases) {
    standin::reset(c.devices);
    {
      const auto layer = tavo::hid::makeHidapiLayer();
      // The link refers to the layer, so it is declared after it and destroyed before it. Both end
      // with the inner block, which lets the checks below it see what they leave behind.
      tavo::InterfaceLink link(*layer);
      const auto result = tavo::findInterface(link);
      EXPECT_EQ(result.found, c.found) << c.name;
      EXPECT_EQ(result.devicePath, c.path) << c.name;
      EXPECT_EQ(result.release, c.release) << c.name;
      EXPECT_EQ(result.reason, c.reason) << c.name;
      // Written and read through one handle: hidraw serves both.
      EXPECT_EQ(standin::openDevices(), link.isOpen() ? 1 : 0) << c.name;
    }
    EXPECT_EQ(standin::openDevices(), 0) << c.name;
    // Zero means that each hid_init was matched by a hid_exit; reset sets the count back, so one
    // case can't hide the imbalance of another.
    EXPECT_EQ(standin::initialised(), 0) << c.name;
  }
}

// What the remote receives and what the exchange gives, for each way the
// device behaves.
TEST_F(HidapiLayer, ExchangeOverTheDeviceBehaviours) {
  using Fault = std::optional<LinkFault>;
  struct Case {
    const char* name;
    standin::Device device;
    // Either this or failure is set, never both. A remote that warns still counts as an answer, so
    // its 32 stands here and not as a failure.
    std::optional<int> status;               // the remote's final status
    std::optional<ExchangeFailure> failure;  // or why there is none
    Fault fault;
    std::string reason;  // hidapi's words, or the layer's
    // Whole blocks only, so it can lag behind writes: 10 reports taken are the start report and 9
    // data reports, which at two to a block make 4 blocks and half of the fifth.
    int blocksSent;
    std::size_t writes;  // reports the device took
  };
  constexpr int all = tavo::wire::blockCount;
  constexpr std::size_t allReports = 1 + tavo::wire::reportsPerBlock * tavo::wire::blockCount;
  // Applies one change to a copy of the good device, so that each case differs from it in just
  // that behaviour.
  auto with = [](auto change) {
    standin::Device d = interfaceAt("/dev/hidraw0");
    change(d);
    return d;
  };
  // Writes and reads count from 0, and both begin with the start report: write 0 is that report
  // and read 0 its reply, so read 3 follows block 3, when 1 + 3 * 2 = 7 reports are out. A write
  // that fails is not among those taken. The fault is vanished when the device is gone and
  // writeRefused when it stays, while a time-out has no link fault at all.
  const Case cases[] = {
      {"a well-behaved remote", interfaceAt("/dev/hidraw0"), 1, {}, {}, "", all, allReports},
      {"a remote that warns",
       with([](auto& d) { d.remote = tavo::hid::wellBehavedRemote(32); }),
       32,
       {},
       {},
       "",
       all,
       allReports},
      {"a silent remote: the read times out",
       with([](auto& d) { d.remote = {}; }),
       {},
       ExchangeFailure::noReply,
       {},
       "",
       0,
       1},
      {"a short read",
       with([](auto& d) { d.shortReadAt = 3; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::readFailed,
       "a report of 5 bytes instead of 8",
       3,
       7},
      {"vanishes while a block is written",
       with([](auto& d) { d.vanishAtWrite = 10; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::vanished,
       "No such device",
       4,
       10},
      {"vanishes while a reply is awaited",
       with([](auto& d) { d.vanishAtRead = 6; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::vanished,
       "No such device",
       6,
       13},
      {"refuses the start report and stays",
       with([](auto& d) { d.refuseWrite = 0; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::writeRefused,
       "Broken pipe",
       0,
       0},
      {"never takes the start report",
       with([](auto& d) { d.stallWriteAt = 0; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::writeRefused,
       "Connection timed out",
       0,
       0},
      {"vanishes while the start report is written",
       with([](auto& d) { d.vanishAtWrite = 0; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::vanished,
       "No such device",
       0,
       0},
      {"refuses a data report",
       with([](auto& d) { d.refuseWrite = 4; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::writeRefused,
       "Broken pipe",
       1,
       4},
      // Opened once: a second open, as a read handle once took, would fail.
      {"a second open would fail", with([](auto& d) { d.refuseOpenAt = 1; }), 1, {}, {}, "", all, allReports},
  };
  const Bytes image = patternImage();
  for (const Case& c : cases) {
    // The foreign device is listed first, so the search has to pass over it before the exchange
    // can start.
    standin::reset({otherMaker("/dev/hidraw9"), c.device});
    const auto layer = tavo::hid::makeHidapiLayer();
    tavo::InterfaceLink link(*layer);
    // The exchange needs the open interface that a successful search leaves in the link.
    ASSERT_EQ(tavo::findInterface(link).found, InterfaceFound::usb) << c.name;
    const tavo::ExchangeResult result = tavo::exchangeImage(link, image, {});

    EXPECT_EQ(tavo::shownStatus(result), c.status) << c.name;
    if (c.failure) {
      // error() may be read only when there is no status, hence the fatal check first.
      ASSERT_FALSE(result.status) << c.name;
      EXPECT_EQ(result.status.error(), *c.failure) << c.name;
    }
    // Turns the optional record into an optional fault, so that cases without a fault compare as
    // empty and nothing absent is read.
    EXPECT_EQ(result.fault ? Fault(result.fault->fault) : Fault(), c.fault) << c.name;
    EXPECT_EQ(result.fault ? result.fault->reason : "", c.reason) << c.name;
    EXPECT_EQ(result.blocksSent, c.blocksSent) << c.name;

    // Every report went out with the report ID 0 in front of its 8 data bytes:
    // first the start report, then the image in order, byte for byte.
    const auto wire = standin::written("/dev/hidraw0");
    ASSERT_EQ(wire.size(), c.writes) << c.name;
    Bytes received;
    for (std::size_t i = 0; i < wire.size(); ++i) {
      // Fatal, because the lines below skip the first byte and compare the rest with a whole start
      // report.
      ASSERT_EQ(wire[i].size(), 1 + tavo::wire::reportSize) << c.name;
      EXPECT_EQ(wire[i][0], 0) << c.name;
      if (i == 0) {
        EXPECT_TRUE(std::equal(wire[0].begin() + 1, wire[0].end(), tavo::wire::startReport.begin()))
            << c.name;
      } else {
        received.insert(received.end(), wire[i].begin() + 1, wire[i].end());
      }
    }
    // Compares only as many bytes as arrived, since an exchange that broke off has sent just the
    // beginning of the image. If not even the start report was taken, received is empty and this
    // holds trivially.
    EXPECT_TRUE(std::equal(received.begin(), received.end(), image.begin())) << c.name;
    // After success the lengths must agree too, which the comparison of the beginning alone would
    // not show.
    if (c.status == 1) {
      EXPECT_EQ(received, image) << c.name;
    }

    // A failure on the wire closes the interface; a time-out does too.
    EXPECT_EQ(link.isOpen(), c.status.has_value()) << c.name;
    if (!c.status) {
      EXPECT_EQ(standin::openDevices(), 0) << c.name;
    }
  }
}

// An interface whose remote never answers, found and open.
class SilentRemote : public HidapiLayer {
 protected:
  void SetUp() override {
    HidapiLayer::SetUp();
    standin::Device silent = interfaceAt("/dev/hidraw0");
    silent.remote = {};
    standin::reset({silent});
    layer_ = tavo::hid::makeHidapiLayer();
    link.emplace(*layer_);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the link
    // without checking it. TearDown runs all the same.
    ASSERT_EQ(tavo::findInterface(*link).found, InterfaceFound::usb);
  }
  // The order matters: the link refers to the layer and must go first. Left to the destructor,
  // layer_ would go first, as it is declared after link.
  void TearDown() override {
    link.reset();
    layer_.reset();
    HidapiLayer::TearDown();
  }
  std::optional<tavo::InterfaceLink> link;

 private:
  std::unique_ptr<tavo::hid::HidLayer> layer_;
};

// The reply is awaited in short reads with the events run between them, so
// the window repaints and can be closed; the wait ends at the time-out, and
// the events run once more after it.
TEST_F(SilentRemote, EventsRunWhileTheRemoteIsSilent) {
  std::vector<int> pumpsAt;
  const auto result = tavo::exchangeImage(*link, patternImage(), [&] {
    pumpsAt.push_back(standin::elapsedMs());
    return tavo::Pump::carryOn;
  });
  EXPECT_EQ(tavo::describeEnd(result), "no reply from the remote within 3 s after the start report");
  std::vector<int> expected;
  // One call before the first read, at 0, and one after each slice, the last at the time-out
  // itself: n slices give n + 1 calls.
  for (int at = 0; at <= tavo::wire::replyTimeoutMs; at += tavo::readSliceMs) expected.push_back(at);
  EXPECT_EQ(pumpsAt, expected);
  EXPECT_EQ(standin::elapsedMs(), tavo::wire::replyTimeoutMs);
  // Every read asks for a full slice, the last one included, so the slices add up to the time-out
  // only while it is a multiple of readSliceMs.
  for (const int slice : standin::timeouts()) EXPECT_EQ(slice, tavo::readSliceMs);
}

// The window is closed while the remote is silent: the wait ends after the
// slice that runs, and nothing more is written.
TEST_F(SilentRemote, AStopDuringTheWaitEndsItAtOnce) {
  int pumps = 0;
  const auto result = tavo::exchangeImage(
      *link, patternImage(), [&] { return ++pumps == 4 ? tavo::Pump::stopNow : tavo::Pump::carryOn; });
  ASSERT_FALSE(result.status);
  EXPECT_EQ(result.status.error(), ExchangeFailure::stopped);
  EXPECT_EQ(pumps, 4);
  EXPECT_EQ(standin::elapsedMs(), 3 * tavo::readSliceMs);
  // The one report is the start report, which went out before the wait began.
  EXPECT_EQ(standin::written("/dev/hidraw0").size(), 1u);
}

TEST_F(HidapiLayer, NamesTheFailureInOneLine) {
  standin::Device vanishing = interfaceAt("/dev/hidraw0");
  // Write 0 is the start report and writes 1 to 8 are blocks 1 to 4. Write 10 would be the second
  // half of block 5, so the message names block 4 as the last complete one.
  vanishing.vanishAtWrite = 10;
  standin::reset({vanishing});
  const auto layer = tavo::hid::makeHidapiLayer();
  tavo::InterfaceLink link(*layer);
  ASSERT_EQ(tavo::findInterface(link).found, InterfaceFound::usb);
  const auto end = tavo::describeEnd(tavo::exchangeImage(link, patternImage(), {}));
  EXPECT_EQ(end, "the USB infrared interface vanished after block 4 of 28 (No such device)");
}

// tavo send over the hidapi layer: what it prints when the wire fails.
TEST_F(HidapiLayer, SendNamesWhatFailedOnTheWire) {
  tavo::test::TempDir db;
  writeDatabaseWithCode7(db.path());
  auto with = [](auto change) {
    standin::Device d = interfaceAt("/dev/hidraw0");
    change(d);
    return d;
  };
  // The exit code separates a failure during the exchange (4) from an interface that never became
  // usable (3), and err holds the whole text, so a second line would fail the test as well.
  struct Case {
    const char* name;
    standin::Device device;
    int exitCode;
    std::string err;
  };
  // The wording depends on how far the exchange got: a fault at write 0 concerns the start report
  // itself, one at write 1 or read 0 comes "after the start report", and block numbers appear only
  // once a block is complete.
  const Case cases[] = {
      {"done", interfaceAt("/dev/hidraw0"), 0, ""},
      {"vanishes", with([](auto& d) { d.vanishAtWrite = 10; }), 4,
       "tavo: the USB infrared interface vanished after block 4 of 28 (No such device)\n"},
      {"refuses the start report", with([](auto& d) { d.refuseWrite = 0; }), 4,
       "tavo: the USB infrared interface refused the start report (Broken pipe)\n"},
      {"never takes the start report", with([](auto& d) { d.stallWriteAt = 0; }), 4,
       "tavo: the USB infrared interface refused the start report (Connection timed out)\n"},
      {"vanishes at the start report", with([](auto& d) { d.vanishAtWrite = 0; }), 4,
       "tavo: the USB infrared interface vanished before it took the start report (No such device)\n"},
      {"refuses a data report", with([](auto& d) { d.refuseWrite = 1; }), 4,
       "tavo: the USB infrared interface refused a report after the start report (Broken pipe)\n"},
      {"stops answering", with([](auto& d) { d.remote = {}; }), 4,
       "tavo: no reply from the remote within 3 s after the start report\n"},
      {"a short read", with([](auto& d) { d.shortReadAt = 0; }), 4,
       "tavo: reading from the USB infrared interface failed after the start report (a report of 5 bytes "
       "instead of 8)\n"},
      {"a second open would fail", with([](auto& d) { d.refuseOpenAt = 1; }), 0, ""},
      {"its device information cannot be read", with([](auto& d) { d.infoReadable = false; }), 3,
       "tavo: the USB infrared interface /dev/hidraw0 is plugged in, but cannot be opened (its device "
       "information cannot be read: device information not found); plug it in again, or send the image "
       "as a sound with tavo sound --play\n"},
  };
  for (const Case& c : cases) {
    standin::reset({c.device});
    std::ostringstream out;
    std::ostringstream err;
    // The argument 7 is the code set added to the fixture database; both streams are captured so
    // that they can be compared apart.
    tavo::cli::Invocation inv{db.path(), {"7"}, &out, &err};
    EXPECT_EQ(tavo::cli::cmdSend(inv), c.exitCode) << c.name;
    EXPECT_EQ(err.str(), c.err) << c.name;
    if (c.exitCode == tavo::cli::exitNoDevice) {
      // Nothing opened, nothing sent.
      EXPECT_EQ(out.str(), "") << c.name;
      EXPECT_TRUE(standin::written("/dev/hidraw0").empty()) << c.name;
    } else {
      // The exchange is printed whatever ended it.
      EXPECT_EQ(out.str().rfind("T 000080C001C00000\n", 0), 0u) << c.name;
      // 255 is printed when the exchange ended without a status from the remote, so the status
      // line is there in both outcomes.
      EXPECT_NE(out.str().find(c.exitCode == 0 ? "status\t1\n" : "status\t255\n"), std::string::npos)
          << c.name;
    }
    EXPECT_EQ(standin::openDevices(), 0) << c.name;
  }
}

// Another program holds the interface: nothing is opened or sent, and the
// holder is named.
TEST_F(HidapiLayer, SendLeavesAnInterfaceInUseAlone) {
  tavo::test::TempDir db;
  writeDatabaseWithCode7(db.path());
  standin::reset({interfaceAt("/dev/hidraw0")});
  // The test process takes the lock itself, in the default folder that cmdSend uses too, so the
  // holder named in the message is this very program. The lock has to stay in scope until cmdSend
  // has returned.
  const auto held = tavo::hid::DeviceLock::take(tavo::hid::defaultLockFolder(), "/dev/hidraw0", 0);
  ASSERT_TRUE(held);
  std::ostringstream out;
  std::ostringstream err;
  tavo::cli::Invocation inv{db.path(), {"7"}, &out, &err};
  // A code of its own, apart from 3 for an interface that can't be opened and 4 for a failed
  // exchange: here a later try may work.
  EXPECT_EQ(tavo::cli::cmdSend(inv), 5);
  EXPECT_EQ(err.str(), "tavo: the USB infrared interface /dev/hidraw0 is in use by " +
                           tavo::hid::describe(tavo::hid::thisProgram()) + "; try again when it is done\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(standin::written("/dev/hidraw0").empty());
  EXPECT_EQ(standin::openDevices(), 0);
}

}  // namespace
