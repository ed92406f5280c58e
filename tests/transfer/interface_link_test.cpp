#include "transfer/interface_link.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/hid/simulated_hid.h"
#include "tests/transfer/transfer_fixtures.h"

namespace {

using tavo::hid::SimulatedDevice;
using tavo::test::interfaceDevice;
using tavo::test::otherDevice;
using Journal = std::vector<std::string>;

TEST(OpenInterface, OverDeviceLists) {
  SimulatedDevice locked = interfaceDevice("A", 0x0101);
  locked.opens = false;
  SimulatedDevice mute = interfaceDevice("A", 0x0101);
  mute.attributesReadable = false;
  SimulatedDevice lockedOther = otherDevice("B");
  lockedOther.opens = false;
  using tavo::InterfaceSearch;
  struct Case {
    const char* name;
    std::vector<SimulatedDevice> devices;
    int release;
    Journal journal;
    InterfaceSearch search;
    std::string path;  // the device found, or the first of ours refused
  };
  const Case cases[] = {
      {"no HID device", {}, -1, {}, InterfaceSearch::notFound, ""},
      {"none of ours",
       {otherDevice("A"), lockedOther},
       -1,
       {"open A", "close A", "refused B"},
       InterfaceSearch::notFound,
       ""},
      {"the second of three",
       {otherDevice("A"), interfaceDevice("B", 0x0101), interfaceDevice("C", 0x0101)},
       257,
       {"open A", "close A", "open B", "open B async"},
       InterfaceSearch::found,
       "B"},
      {"two of ours: the first wins",
       {interfaceDevice("A", 0x0100), interfaceDevice("B", 0x0101)},
       256,
       {"open A", "open A async"},
       InterfaceSearch::found,
       "A"},
      {"ours cannot be opened",
       {locked, interfaceDevice("B", 0x0101)},
       257,
       {"refused A", "open B", "open B async"},
       InterfaceSearch::found,
       "B"},
      {"ours cannot be opened, alone", {locked}, -1, {"refused A"}, InterfaceSearch::notOpenable, "A"},
      {"attributes unreadable", {mute}, -1, {"open A", "close A"}, InterfaceSearch::notFound, ""},
      {"release 0x0200",
       {interfaceDevice("A", 0x0200)},
       512,
       {"open A", "open A async"},
       InterfaceSearch::found,
       "A"},
  };
  for (const auto& c : cases) {
    tavo::hid::SimulatedHid layer(c.devices);
    tavo::InterfaceLink link(layer);
    EXPECT_EQ(link.lastSearch(), InterfaceSearch::notSearched) << c.name;
    EXPECT_EQ(link.open(), c.release) << c.name;
    EXPECT_EQ(layer.journal(), c.journal) << c.name;
    EXPECT_EQ(layer.openHandles(), c.release == -1 ? 0u : 2u) << c.name;
    EXPECT_EQ(link.isOpen(), c.release != -1) << c.name;
    EXPECT_EQ(link.lastSearch(), c.search) << c.name;
    EXPECT_EQ(link.devicePath(), c.path) << c.name;
  }
}

// An interface plugged in after a search that found none is found by the next.
TEST(OpenInterface, FindsAnInterfacePluggedInLater) {
  SimulatedDevice late = interfaceDevice("A", 0x0101);
  late.plugged = false;
  tavo::hid::SimulatedHid layer({late});
  tavo::InterfaceLink link(layer);
  EXPECT_EQ(link.open(), -1);
  EXPECT_EQ(link.lastSearch(), tavo::InterfaceSearch::notFound);
  layer.plugIn("A");
  EXPECT_EQ(link.open(), 257);
  EXPECT_EQ(link.lastSearch(), tavo::InterfaceSearch::found);
  EXPECT_EQ(link.devicePath(), "A");
  EXPECT_TRUE(link.isOpen());
}

class OpenLink : public ::testing::Test {
 protected:
  tavo::hid::ManualClock clock;
  tavo::hid::SimulatedHid layer{{interfaceDevice("A", 0x0101)}, &clock};
  tavo::InterfaceLink link{layer};
  void SetUp() override {
    ASSERT_EQ(link.open(), 257);
    link.readTimeoutMs = 3000;
  }
};

TEST_F(OpenLink, ReportBytesOnTheWireBothWays) {
  const std::array<std::uint8_t, 10> data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xEE, 0xEE};
  link.writeReport(data);
  ASSERT_EQ(layer.written().size(), 1u);
  EXPECT_EQ(layer.written()[0].bytes,
            (tavo::hid::Report{0x00, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));

  // The report ID byte is not passed on, whatever it holds.
  for (const std::uint8_t id : {std::uint8_t{0x00}, std::uint8_t{0x7F}}) {
    layer.pushInput("A", {id, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7});
    std::array<std::uint8_t, 9> in{};
    in.fill(0x55);
    ASSERT_TRUE(link.readReport(in));
    EXPECT_EQ(in, (std::array<std::uint8_t, 9>{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0x55}));
  }
  EXPECT_EQ(clock.now().count(), 0);
}

TEST_F(OpenLink, ShortBuffersAreRefused) {
  const std::array<std::uint8_t, 7> shortData{};
  link.writeReport(shortData);
  EXPECT_TRUE(layer.written().empty());
  layer.pushInput("A", {});
  std::array<std::uint8_t, 7> shortIn{};
  EXPECT_FALSE(link.readReport(shortIn));
}

TEST_F(OpenLink, TimeOutClosesTheLinkForGood) {
  std::array<std::uint8_t, 8> in{};
  in.fill(0x55);
  EXPECT_FALSE(link.readReport(in));
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(3000));
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(layer.openHandles(), 0u);
  EXPECT_EQ(in, (std::array<std::uint8_t, 8>{0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));

  // Later calls do nothing: no wait, no report on the wire, even with a reply waiting.
  layer.pushInput("A", {});
  EXPECT_FALSE(link.readReport(in));
  link.writeReport(in);
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(3000));
  EXPECT_TRUE(layer.written().empty());
}

TEST_F(OpenLink, FailedReadKeepsTheLinkOpen) {
  layer.unplug("A");
  std::array<std::uint8_t, 8> in{};
  EXPECT_FALSE(link.readReport(in));
  EXPECT_TRUE(link.isOpen());
  // Plugged in again it is another device: the handles of before stay dead.
  layer.plugIn("A");
  EXPECT_FALSE(link.readReport(in));
  EXPECT_TRUE(link.isOpen());
  EXPECT_EQ(clock.now().count(), 0);
}

TEST_F(OpenLink, ShutdownClosesBothHandlesOnce) {
  link.close();
  link.close();
  EXPECT_EQ(layer.journal(), (Journal{"open A", "open A async", "close A", "close A"}));
  EXPECT_FALSE(link.isOpen());
}

}  // namespace
