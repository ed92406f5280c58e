/*
 * Drives an interface link over a simulated HID layer, whose journal, written reports and handle
 * count show what the link did, and whose manual clock makes time-outs exact without real waiting.
 * The first tests open a link over various device lists and follow the outcome to a transfer
 * route; those on the OpenLink fixture start with device A already open. A link has to be opened
 * before reports can pass. A time-out or a failed read or write closes it until the next open,
 * while a wait stopped by the caller's events leaves it open.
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

// Devices are tried in list order until one of ours opens and can be read. If none does, the first
// of ours that was refused decides both the failure and the path reported.
TEST(OpenInterface, OverDeviceLists) {
  SimulatedDevice locked = interfaceDevice("A", 0x0101);
  locked.opens = false;
  SimulatedDevice mute = interfaceDevice("A", 0x0101);
  mute.attributesReadable = false;
  // Copied after attributesReadable is cleared, so that muteB is unreadable too.
  SimulatedDevice muteB = mute;
  muteB.path = "B";
  SimulatedDevice opensOnce = interfaceDevice("A", 0x0101);
  // The first open succeeds and any later one is refused, so a link that opened the device twice
  // would fail.
  opensOnce.refuseOpenFrom = 1;
  SimulatedDevice lockedOther = otherDevice("B");
  lockedOther.opens = false;
  using tavo::OpenFailure;
  // Empty means no failure, so successes and failures share one column of the table.
  constexpr std::optional<OpenFailure> opened;
  struct Case {
    const char* name;
    std::vector<SimulatedDevice> devices;
    // An int, so that release 0xFFFF is 65535 and stays distinct from -1.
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
       {"open A", "close A", "open B"},
       opened,
       "B"},
      {"two of ours: the first wins",
       {interfaceDevice("A", 0x0100), interfaceDevice("B", 0x0101)},
       256,
       {"open A"},
       opened,
       "A"},
      {"ours cannot be opened",
       {locked, interfaceDevice("B", 0x0101)},
       257,
       {"refused A", "open B"},
       opened,
       "B"},
      {"ours cannot be opened, alone", {locked}, -1, {"refused A"}, OpenFailure::notOpenable, "A"},
      // Listed as ours: it is there, but cannot be opened, not missing.
      {"ours with its information unreadable",
       {mute},
       -1,
       {"open A", "close A"},
       OpenFailure::unreadable,
       "A"},
      {"unreadable, then one that reads",
       {mute, interfaceDevice("B", 0x0101)},
       257,
       {"open A", "close A", "open B"},
       opened,
       "B"},
      {"refused, then unreadable: the first is named",
       {locked, muteB},
       -1,
       {"refused A", "open B", "close B"},
       OpenFailure::notOpenable,
       "A"},
      // Opened once for writes and reads: a second open would be refused.
      {"a second open would fail", {opensOnce}, 257, {"open A"}, opened, "A"},
      {"release 0x0200", {interfaceDevice("A", 0x0200)}, 512, {"open A"}, opened, "A"},
      {"release 0xFFFF", {interfaceDevice("A", 0xFFFF)}, 0xFFFF, {"open A"}, opened, "A"},
  };
  for (const auto& c : cases) {
    tavo::hid::SimulatedHid layer(c.devices);
    tavo::InterfaceLink link(layer);
    const auto result = link.open();
    // The braces refuse a narrowing conversion, so the release reaches the comparison unchanged.
    EXPECT_EQ(result ? int{*result} : -1, c.release) << c.name;
    EXPECT_EQ(result ? opened : std::optional<OpenFailure>(result.error()), c.failure) << c.name;
    // The whole journal is compared, so it also proves what did not happen: with two of ours, B is
    // never touched once A has opened.
    EXPECT_EQ(layer.journal(), c.journal) << c.name;
    // A device opened and then turned down must be closed again; only the one found keeps its
    // handle.
    EXPECT_EQ(layer.openHandles(), c.release == -1 ? 0u : 1u) << c.name;
    EXPECT_EQ(link.isOpen(), c.release != -1) << c.name;
    EXPECT_EQ(link.devicePath(), c.path) << c.name;
  }
}

// What the search before a transfer found, and the route it leads to.
TEST(FindInterface, ClassifiesWhatItFinds) {
  SimulatedDevice locked = interfaceDevice("A", 0x0101);
  locked.opens = false;
  SimulatedDevice mute = interfaceDevice("A", 0x0101);
  mute.attributesReadable = false;
  using tavo::InterfaceFound;
  using tavo::TransferRoute;
  struct Case {
    const char* name;
    std::vector<SimulatedDevice> devices;
    InterfaceFound found;
    // 0 here means that no interface was opened.
    int release;
    std::string path;
    TransferRoute route;
  };
  // Only release 0x0101 leads to the USB route; an interface of another release is found and
  // named, yet the transfer goes by sound.
  const Case cases[] = {
      {"none", {otherDevice("A")}, InterfaceFound::none, 0, "", TransferRoute::sound},
      {"not openable", {locked}, InterfaceFound::notOpenable, 0, "A", TransferRoute::sound},
      {"unreadable", {mute}, InterfaceFound::unreadable, 0, "A", TransferRoute::sound},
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
    // Holds after a search that found nothing as well.
    EXPECT_EQ(link.readTimeoutMs, tavo::wire::replyTimeoutMs) << c.name;
    // The link stays open for another release too, although its route is sound.
    EXPECT_EQ(link.isOpen(), c.release != 0) << c.name;
  }
}

// An interface plugged in after a search that found none is found by the next.
TEST(OpenInterface, FindsAnInterfacePluggedInLater) {
  SimulatedDevice late = interfaceDevice("A", 0x0101);
  // The layer knows the device but it is not plugged in yet, so the first search finds nothing.
  late.plugged = false;
  tavo::hid::SimulatedHid layer({late});
  tavo::InterfaceLink link(layer);
  const auto before = link.open();
  ASSERT_FALSE(before.ok());
  EXPECT_EQ(before.error(), tavo::OpenFailure::notFound);
  layer.plugIn("A");
  // The same link is used again: a failed open must not keep a later one from working.
  const auto after = link.open();
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(*after, 257);
  EXPECT_EQ(link.devicePath(), "A");
  EXPECT_TRUE(link.isOpen());
}

class OpenLink : public ::testing::Test {
 protected:
  // The order of these members matters: the layer takes the clock's address and the link refers to
  // the layer. Each is built after what it uses, and the link is destroyed first, while its layer
  // still exists.
  tavo::hid::ManualClock clock;
  tavo::hid::SimulatedHid layer{{interfaceDevice("A", 0x0101)}, &clock};
  tavo::InterfaceLink link{layer};
  void SetUp() override {
    const auto opened = link.open();
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(*opened, 257);
    // These tests open the link directly instead of through findInterface, so the time-out is set
    // by hand.
    link.readTimeoutMs = tavo::wire::replyTimeoutMs;
  }
};

TEST_F(OpenLink, ReportBytesOnTheWireBothWays) {
  const tavo::wire::ReportData data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
  ASSERT_TRUE(link.writeReport(data));
  ASSERT_EQ(layer.written().size(), 1u);
  // Eight data bytes go out as nine, with the report ID 0x00 in front.
  EXPECT_EQ(layer.written()[0].bytes,
            (tavo::hid::Report{0x00, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));

  // The report ID byte is not passed on, whatever it holds.
  for (const std::uint8_t id : {std::uint8_t{0x00}, std::uint8_t{0x7F}}) {
    layer.pushInput("A", {id, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7});
    const auto in = link.readReport();
    ASSERT_TRUE(in);
    EXPECT_EQ(*in, (tavo::wire::ReportData{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}));
  }
  // Each report was waiting before its read, so no time may have passed.
  EXPECT_EQ(clock.now().count(), 0);
}

// A silent interface is waited for in short reads with the caller's events
// between them, never longer than the time-out in all.
TEST_F(OpenLink, WaitsInSlicesWithEventsBetween) {
  struct Case {
    int timeoutMs;
    std::vector<int> pumpsAt;  // the clock, in ms, at each run of the events
  };
  std::vector<int> everySlice;
  // Stops short of the time-out itself: when the last slice ends there, the read gives up without
  // running the events again.
  for (int at = tavo::readSliceMs; at < tavo::wire::replyTimeoutMs; at += tavo::readSliceMs)
    everySlice.push_back(at);
  // With slices of 100 ms, a time-out of 250 is read as 100, 100 and 50, with events after the
  // first two. A time-out of 100 is a single read and 0 fails at once, both without events.
  const Case cases[] = {
      {tavo::wire::replyTimeoutMs, everySlice},
      {250, {100, 200}},  // the last read waits only for what is left
      {100, {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    // Each case has its own clock, layer and link, because the time-out closes the link and the
    // times are counted from 0.
    tavo::hid::ManualClock ownClock;
    tavo::hid::SimulatedHid silent({interfaceDevice("A", 0x0101)}, &ownClock);
    tavo::InterfaceLink quiet(silent);
    ASSERT_TRUE(quiet.open());
    quiet.readTimeoutMs = c.timeoutMs;
    std::vector<int> pumpsAt;
    const auto in = quiet.readReport([&] {
      pumpsAt.push_back(static_cast<int>(ownClock.now().count()));
      return tavo::Pump::carryOn;
    });
    ASSERT_FALSE(in) << c.timeoutMs;
    EXPECT_EQ(in.error().fault, tavo::LinkFault::timedOut) << c.timeoutMs;
    EXPECT_EQ(pumpsAt, c.pumpsAt) << c.timeoutMs;
    // The clock moves only by simulated waiting, so the total must equal the time-out exactly,
    // neither cut short nor rounded up to a whole slice.
    EXPECT_EQ(ownClock.now().count(), c.timeoutMs) << c.timeoutMs;
    EXPECT_FALSE(quiet.isOpen()) << c.timeoutMs;
  }
}

TEST_F(OpenLink, AReplyDuringTheWaitIsTakenAtTheNextRead) {
  int pumps = 0;
  const auto in = link.readReport([&] {
    // The reply arrives during the fifth run of the events, after five slices. The next read takes
    // it without waiting, so the clock stays at five slices and no sixth run follows.
    if (++pumps == 5) layer.pushInput("A", {0x00, 0x00, 0x00, 0x80, 0x10, 0x00, 0x10, 0x00, 0x00});
    return tavo::Pump::carryOn;
  });
  ASSERT_TRUE(in);
  EXPECT_EQ(*in, tavo::wire::reply(16, 0));
  EXPECT_EQ(pumps, 5);
  EXPECT_EQ(clock.now().count(), 5 * tavo::readSliceMs);
  EXPECT_TRUE(link.isOpen());
}

TEST_F(OpenLink, EventsThatStopEndTheWaitAndKeepTheLink) {
  int pumps = 0;
  // The third run of the events asks to stop, so no fourth read starts and the clock stays at
  // three slices. Unlike a time-out, this is no fault of the interface, and the link remains
  // usable.
  const auto in = link.readReport([&] { return ++pumps == 3 ? tavo::Pump::stopNow : tavo::Pump::carryOn; });
  ASSERT_FALSE(in);
  EXPECT_EQ(in.error().fault, tavo::LinkFault::stopped);
  EXPECT_EQ(clock.now().count(), 3 * tavo::readSliceMs);
  EXPECT_TRUE(link.isOpen());
}

TEST_F(OpenLink, TimeOutClosesTheLinkForGood) {
  // Called without events: the wait lasts just as long.
  const auto in = link.readReport();
  ASSERT_FALSE(in);
  EXPECT_EQ(in.error().fault, tavo::LinkFault::timedOut);
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(tavo::wire::replyTimeoutMs));
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(layer.openHandles(), 0u);

  // Later calls do nothing: no wait, no report on the wire, even with a reply waiting.
  layer.pushInput("A", {});
  const auto again = link.readReport();
  ASSERT_FALSE(again);
  // notOpen rather than a second timedOut tells the caller that nothing was tried.
  EXPECT_EQ(again.error().fault, tavo::LinkFault::notOpen);
  const auto written = link.writeReport(tavo::wire::startReport);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().fault, tavo::LinkFault::notOpen);
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(tavo::wire::replyTimeoutMs));
  EXPECT_TRUE(layer.written().empty());
}

// Reads and writes return results with different value types. This brings both to one type, which
// the conditional expression in the next test needs; a success becomes an empty optional.
template <class T>
std::optional<tavo::LinkFailure> failureOf(const tavo::Result<T, tavo::LinkFailure>& r) {
  if (r) return std::nullopt;
  return r.error();
}

TEST_F(OpenLink, FailedReadOrWriteClosesTheLinkAndSaysWhy) {
  for (const bool reading : {true, false}) {
    // The first pass ends with the link closed and the device plugged in again, so the second has
    // to open it anew.
    if (!link.isOpen()) {
      ASSERT_TRUE(link.open().ok());
    }
    // Unplugged only after the open, so that the read or write itself meets the loss.
    layer.unplug("A");
    const auto failure =
        reading ? failureOf(link.readReport()) : failureOf(link.writeReport(tavo::wire::startReport));
    ASSERT_TRUE(failure) << reading;
    EXPECT_EQ(failure->fault, tavo::LinkFault::vanished) << reading;
    EXPECT_EQ(failure->reason, "No such device") << reading;
    EXPECT_EQ(tavo::describe(*failure), "the USB infrared interface vanished (No such device)") << reading;
    EXPECT_FALSE(link.isOpen()) << reading;
    EXPECT_EQ(layer.openHandles(), 0u) << reading;
    // Plugged in again it is another device, found by a new open.
    layer.plugIn("A");
  }
  // The failed write must leave no report on the wire, and neither failure may use up any of the
  // time-out.
  EXPECT_TRUE(layer.written().empty());
  EXPECT_EQ(clock.now().count(), 0);
}

TEST_F(OpenLink, ShutdownClosesTheHandleOnce) {
  link.close();
  // The second close finds no handle to close; the journal must show a single "close A".
  link.close();
  EXPECT_EQ(layer.journal(), (Journal{"open A", "close A"}));
  EXPECT_FALSE(link.isOpen());
}

}  // namespace
