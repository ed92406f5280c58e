// Ctrl-C and SIGTERM for commands that send or play: while a StopSignals
// lives, the two signals only note that the user wants to stop, and the work
// ends at its next report or sound buffer, closing what it opened.
//
//   StopSignals stop;
//   const ExchangeResult r = exchangeImage(link, image, stop.pumpEvents());
//   if (stop.requested()) return stop.exitCode();
#pragma once

#include "platform/sound/sound_output.h"
#include "transfer/pump_events.h"

namespace tavo::cli {

class StopSignals {
 public:
  // Installs the handlers; the ones before come back when it ends.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // A signal came since the handlers were installed.
  static bool requested();
  // 128 + the number of the first signal: 130 for SIGINT, 143 for SIGTERM;
  // 0 when none came.
  static int exitCode();
  // For exchangeImage and the window's pumps: stopNow once a signal came.
  static PumpEvents pumpEvents();
  // For SoundOutput::playAndWait: true once a signal came.
  static sound::StopCheck stopCheck();
};

}  // namespace tavo::cli
