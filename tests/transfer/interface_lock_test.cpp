// One program at a time on the interface: the device lock, the link that
// takes it, and several programs at once on the simulated interface.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/hid/device_lock.h"
#include "platform/hid/simulated_hid.h"
#include "tests/support/code_db.h"
#include "tests/support/files.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_dir.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/interface_search.h"

namespace {

using tavo::hid::DeviceLock;
using tavo::hid::LockHolder;
using tavo::test::TempDir;

// Asked of the library, so the expected texts do not depend on what the test program is called.
std::string ownName() { return tavo::hid::thisProgram().program; }

// Points TMPDIR, where the private lock folder is made, at a folder of the test's.
class PrivateTemp {
 public:
  std::filesystem::path own() const { return dir.path() / ("tavo-" + std::to_string(geteuid())); }
  TempDir dir;
  tavo::test::ScopedVariable tmpdir{"TMPDIR", dir.path().string()};
};

TEST(DeviceLock, NamedAfterTheDevicePathInTheRuntimeFolder) {
  EXPECT_EQ(tavo::hid::lockFileFor("/run/user/1000", "/dev/hidraw3"),
            "/run/user/1000/tavo-_dev_hidraw3.lock");
  EXPECT_EQ(tavo::hid::lockFileFor("/tmp", "simulated:tavo-ir"), "/tmp/tavo-simulated_tavo-ir.lock");
  EXPECT_EQ(tavo::hid::lockFileFor("/tmp", "../x y"), "/tmp/tavo-.._x_y.lock");
}

// $XDG_RUNTIME_DIR serves when it is the user's own folder that nobody else
// may write; otherwise the private folder in the temporary folder does, made 0700.
TEST(DeviceLock, AnOddRuntimeFolderGivesWayToAPrivateOne) {
  const PrivateTemp temp;
  TempDir runtime;
  ::chmod(runtime.path().c_str(), 0700);
  std::ofstream(runtime.path() / "file") << "x";
  std::filesystem::create_directory(runtime.path() / "shared");
  ::chmod((runtime.path() / "shared").c_str(), 0777);
  std::filesystem::create_directory_symlink(runtime.path(), runtime.path() / "link");
  const struct {
    std::optional<std::string> value;  // none: unset
    bool serves;
  } cases[] = {
      {runtime.path().string(), true},
      {std::nullopt, false},
      {"", false},
      {"relative/dir", false},
      {(runtime.path() / "missing").string(), false},
      {(runtime.path() / "file").string(), false},
      {(runtime.path() / "shared").string(), false},
      {(runtime.path() / "link").string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("unset"));
    const tavo::test::ScopedVariable given("XDG_RUNTIME_DIR", c.value);
    EXPECT_EQ(tavo::hid::defaultLockFolder(), c.serves ? runtime.path() : temp.own());
  }
  struct stat st {};
  ASSERT_EQ(::lstat(temp.own().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(DeviceLock, HeldByOneAtATimeAndNamesItsHolder) {
  const PrivateTemp temp;
  TempDir folder;
  ::chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(tavo::hid::lockHolder(folder.path(), "/dev/hidraw3"), std::nullopt);
  auto first = DeviceLock::take(folder.path(), "/dev/hidraw3", 0);
  ASSERT_TRUE(first);
  const LockHolder me{getpid(), ownName()};
  const auto second = DeviceLock::take(folder.path(), "/dev/hidraw3", 50);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().holder, me);
  EXPECT_EQ(second.error().problem, "");
  EXPECT_EQ(tavo::hid::describe(second.error().holder),
            "PID " + std::to_string(getpid()) + " (" + ownName() + ")");
  EXPECT_EQ(tavo::hid::lockHolder(folder.path(), "/dev/hidraw3"), me);
  // Another device is free meanwhile.
  EXPECT_TRUE(DeviceLock::take(folder.path(), "/dev/hidraw4", 0));
  // A holder that let go, or died: the file stays, the lock does not.
  { auto gone = std::move(first).value(); }
  EXPECT_TRUE(std::filesystem::exists(tavo::hid::lockFileFor(folder.path(), "/dev/hidraw3")));
  EXPECT_EQ(tavo::hid::lockHolder(folder.path(), "/dev/hidraw3"), std::nullopt);
  EXPECT_TRUE(DeviceLock::take(folder.path(), "/dev/hidraw3", 0));
  EXPECT_EQ(tavo::hid::describe(LockHolder{}), "another program");
}

// Where the lock file cannot be used (a link at its name, a folder that is
// missing or others may write), the lock is taken in the private folder, and
// it still keeps a second taker off; nothing behind a planted link is touched.
TEST(DeviceLock, ALockThatCannotBeTakenSafelyIsTakenInThePrivateFolder) {
  const PrivateTemp temp;
  TempDir folder;
  ::chmod(folder.path().c_str(), 0700);
  const std::filesystem::path victim = folder.path() / "victim";
  std::ofstream(victim) << "keep me";
  std::filesystem::create_symlink(victim, tavo::hid::lockFileFor(folder.path(), "/dev/hidraw3"));
  std::filesystem::create_directory(folder.path() / "shared");
  ::chmod((folder.path() / "shared").c_str(), 0777);
  for (const auto& place : {folder.path(), folder.path() / "missing", folder.path() / "shared"}) {
    SCOPED_TRACE(place.string());
    auto held = DeviceLock::take(place, "/dev/hidraw3", 0);
    ASSERT_TRUE(held) << held.error().problem;
    EXPECT_EQ(tavo::hid::lockHolder(temp.own(), "/dev/hidraw3"), tavo::hid::thisProgram());
    const auto second = DeviceLock::take(place, "/dev/hidraw3", 0);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().holder, tavo::hid::thisProgram());
  }
  EXPECT_EQ(tavo::test::slurp(victim), "keep me");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "shared" / "tavo-_dev_hidraw3.lock"));
}

// When the private folder is not the user's own either, nothing is locked
// and the refusal says why, naming both places.
TEST(DeviceLock, RefusedWhenNoPlaceServes) {
  const PrivateTemp temp;
  TempDir elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), temp.own());
  const auto refused = DeviceLock::take(temp.dir.path() / "missing", "/dev/hidraw3", 0);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().problem.find(temp.dir.path() / "missing"), std::string::npos);
  EXPECT_NE(refused.error().problem.find(temp.own().string() + " is a symlink, not a folder"),
            std::string::npos)
      << refused.error().problem;
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST(DeviceLock, TheLinkOpensNothingWhileAnotherHoldsTheInterface) {
  TempDir folder;
  tavo::hid::SimulatedHid hid({tavo::test::otherDevice("B"), tavo::test::interfaceDevice("A", 0x0101)});
  // Set before the first search, so that the first link's open already takes its lock in this
  // test's own folder.
  hid.lockIn(folder.path());
  tavo::InterfaceLink first(hid);
  ASSERT_EQ(tavo::findInterface(first).found, tavo::InterfaceFound::usb);

  tavo::InterfaceLink second(hid);
  // Kept short because this wait is expected to run out.
  second.lockWaitMs = 50;
  // A copy, since the layer's journal goes on growing; only the entries added by the second search
  // are counted.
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
  // Ends the wait at the callback's word; otherwise this search could last the full minute set
  // above.
  second.whileWaiting = [] { return tavo::Pump::stopNow; };
  EXPECT_EQ(tavo::findInterface(second).found, tavo::InterfaceFound::inUse);

  first.close();
  // The callback still says stopNow, but a free lock needs no wait, so the search succeeds.
  EXPECT_EQ(tavo::findInterface(second).found, tavo::InterfaceFound::usb);
}

// Runs the built tavo program as separate processes. Each test has its own database and runtime
// folder, so locks and the wire file are shared among the programs it starts and with nobody else.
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
    // Ends in a space so that a command can be put straight after it; the quotes keep a path with
    // spaces in one piece.
    dir = "-C '" + db.path().string() + "' ";
    environment =
        "XDG_RUNTIME_DIR='" + runtime.path().string() + "' TAVO_SIMULATED_WIRE='" + wire().string() + "'";
  }
  std::filesystem::path wire() const { return runtime.path() / "wire"; }
};

// Senders started together take turns: on the wire, each one's 57 reports
// follow each other unbroken, also where the runtime folder cannot hold the
// lock (a link planted at its name, the variable a file, missing or unset)
// and the private folder takes it.
TEST_F(Programs, SendersStartedTogetherNeverInterleave) {
  TempDir temp;
  ::chmod(runtime.path().c_str(), 0700);
  const std::string lock = tavo::hid::lockFileFor(runtime.path(), "simulated:tavo-ir").string();
  std::ofstream(runtime.path() / "file") << "x";
  const struct {
    const char* name;
    std::string runtimeDir;   // empty: unset
    bool linkAtLock = false;  // a link to a victim planted at the lock's name first
  } cases[] = {
      {"the runtime folder", runtime.path().string()},
      {"a link at the lock", runtime.path().string(), true},
      {"a file", (runtime.path() / "file").string()},
      {"missing", (runtime.path() / "missing").string()},
      {"unset", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(wire());
    if (c.linkAtLock) {
      std::filesystem::remove(lock);
      std::filesystem::create_symlink(runtime.path() / "victim", lock);
    }
    const std::string variable =
        c.runtimeDir.empty() ? "unset XDG_RUNTIME_DIR; " : "export XDG_RUNTIME_DIR='" + c.runtimeDir + "'; ";
    const std::string one = "'" TAVO_BIN_DIR "/tavo' " + dir + "send 7 --simulate >/dev/null";
    std::string four =
        "export " + environment + " TAVO_AUDIO=none TMPDIR='" + temp.path().string() + "'; " + variable;
    for (const char* pid : {"a", "b", "c", "d"}) four += one + " & " + pid + "=$!; ";
    four += "wait $a && wait $b && wait $c && wait $d";
    ASSERT_EQ(std::system(four.c_str()), 0);
    std::ifstream in(wire());
    std::vector<std::string> pids;
    for (std::string line; std::getline(in, line);) pids.push_back(line.substr(0, line.find(' ')));
    ASSERT_EQ(pids.size(), 4 * 57U);
    std::map<std::string, int> runs;  // unbroken runs of each sender
    for (std::size_t i = 0; i < pids.size(); ++i)
      if (i == 0 || pids[i] != pids[i - 1]) ++runs[pids[i]];
    EXPECT_EQ(runs.size(), 4U);
    for (const auto& [pid, count] : runs) EXPECT_EQ(count, 1) << pid;
  }
  EXPECT_FALSE(std::filesystem::exists(runtime.path() / "victim"));
}

// Where no folder can hold the lock, send refuses and says why: nothing
// reaches the wire.
TEST_F(Programs, SendRefusesWithoutALock) {
  TempDir temp;
  TempDir elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(),
                                            temp.path() / ("tavo-" + std::to_string(geteuid())));
  const auto run = tavo::test::runTavo(
      dir + "send 7 --simulate", "simulated",
      environment + " TAVO_AUDIO=none XDG_RUNTIME_DIR= TMPDIR='" + temp.path().string() + "'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("is not used without its lock, which cannot be taken"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(" is a symlink, not a folder"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(wire()));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST_F(Programs, DoctorReportsAHeldInterface) {
  // Held by the test itself, in the folder that environment passes as XDG_RUNTIME_DIR, so the
  // program started below meets the same lock.
  auto held = DeviceLock::take(runtime.path(), "simulated:tavo-ir", 0);
  ASSERT_TRUE(held);
  const auto run = tavo::test::runTavo(dir + "doctor", "simulated", environment);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("the USB infrared interface simulated:tavo-ir is in use by PID " +
                         std::to_string(getpid())),
            std::string::npos)
      << run.out;
  // No wire file means that doctor sent no report while the interface was held.
  EXPECT_FALSE(std::filesystem::exists(wire()));
}

}  // namespace
