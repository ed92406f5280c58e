// The zelr3.dat reader: the brand table built once at start-up, and the
// linked brand of one brand record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/format_limits.h"
#include "database/record_formats.h"

namespace tavo {

// zelr3.dat: records of brandRecord::size bytes (database/record_formats.h).
// The record number is the brand number.
inline constexpr std::size_t brandRecordLength = brandRecord::size;

struct BrandTable {
  std::int16_t brandCount = 0;
  std::vector<std::string> brandNames;     // element i: brand i + 1, exactly as decoded
  std::vector<std::int32_t> brandNumbers;  // element i holds i + 1
};

// The table from the bytes of zelr3.dat (a trailing partial record is left out).
BrandTable parseBrandTable(std::span<const std::uint8_t> file);

// Reads zelr3.dat from dataDir. A file without a whole record is reported as
// DataFileProblem::empty: the database is damaged.
DataFileResult<BrandTable> loadBrandTable(const std::filesystem::path& dataDir);

// The linked brand number of a brand record; 0 when none.
std::int32_t linkedBrandOf(std::span<const std::uint8_t> record);

// Reads record brandNumber of zelr3.dat and gives its linked brand.
DataFileResult<std::int32_t> readLinkedBrand(const std::filesystem::path& dataDir, std::int32_t brandNumber);

// The name of brand b, or an empty text when b is 0 or above brandCount.
std::string brandNameOf(const BrandTable& table, std::int32_t b);

}  // namespace tavo
