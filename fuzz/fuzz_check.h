// check(property): aborts, naming the line, when a property of a fuzz target
// does not hold, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tavo::fuzz {

inline void checkAt(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "the property of line %d does not hold\n", line);
  std::abort();
}

}  // namespace tavo::fuzz

#define check(property) ::tavo::fuzz::checkAt((property), __LINE__)
