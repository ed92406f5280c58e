// The caller's "let pending events run" hook for long work on its thread.
#pragma once

#include <functional>

namespace tavo {

enum class Pump {
  carryOn,
  stopNow,  // the window is closing: end the work at once
};

// May be empty: then nothing runs and the work carries on.
using PumpEvents = std::function<Pump()>;

}  // namespace tavo
