// Model names as a catalogue of remote codes lists them: a brand prefix, series
// letters and numbers, and the separators - . / and blanks.
#pragma once

#include "tools/makedb/prng.h"

#include <cstdint>
#include <string>

namespace tavo::gen {

inline constexpr std::size_t modelNameLimit = 40;

// A name of at most 40 characters for a model of the given category.
std::string modelName(Prng& rng, const std::string& prefix, std::uint8_t category);

}  // namespace tavo::gen
