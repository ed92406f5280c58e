// The code sets: key records (zelr22.dat) and code records (zelr4.dat), with what
// each set is meant to do in the builder.
#pragma once

#include "tools/makedb/key_layout.h"
#include "tools/makedb/libraries.h"
#include "tools/makedb/plan.h"

#include "database/record_formats.h"

#include <cstdint>
#include <vector>

namespace tavo::gen {

struct CodeSetTables {
  Bytes zelr22;
  Bytes zelr4;
  // Ascending code number; sets with key records and, after them in the same
  // order, numbers that only zelr8.dat names (Fault::noKeyRecords) are merged.
  std::vector<CodeSetPlan> plans;
};

CodeSetTables makeCodeSets(std::uint64_t seed, int count, const LibraryPool& pool);

// distinct libraries drawn from the good ones; with114 puts library 114 among them.
std::vector<std::uint8_t> pickGoodLibraries(Prng& rng, const LibraryPool& pool, int count, bool with114);

}  // namespace tavo::gen
