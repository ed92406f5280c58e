// The sample-database generator: from a seed and sizes, a complete database of
// record files, library tables and code files, and the plan behind it.
#pragma once

#include "tools/makedb/plan.h"

#include "database/format_limits.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::gen {

struct Options {
  std::uint64_t seed = 1;
  int brands = 40;
  int models = 400;
  int codeSets = 24;
};

inline constexpr int maxBrands = static_cast<int>(maxBrandRecords);
inline constexpr int maxModels = 1000000;
inline constexpr int maxCodeSets = maxCodeNumber;

// The folder, inside the database folder, that holds the code files.
inline constexpr std::string_view codeFolder = "codes";

// The preset of the sample database that comes with the tool.
Options sampleOptions();

// Empty when the sizes are within the limits, else a one-line reason.
std::string checkOptions(const Options& options);

struct OutputFile {
  std::string name;  // relative to the database folder, "/" between folders
  std::vector<std::uint8_t> bytes;
};

struct Database {
  std::vector<OutputFile> files;
  Plan plan;

  const OutputFile* find(std::string_view name) const;
};

// Same options, same bytes, on every machine. The options must pass checkOptions.
Database generateDatabase(const Options& options);

// Writes every file into dir (created when missing). False with a reason on failure.
bool writeDatabase(const Database& db, const std::filesystem::path& dir, std::string& error);

}  // namespace tavo::gen
