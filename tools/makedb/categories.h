// The device categories of zelr2.dat, line k naming category k.
#pragma once

#include "tools/makedb/prng.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::gen {

const std::vector<std::string>& categoryNames();

// Category indexes, as zelr2.dat orders them.
enum Category : std::uint8_t { tv, vcr, sat, dvd, audio, cable, aux, tvVcr, tvDvd, dvbT, cd, amplifier };

// A category drawn with the weights of a typical code database (TV first).
std::uint8_t randomCategory(Prng& rng);

// zelr2.dat: the names, each line ended by CR LF.
std::string categoryFile();

}  // namespace tavo::gen
