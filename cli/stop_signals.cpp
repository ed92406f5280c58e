/*
 * One handler for SIGINT and SIGTERM keeps the first signal's number in a process-wide flag, which
 * the static queries and the callbacks they hand out poll.
 */
#include "cli/stop_signals.h"

#include <csignal>

namespace tavo::cli {

namespace {

volatile std::sig_atomic_t caught = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void noteSignal(int number) {
  if (caught == 0) caught = number;
}

}  // namespace

StopSignals::StopSignals() {
  // Cleared before either handler goes in, so a signal that lands between the two sigaction calls
  // below is not wiped out.
  caught = 0;
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read that waits for the interface returns at once.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

bool StopSignals::requested() { return caught != 0; }

int StopSignals::exitCode() { return caught == 0 ? 0 : 128 + caught; }

PumpEvents StopSignals::pumpEvents() {
  return [] { return requested() ? Pump::stopNow : Pump::carryOn; };
}

sound::StopCheck StopSignals::stopCheck() {
  return [] { return requested(); };
}

}  // namespace tavo::cli
