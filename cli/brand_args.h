// A brand on the command line: its record number, or its name as the brand
// entry finds it.
#pragma once

#include <cstdint>
#include <string>

#include "cli/cli_common.h"
#include "cli/stopped.h"
#include "core/result.h"
#include "database/brand_choice.h"
#include "database/brand_code_sets.h"
#include "database/brand_table.h"

namespace tavo::cli {

struct ChosenBrand {
  BrandChoice brand;
  std::string name;  // the stored name; empty for every brand
};

// Whether the every-brand entry (0 or an empty name) is taken.
enum class EveryBrandArg { allowed, refused };

// A whole number is a brand number (0 to brandCount); any other text is a name,
// found exactly and without regard to case, else the similar brands are listed
// on the error stream (status 1). Problems are said on the error stream.
Result<ChosenBrand, Stopped> chooseBrand(const Invocation& inv, const BrandTable& table,
                                         const std::string& typed, std::string_view command,
                                         EveryBrandArg every);

// The code sets of the brand typed (every brand refused), in the category
// when one is given; a brand with none is said on the error stream (status 1).
Result<BrandCodeSets, Stopped> codeSetsToTry(const Invocation& inv, const std::string& typed,
                                             std::optional<std::uint8_t> category, std::string_view command);

// The value of --category: a category number from 0 to 255, or what is wrong.
Result<std::uint8_t> parseCategory(std::string_view text);

// "give BRAND as a number from 0 to N or as a name" and the like, for --help.
extern const std::string_view brandArgHelp;

}  // namespace tavo::cli
