/*
 * Times come from the monotonic clock, so only differences between two readings mean anything;
 * sleeping blocks the calling thread.
 */
#include "platform/hid/clock.h"

#include <thread>

namespace tavo::hid {

std::chrono::milliseconds SteadyClock::now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::sleepFor(std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }

}  // namespace tavo::hid
