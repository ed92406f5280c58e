// Ctrl-C and SIGTERM while a report exchange or a sound runs, and tavo send
// stopped while it waits for an interface in use.
#include "cli/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "platform/hid/device_lock.h"
#include "platform/sound/recording_output.h"
#include "tests/support/code_db.h"
#include "tests/support/temp_dir.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/interface_search.h"
#include "transfer/usb_exchange.h"

namespace {

using tavo::cli::StopSignals;

// A remote that is interrupted by signal as it is asked for reply n.
tavo::hid::Remote signalledAt(std::size_t at, int signal) {
  return [at, signal](std::size_t n) -> std::optional<tavo::hid::ReplyData> {
    if (n == at) std::raise(signal);
    return tavo::hid::wellBehavedRemote(1)(n);
  };
}

TEST(StopSignals, EndTheExchangeBetweenTwoReports) {
  for (const auto& [signal, exitCode] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    tavo::hid::SimulatedHid hid(
        {tavo::test::interfaceDevice("A", tavo::hid::tavoUsbRelease, signalledAt(3, signal))});
    tavo::InterfaceLink link(hid);
    ASSERT_EQ(tavo::findInterface(link).found, tavo::InterfaceFound::usb);
    const StopSignals stop;
    const auto result = tavo::exchangeImage(link, tavo::test::sampleImage(), StopSignals::pumpEvents());
    EXPECT_TRUE(StopSignals::requested()) << signal;
    EXPECT_EQ(StopSignals::exitCode(), exitCode);
    ASSERT_FALSE(result.status);
    EXPECT_EQ(result.status.error(), tavo::ExchangeFailure::stopped);
    // The start report and three blocks went out, and nothing after the signal.
    EXPECT_EQ(result.blocksSent, 3);
    EXPECT_EQ(hid.written().size(), 7U);
    link.close();
    EXPECT_EQ(hid.openHandles(), 0U);
  }
  // Once the StopSignals is gone, the signals are as before.
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(StopSignals, EndTheSoundBetweenTwoBuffers) {
  tavo::sound::RecordingOutput output;
  const StopSignals stop;
  EXPECT_TRUE(output.playAndWait(std::vector<std::uint8_t>(64, 0x80), StopSignals::stopCheck()));
  std::raise(SIGTERM);
  EXPECT_FALSE(output.playAndWait(std::vector<std::uint8_t>(64, 0x80), StopSignals::stopCheck()));
  EXPECT_EQ(output.played.size(), 1U);
  EXPECT_EQ(StopSignals::exitCode(), 143);
}

// True once process pid catches both SIGINT and SIGTERM, within ten seconds.
bool catchesSignals(pid_t pid) {
  const unsigned long both = (1UL << (SIGINT - 1)) | (1UL << (SIGTERM - 1));
  for (int i = 0; i < 1000; ++i) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigCgt:", 0) == 0 && (std::stoul(line.substr(7), nullptr, 16) & both) == both)
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// tavo send waiting for an interface in use stops at once on a signal,
// having sent nothing.
TEST(StopSignals, StopSendWhileItWaitsForTheInterface) {
  tavo::test::TempDir runtime;
  tavo::test::TempDir db;
  auto tables = tavo::fixture::standardTables();
  tables.addCodeSet(7, tavo::fixture::keysUsing({{1, 5, 0x11, 0x22, 0, 0}}));
  tables.write(db.path());
  const auto wire = runtime.path() / "wire";
  for (const auto& [signal, exitCode] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    auto held = tavo::hid::DeviceLock::take(runtime.path(), "simulated:tavo-ir", 0);
    ASSERT_TRUE(held);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
      setenv("TAVO_SIMULATED_WIRE", wire.c_str(), 1);
      setenv("TAVO_AUDIO", "none", 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(TAVO_BIN_DIR "/tavo", "tavo", "-C", db.path().c_str(), "send", "7", "--simulate", nullptr);
      _exit(127);
    }
    ASSERT_TRUE(catchesSignals(child));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << signal;
    EXPECT_EQ(WEXITSTATUS(status), exitCode);
    EXPECT_FALSE(std::filesystem::exists(wire));
  }
}

}  // namespace
