// The score table shared by the brand search and the model search.
#pragma once

#include <cstdint>
#include <vector>

namespace tavo {

// Parallel tables: element i is slot i + 1. matchRecords holds a brand number
// (brand search) or a zelr1.dat record number (model search).
struct MatchTable {
  std::vector<std::int32_t> matchScores;
  std::vector<std::int32_t> matchRecords;
};

}  // namespace tavo
