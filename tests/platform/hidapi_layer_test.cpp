// The hidapi layer against a stand-in for hidapi that behaves as its hidraw
// backend, with the real link and exchange on top.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

namespace {

using tavo::ExchangeFailure;
using tavo::InterfaceFound;
using tavo::LinkFault;
namespace standin = tavo::test::standin;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t ourVendor = 0x04D8;
constexpr std::uint16_t ourProduct = 0x2953;

standin::Device interfaceAt(const std::string& path, std::uint16_t release = 0x0101) {
  return {path, ourVendor, ourProduct, release, true, tavo::hid::wellBehavedRemote(), {}, {}, {}, {}};
}

standin::Device otherMaker(const std::string& path) {
  return {path, 0x046D, 0xC52B, 0x1200, true, {}, {}, {}, {}, {}};
}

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
  tavo::test::TempDir runtime_;
  tavo::test::ScopedVariable lockFolder_{"XDG_RUNTIME_DIR", runtime_.path().string()};
  tavo::test::ScopedVariable interface_{"TAVO_INTERFACE", std::nullopt};
};

TEST_F(HidapiLayer, FindsTheInterfaceAmongTheDevicesListed) {
  standin::Device locked = interfaceAt("/dev/hidraw1");
  locked.opens = false;
  struct Case {
    const char* name;
    std::vector<standin::Device> devices;
    InterfaceFound found;
    std::string path;
    std::uint16_t release;
  };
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
  };
  for (const Case& c : cases) {
    standin::reset(c.devices);
    {
      const auto layer = tavo::hid::makeHidapiLayer();
      tavo::InterfaceLink link(*layer);
      const auto result = tavo::findInterface(link);
      EXPECT_EQ(result.found, c.found) << c.name;
      EXPECT_EQ(result.devicePath, c.path) << c.name;
      EXPECT_EQ(result.release, c.release) << c.name;
      // Written and read through separate handles, as on Windows; hidraw allows it.
      EXPECT_EQ(standin::openDevices(), link.isOpen() ? 2 : 0) << c.name;
    }
    EXPECT_EQ(standin::openDevices(), 0) << c.name;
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
    std::optional<int> status;               // the remote's final status
    std::optional<ExchangeFailure> failure;  // or why there is none
    Fault fault;
    std::string reason;  // hidapi's words, or the layer's
    int blocksSent;
    std::size_t writes;  // reports the device took
  };
  auto with = [](auto change) {
    standin::Device d = interfaceAt("/dev/hidraw0");
    change(d);
    return d;
  };
  const Case cases[] = {
      {"a well-behaved remote", interfaceAt("/dev/hidraw0"), 1, {}, {}, "", 28, 57},
      {"a remote that warns",
       with([](auto& d) { d.remote = tavo::hid::wellBehavedRemote(32); }),
       32,
       {},
       {},
       "",
       28,
       57},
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
      {"refuses a write and stays",
       with([](auto& d) { d.refuseWrite = 0; }),
       {},
       ExchangeFailure::interfaceLost,
       LinkFault::writeRefused,
       "Broken pipe",
       0,
       0},
  };
  const Bytes image = patternImage();
  for (const Case& c : cases) {
    standin::reset({otherMaker("/dev/hidraw9"), c.device});
    const auto layer = tavo::hid::makeHidapiLayer();
    tavo::InterfaceLink link(*layer);
    ASSERT_EQ(tavo::findInterface(link).found, InterfaceFound::usb) << c.name;
    const tavo::ExchangeResult result = tavo::exchangeImage(link, image, {});

    EXPECT_EQ(tavo::shownStatus(result), c.status) << c.name;
    if (c.failure) {
      ASSERT_FALSE(result.status) << c.name;
      EXPECT_EQ(result.status.error(), *c.failure) << c.name;
    }
    EXPECT_EQ(result.fault ? Fault(result.fault->fault) : Fault(), c.fault) << c.name;
    EXPECT_EQ(result.fault ? result.fault->reason : "", c.reason) << c.name;
    EXPECT_EQ(result.blocksSent, c.blocksSent) << c.name;

    // Every report went out with the report ID 0 in front of its 8 data bytes,
    // and the data reports carry the image in order, byte for byte.
    const auto wire = standin::written("/dev/hidraw0");
    ASSERT_EQ(wire.size(), c.writes) << c.name;
    Bytes received;
    for (std::size_t i = 0; i < wire.size(); ++i) {
      ASSERT_EQ(wire[i].size(), 9u) << c.name;
      EXPECT_EQ(wire[i][0], 0) << c.name;
      if (i > 0) received.insert(received.end(), wire[i].begin() + 1, wire[i].end());
    }
    EXPECT_TRUE(std::equal(received.begin(), received.end(), image.begin())) << c.name;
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

TEST_F(HidapiLayer, WaitsForAReplyWithTheTransferTimeOut) {
  standin::Device silent = interfaceAt("/dev/hidraw0");
  silent.remote = {};
  standin::reset({silent});
  const auto layer = tavo::hid::makeHidapiLayer();
  tavo::InterfaceLink link(*layer);
  ASSERT_EQ(tavo::findInterface(link).found, InterfaceFound::usb);
  (void)tavo::exchangeImage(link, patternImage(), {});
  EXPECT_EQ(standin::timeouts(), std::vector<int>{tavo::transferReadTimeoutMs});
}

TEST_F(HidapiLayer, NamesTheFailureInOneLine) {
  standin::Device vanishing = interfaceAt("/dev/hidraw0");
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
  struct Case {
    const char* name;
    standin::Device device;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      {"done", interfaceAt("/dev/hidraw0"), 0, ""},
      {"vanishes", with([](auto& d) { d.vanishAtWrite = 10; }), 4,
       "tavo: the USB infrared interface vanished after block 4 of 28 (No such device)\n"},
      {"refuses the start report", with([](auto& d) { d.refuseWrite = 0; }), 4,
       "tavo: the USB infrared interface refused a report after the start report (Broken pipe)\n"},
      {"stops answering", with([](auto& d) { d.remote = {}; }), 4,
       "tavo: no reply from the remote within 3 s after the start report\n"},
      {"a short read", with([](auto& d) { d.shortReadAt = 0; }), 4,
       "tavo: reading from the USB infrared interface failed after the start report (a report of 5 bytes "
       "instead of 8)\n"},
  };
  for (const Case& c : cases) {
    standin::reset({c.device});
    std::ostringstream out;
    std::ostringstream err;
    tavo::cli::Invocation inv{db.path(), {"7"}, &out, &err};
    EXPECT_EQ(tavo::cli::cmdSend(inv), c.exitCode) << c.name;
    EXPECT_EQ(err.str(), c.err) << c.name;
    // The exchange is printed whatever ended it.
    EXPECT_EQ(out.str().rfind("T 000080C001C00000\n", 0), 0u) << c.name;
    EXPECT_NE(out.str().find(c.exitCode == 0 ? "status\t1\n" : "status\t255\n"), std::string::npos) << c.name;
    EXPECT_EQ(standin::openDevices(), 0) << c.name;
  }
}

// Another program holds the interface: nothing is opened or sent, and the
// holder is named.
TEST_F(HidapiLayer, SendLeavesAnInterfaceInUseAlone) {
  tavo::test::TempDir db;
  writeDatabaseWithCode7(db.path());
  standin::reset({interfaceAt("/dev/hidraw0")});
  const auto held = tavo::hid::DeviceLock::take(tavo::hid::defaultLockFolder(), "/dev/hidraw0", 0);
  ASSERT_TRUE(held);
  std::ostringstream out;
  std::ostringstream err;
  tavo::cli::Invocation inv{db.path(), {"7"}, &out, &err};
  EXPECT_EQ(tavo::cli::cmdSend(inv), 5);
  EXPECT_EQ(err.str(), "tavo: the USB infrared interface /dev/hidraw0 is in use by " +
                           tavo::hid::describe(tavo::hid::thisProgram()) + "; try again when it is done\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(standin::written("/dev/hidraw0").empty());
  EXPECT_EQ(standin::openDevices(), 0);
}

}  // namespace
