/*
 * Checks how a link finds, opens, reads, writes and closes the interface, with a simulated HID
 * layer in place of hardware. The table tests build a layer and a link for each row and compare
 * the outcome with the layer's journal of calls and its count of open handles. The OpenLink tests
 * start from a link already open on device A, where a manual clock shows how long a read waited.
 * Reports pass only while the link is open: a time-out, a failed read or close() shuts it and
 * gives back its handles.
 */
#include "transfer/interface_link.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/hid/simulated_hid.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/interface_search.h"

namespace {

using tavo::hid::SimulatedDevice;
using tavo::test::interfaceDevice;
using tavo::test::otherDevice;
using Journal = std::vector<std::string>;

// Devices are tried in list order, and one that is refused or not ours does not end the search.
// The path of a refused interface is reported only if no later one opens: {locked, B} gives "B",
// locked alone gives "A".
TEST(OpenInterface, OverDeviceLists) {
  SimulatedDevice locked = interfaceDevice("A", 0x0101);
  locked.opens = false;
  SimulatedDevice mute = interfaceDevice("A", 0x0101);
  // Opens, but cannot be recognised as ours without its attributes. It is therefore closed again
  // and counts as notFound, not as notOpenable.
  mute.attributesReadable = false;
  SimulatedDevice lockedOther = otherDevice("B");
  // A refused device that is not ours must not count as notOpenable: its row expects notFound and
  // an empty path.
  lockedOther.opens = false;
  using tavo::OpenFailure;
  // Empty optional: the expected failure in rows where the open succeeds.
  constexpr std::optional<OpenFailure> opened;
  struct Case {
    const char* name;
    std::vector<SimulatedDevice> devices;
    // An int, so that -1 lies outside the releases a device can report, 0 to 0xFFFF. The last row
    // needs this: 0xFFFF must come back as 65535.
    int release;  // -1: none opened
    Journal journal;
    std::optional<OpenFailure> failure;
    std::string path;  // the device found, or the first of ours refused
  };
  const Case cases[] = {
      {"no HID device", {}, -1, {}, OpenFailure::notFound, ""},
      {"none of ours",
       {otherDevice("A"), lockedOther},
       -1,
       {"open A", "close A", "refused B"},
       OpenFailure::notFound,
       ""},
      {"the second of three",
       {otherDevice("A"), interfaceDevice("B", 0x0101), interfaceDevice("C", 0x0101)},
       257,
       {"open A", "close A", "open B", "open B async"},
       opened,
       "B"},
      {"two of ours: the first wins",
       {interfaceDevice("A", 0x0100), interfaceDevice("B", 0x0101)},
       256,
       {"open A", "open A async"},
       opened,
       "A"},
      {"ours cannot be opened",
       {locked, interfaceDevice("B", 0x0101)},
       257,
       {"refused A", "open B", "open B async"},
       opened,
       "B"},
      {"ours cannot be opened, alone", {locked}, -1, {"refused A"}, OpenFailure::notOpenable, "A"},
      {"attributes unreadable", {mute}, -1, {"open A", "close A"}, OpenFailure::notFound, ""},
      {"release 0x0200", {interfaceDevice("A", 0x0200)}, 512, {"open A", "open A async"}, opened, "A"},
      {"release 0xFFFF", {interfaceDevice("A", 0xFFFF)}, 0xFFFF, {"open A", "open A async"}, opened, "A"},
  };
  for (const auto& c : cases) {
    // A new layer for each row, so the journal and the handle count start from nothing.
    tavo::hid::SimulatedHid layer(c.devices);
    tavo::InterfaceLink link(layer);
    const auto result = link.open();
    EXPECT_EQ(result ? int{*result} : -1, c.release) << c.name;
    EXPECT_EQ(result ? opened : std::optional<OpenFailure>(result.error()), c.failure) << c.name;
    EXPECT_EQ(layer.journal(), c.journal) << c.name;
    // A successful open holds two handles, one for "open" and one for "open async"; after a
    // failure none may be left.
    EXPECT_EQ(layer.openHandles(), c.release == -1 ? 0u : 2u) << c.name;
    EXPECT_EQ(link.isOpen(), c.release != -1) << c.name;
    EXPECT_EQ(link.devicePath(), c.path) << c.name;
  }
}

// What the search before a transfer found, and the route it leads to.
TEST(FindInterface, ClassifiesWhatItFinds) {
  SimulatedDevice locked = interfaceDevice("A", 0x0101);
  locked.opens = false;
  using tavo::InterfaceFound;
  using tavo::TransferRoute;
  struct Case {
    const char* name;
    std::vector<SimulatedDevice> devices;
    InterfaceFound found;
    // 0 where no interface was opened; the isOpen() check in the loop relies on that.
    int release;
    std::string path;
    // Of the releases listed, only 0x0101 leads to the USB route. With another release the link is
    // still left open, but the route is sound.
    TransferRoute route;
  };
  const Case cases[] = {
      {"none", {otherDevice("A")}, InterfaceFound::none, 0, "", TransferRoute::sound},
      {"not openable", {locked}, InterfaceFound::notOpenable, 0, "A", TransferRoute::sound},
      {"release 0x0101",
       {interfaceDevice("B", 0x0101)},
       InterfaceFound::usb,
       0x0101,
       "B",
       TransferRoute::usb},
      {"release 0x0100",
       {interfaceDevice("B", 0x0100)},
       InterfaceFound::otherRelease,
       0x0100,
       "B",
       TransferRoute::sound},
      // Once taken for no interface at all: the -1 that open() returned for none.
      {"release 0xFFFF",
       {interfaceDevice("B", 0xFFFF)},
       InterfaceFound::otherRelease,
       0xFFFF,
       "B",
       TransferRoute::sound},
  };
  for (const auto& c : cases) {
    tavo::hid::SimulatedHid layer(c.devices);
    tavo::InterfaceLink link(layer);
    const tavo::InterfaceSearchResult result = tavo::findInterface(link);
    EXPECT_EQ(result.found, c.found) << c.name;
    EXPECT_EQ(result.release, c.release) << c.name;
    EXPECT_EQ(result.devicePath, c.path) << c.name;
    EXPECT_EQ(tavo::routeFor(result.found), c.route) << c.name;
    // Holds in each row, including those where nothing was opened.
    EXPECT_EQ(link.readTimeoutMs, 3000) << c.name;
    EXPECT_EQ(link.isOpen(), c.release != 0) << c.name;
  }
}

// An interface plugged in after a search that found none is found by the next.
TEST(OpenInterface, FindsAnInterfacePluggedInLater) {
  SimulatedDevice late = interfaceDevice("A", 0x0101);
  // The layer knows the device from the start but does not show it until plugIn.
  late.plugged = false;
  tavo::hid::SimulatedHid layer({late});
  tavo::InterfaceLink link(layer);
  const auto before = link.open();
  ASSERT_FALSE(before.ok());
  EXPECT_EQ(before.error(), tavo::OpenFailure::notFound);
  layer.plugIn("A");
  // The same link object is used again: a failed open must leave it able to search once more.
  const auto after = link.open();
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(*after, 257);
  EXPECT_EQ(link.devicePath(), "A");
  EXPECT_TRUE(link.isOpen());
}

// Members are built in the order declared: the layer takes the clock's address and the link refers
// to the layer, so this order must stay.
class OpenLink : public ::testing::Test {
 protected:
  tavo::hid::ManualClock clock;
  tavo::hid::SimulatedHid layer{{interfaceDevice("A", 0x0101)}, &clock};
  tavo::InterfaceLink link{layer};
  void SetUp() override {
    const auto opened = link.open();
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(*opened, 257);
    link.readTimeoutMs = 3000;
  }
};

TEST_F(OpenLink, ReportBytesOnTheWireBothWays) {
  // Ten bytes, two more than a report carries. Only the first eight may go out, behind a report ID
  // of 0, which makes nine on the wire; the 0xEE bytes must not appear.
  const std::array<std::uint8_t, 10> data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xEE, 0xEE};
  link.writeReport(data);
  ASSERT_EQ(layer.written().size(), 1u);
  EXPECT_EQ(layer.written()[0].bytes,
            (tavo::hid::Report{0x00, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));

  // The report ID byte is not passed on, whatever it holds.
  for (const std::uint8_t id : {std::uint8_t{0x00}, std::uint8_t{0x7F}}) {
    layer.pushInput("A", {id, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7});
    // One byte longer than the eight of data. The last one must keep its 0x55, which shows that
    // readReport writes nothing past the eighth.
    std::array<std::uint8_t, 9> in{};
    in.fill(0x55);
    ASSERT_TRUE(link.readReport(in));
    EXPECT_EQ(in, (std::array<std::uint8_t, 9>{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0x55}));
  }
  // Both reports were already waiting, so neither read spent any time.
  EXPECT_EQ(clock.now().count(), 0);
}

TEST_F(OpenLink, ShortBuffersAreRefused) {
  // One byte short of the eight a report needs. Nothing is sent, not even a padded report.
  const std::array<std::uint8_t, 7> shortData{};
  link.writeReport(shortData);
  EXPECT_TRUE(layer.written().empty());
  // With a report waiting, the refusal below can only come from the buffer's size.
  layer.pushInput("A", {});
  std::array<std::uint8_t, 7> shortIn{};
  EXPECT_FALSE(link.readReport(shortIn));
}

TEST_F(OpenLink, TimeOutClosesTheLinkForGood) {
  std::array<std::uint8_t, 8> in{};
  in.fill(0x55);
  EXPECT_FALSE(link.readReport(in));
  // The simulated clock moves by exactly readTimeoutMs, without the test really waiting.
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(3000));
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(layer.openHandles(), 0u);
  // A read that times out leaves the caller's buffer as it was.
  EXPECT_EQ(in, (std::array<std::uint8_t, 8>{0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));

  // Later calls do nothing: no wait, no report on the wire, even with a reply waiting.
  layer.pushInput("A", {});
  EXPECT_FALSE(link.readReport(in));
  link.writeReport(in);
  // Still 3000: a second wait would have brought the clock to 6000.
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(3000));
  EXPECT_TRUE(layer.written().empty());
}

TEST_F(OpenLink, FailedReadOrWriteClosesTheLinkAndSaysWhy) {
  layer.unplug("A");
  std::array<std::uint8_t, 8> in{};
  // Fails at once instead of waiting for the time-out; the clock is still at 0 at the end of the
  // test.
  EXPECT_FALSE(link.readReport(in));
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(layer.openHandles(), 0u);
  ASSERT_TRUE(link.lastFailure());
  EXPECT_EQ(link.lastFailure()->fault, tavo::LinkFault::vanished);
  EXPECT_EQ(link.lastFailure()->reason, "No such device");
  // Plugged in again it is another device, found by a new open.
  layer.plugIn("A");
  ASSERT_TRUE(link.open().ok());
  // A successful open clears the failure kept from the earlier loss.
  EXPECT_FALSE(link.lastFailure());
  EXPECT_EQ(clock.now().count(), 0);
}

TEST_F(OpenLink, ShutdownClosesBothHandlesOnce) {
  link.close();
  link.close();
  // The two "close A" entries are the two handles, both closed by the first call; the second call
  // adds nothing.
  EXPECT_EQ(layer.journal(), (Journal{"open A", "open A async", "close A", "close A"}));
  EXPECT_FALSE(link.isOpen());
}

}  // namespace
