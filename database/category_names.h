// The zelr2.dat reader: the category names of models and code sets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "database/data_files.h"

namespace tavo {

inline constexpr std::size_t categoryCount = 256;

// Always 256 names: line k of the file (ended by CR LF or CR) is category k,
// names past the last line are empty and lines past the 256th are ignored.
// Bytes stay as in the file (an 8-bit code page).
std::vector<std::string> parseCategoryNames(std::span<const std::uint8_t> file);

// The most zelr2.dat may hold: 256 names of a line each, with room to spare.
inline constexpr std::size_t maxCategoryBytes = 1 << 20;

// Reads zelr2.dat from dataDir (`categoryNames`); a file over maxCategoryBytes
// is refused naming the limit.
DataFileResult<std::vector<std::string>> loadCategoryNames(const std::filesystem::path& dataDir);

}  // namespace tavo
