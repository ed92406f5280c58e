// One program at a time on the interface: the device lock, the link that
// takes it, and several programs at once on the simulated interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/hid/device_lock.h"
#include "platform/hid/simulated_hid.h"
#include "tests/support/code_db.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_dir.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/interface_search.h"

namespace {

using tavo::hid::DeviceLock;
using tavo::hid::LockHolder;
using tavo::test::TempDir;

std::string ownName() { return tavo::hid::thisProgram().program; }

TEST(DeviceLock, NamedAfterTheDevicePathInTheRuntimeFolder) {
  EXPECT_EQ(tavo::hid::lockFileFor("/run/user/1000", "/dev/hidraw3"),
            "/run/user/1000/tavo-_dev_hidraw3.lock");
  EXPECT_EQ(tavo::hid::lockFileFor("/tmp", "simulated:tavo-ir"), "/tmp/tavo-simulated_tavo-ir.lock");
  EXPECT_EQ(tavo::hid::lockFileFor("/tmp", "../x y"), "/tmp/tavo-.._x_y.lock");
  {
    const tavo::test::ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(tavo::hid::defaultLockFolder(), "/run/user/1000");
  }
  const tavo::test::ScopedVariable unset("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(tavo::hid::defaultLockFolder(), std::filesystem::temp_directory_path());
}

TEST(DeviceLock, HeldByOneAtATimeAndNamesItsHolder) {
  TempDir folder;
  EXPECT_EQ(tavo::hid::lockHolder(folder.path(), "/dev/hidraw3"), std::nullopt);
  auto first = DeviceLock::take(folder.path(), "/dev/hidraw3", 0);
  ASSERT_TRUE(first);
  const LockHolder me{getpid(), ownName()};
  const auto second = DeviceLock::take(folder.path(), "/dev/hidraw3", 50);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), me);
  EXPECT_EQ(tavo::hid::describe(second.error()), "PID " + std::to_string(getpid()) + " (" + ownName() + ")");
  EXPECT_EQ(tavo::hid::lockHolder(folder.path(), "/dev/hidraw3"), me);
  // Another device is free meanwhile.
  EXPECT_TRUE(DeviceLock::take(folder.path(), "/dev/hidraw4", 0));
  // A holder that let go, or died: the file stays, the lock does not.
  { auto gone = std::move(first).value(); }
  EXPECT_TRUE(std::filesystem::exists(tavo::hid::lockFileFor(folder.path(), "/dev/hidraw3")));
  EXPECT_EQ(tavo::hid::lockHolder(folder.path(), "/dev/hidraw3"), std::nullopt);
  EXPECT_TRUE(DeviceLock::take(folder.path(), "/dev/hidraw3", 0));
  // A folder where no lock file can be made keeps nobody off the device.
  EXPECT_TRUE(DeviceLock::take(folder.path() / "missing", "/dev/hidraw3", 0));
  EXPECT_EQ(tavo::hid::describe(LockHolder{}), "another program");
}

TEST(DeviceLock, ALinkPlantedUnderTheLockNameIsNotFollowed) {
  TempDir folder;
  const std::filesystem::path victim = folder.path() / "victim";
  std::ofstream(victim) << "keep me";
  std::filesystem::create_symlink(victim, tavo::hid::lockFileFor(folder.path(), "/dev/hidraw3"));
  EXPECT_TRUE(DeviceLock::take(folder.path(), "/dev/hidraw3", 0));
  std::ifstream in(victim);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "keep me");
}

TEST(DeviceLock, TheLinkOpensNothingWhileAnotherHoldsTheInterface) {
  TempDir folder;
  tavo::hid::SimulatedHid hid({tavo::test::otherDevice("B"), tavo::test::interfaceDevice("A", 0x0101)});
  hid.lockIn(folder.path());
  tavo::InterfaceLink first(hid);
  ASSERT_EQ(tavo::findInterface(first).found, tavo::InterfaceFound::usb);

  tavo::InterfaceLink second(hid);
  second.lockWaitMs = 50;
  const auto journal = hid.journal();
  const auto busy = tavo::findInterface(second);
  EXPECT_EQ(busy.found, tavo::InterfaceFound::inUse);
  EXPECT_EQ(busy.devicePath, "A");
  EXPECT_EQ(busy.holder, (LockHolder{getpid(), ownName()}));
  EXPECT_EQ(tavo::inUseLine(busy), "the USB infrared interface A is in use by PID " +
                                       std::to_string(getpid()) + " (" + ownName() + ")");
  EXPECT_EQ(hid.journal().size(), journal.size() + 2);  // B opened and closed, A left alone
  EXPECT_FALSE(second.isOpen());
  // A wait that is told to stop ends before its time.
  second.lockWaitMs = 60'000;
  second.whileWaiting = [] { return tavo::Pump::stopNow; };
  EXPECT_EQ(tavo::findInterface(second).found, tavo::InterfaceFound::inUse);

  first.close();
  EXPECT_EQ(tavo::findInterface(second).found, tavo::InterfaceFound::usb);
}

class Programs : public ::testing::Test {
 protected:
  TempDir runtime;
  TempDir db;
  std::string dir;
  std::string environment;
  void SetUp() override {
    auto tables = tavo::fixture::standardTables();
    tables.addCodeSet(7, tavo::fixture::keysUsing({{1, 5, 0x11, 0x22, 0, 0}}));
    tables.write(db.path());
    dir = "-C '" + db.path().string() + "' ";
    environment =
        "XDG_RUNTIME_DIR='" + runtime.path().string() + "' TAVO_SIMULATED_WIRE='" + wire().string() + "'";
  }
  std::filesystem::path wire() const { return runtime.path() / "wire"; }
};

// Senders started together take turns: on the wire, each one's 57 reports
// follow each other unbroken.
TEST_F(Programs, SendersStartedTogetherNeverInterleave) {
  const std::string one = "'" TAVO_BIN_DIR "/tavo' " + dir + "send 7 --simulate >/dev/null";
  const std::string three = "export " + environment + " TAVO_AUDIO=none; " + one + " & a=$!; " + one +
                            " & b=$!; " + one + " & c=$!; wait $a && wait $b && wait $c";
  ASSERT_EQ(std::system(three.c_str()), 0);
  std::ifstream in(wire());
  std::vector<std::string> pids;
  for (std::string line; std::getline(in, line);) pids.push_back(line.substr(0, line.find(' ')));
  ASSERT_EQ(pids.size(), 3 * 57U);
  std::map<std::string, int> runs;  // unbroken runs of each sender
  for (std::size_t i = 0; i < pids.size(); ++i)
    if (i == 0 || pids[i] != pids[i - 1]) ++runs[pids[i]];
  EXPECT_EQ(runs.size(), 3U);
  for (const auto& [pid, count] : runs) EXPECT_EQ(count, 1) << pid;
}

TEST_F(Programs, DoctorReportsAHeldInterface) {
  auto held = DeviceLock::take(runtime.path(), "simulated:tavo-ir", 0);
  ASSERT_TRUE(held);
  const auto run = tavo::test::runTavo(dir + "doctor", "simulated", environment);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("the USB infrared interface simulated:tavo-ir is in use by PID " +
                         std::to_string(getpid())),
            std::string::npos)
      << run.out;
  EXPECT_FALSE(std::filesystem::exists(wire()));
}

}  // namespace
