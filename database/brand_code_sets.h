// The code sets a brand's models use, most used first: what to try when the
// model itself is not listed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/brand_choice.h"
#include "database/code_number.h"
#include "database/data_files.h"

namespace tavo {

struct BrandCodeSet {
  CodeNumber codeNumber;           // 1..4095
  std::uint8_t categoryIndex = 0;  // from zelr8.dat: index into categoryNames
  std::int32_t models = 0;         // how many of the brand's models use it
  std::string example;             // the name of the first of them, trailing spaces dropped
};

// A kind of appliance among the brand's code sets, with its number of models.
struct CategoryShare {
  std::uint8_t categoryIndex = 0;
  std::int32_t models = 0;
};

struct BrandCodeSets {
  std::vector<BrandCodeSet> codeSets;     // most models first, then lower code number
  std::vector<CategoryShare> categories;  // of every code set, most models first, then lower index
  std::int32_t models = 0;                // the brand's models, in any category
  std::int32_t withoutCodeSet = 0;        // of those, the ones with no code set
};

// The models of one brand and its linked brand count, as in the model search.
// One pass over each file. A model's code set is the one lookupCodeSet gives
// its key; with a category, only models whose code set has that category
// count. A code set whose models' records name different categories is shown
// with the category most of them name (the lower index on a tie).
BrandCodeSets brandCodeSets(std::span<const std::uint8_t> zelr1, std::span<const std::uint8_t> zelr8,
                            const OneBrand& brand, std::optional<std::uint8_t> category = {});

// The same, reading zelr1.dat and zelr8.dat from dataDir.
DataFileResult<BrandCodeSets> brandCodeSets(const std::filesystem::path& dataDir, const OneBrand& brand,
                                            std::optional<std::uint8_t> category = {});

}  // namespace tavo
