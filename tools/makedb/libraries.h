// The code libraries and their four text tables: newlib.dat, newzel.lib,
// newzel.tim and newzel.bit.
#pragma once

#include "tools/makedb/plan.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavo::gen {

struct LibraryPool {
  std::vector<std::uint8_t> good;                     // enabled and complete; library 114 among them
  std::vector<int> directives;                        // pattern directives in F8, parallel to good
  std::map<Fault, std::vector<std::uint8_t>> faulty;  // libraries that make a build fail
  std::string newlib, newzelLib, newzelTim, newzelBit;

  // The variant-th library that fails for f (variants repeat).
  std::uint8_t failing(Fault f, int variant) const;
};

inline constexpr std::uint8_t library114 = 114;

LibraryPool makeLibraries(std::uint64_t seed, int codeSets);

}  // namespace tavo::gen
