// The model keys and zelr8.dat, which leads each key to a code set.
#pragma once

#include "tools/makedb/key_layout.h"
#include "tools/makedb/plan.h"

#include "database/format_limits.h"
#include "database/record_formats.h"

#include <cstdint>
#include <vector>

namespace tavo::gen {

struct KeyTables {
  Bytes zelr8;
  std::vector<KeyPlan> plans;                          // ascending key
  std::vector<std::vector<std::uint16_t>> byCategory;  // keys of each category
  std::vector<std::uint16_t> all;
};

// wanted keys (1 to 30,000) leading to the given code sets.
KeyTables makeKeys(std::uint64_t seed, int wanted, const std::vector<CodeSetPlan>& codeSets);

}  // namespace tavo::gen
