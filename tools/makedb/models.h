// The model records (zelr1.dat).
#pragma once

#include "tools/makedb/brands.h"
#include "tools/makedb/keys.h"
#include "tools/makedb/plan.h"

#include <cstdint>
#include <vector>

namespace tavo::gen {

// count records: the brands' models in brand order, with empty records and records
// of brand 0 or past the last brand among them (noted in the plan).
Bytes modelFile(std::uint64_t seed, int count, const std::vector<Brand>& brands, const KeyTables& keys,
                Plan& plan);

}  // namespace tavo::gen
