// Time as the simulated interface sees it: real, or moved on by hand so that
// tests of time-outs never wait.
#pragma once

#include <chrono>

namespace tavo::hid {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::milliseconds now() const = 0;
  virtual void sleepFor(std::chrono::milliseconds span) = 0;
};

// The steady clock of the machine; sleeping really waits.
class SteadyClock final : public Clock {
 public:
  std::chrono::milliseconds now() const override;
  void sleepFor(std::chrono::milliseconds span) override;
};

// Starts at 0; sleeping moves it on at once.
class ManualClock final : public Clock {
 public:
  std::chrono::milliseconds now() const override { return now_; }
  void sleepFor(std::chrono::milliseconds span) override { now_ += span; }

 private:
  std::chrono::milliseconds now_{0};
};

}  // namespace tavo::hid
