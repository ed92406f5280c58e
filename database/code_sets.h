// The zelr8.dat reader: the code set of a model key (`lookupCodeSet`).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "database/code_number.h"
#include "database/data_files.h"

namespace tavo {

// zelr8.dat: 24-byte records; key byte 2 x 256 + byte 0, selector byte 1,
// category byte 8, code-set number byte 14 x 256 + byte 22.
inline constexpr std::size_t codeSetRecordLength = 24;
inline constexpr std::int64_t maxCodeSetRecords = 32767;  // records past it are ignored
inline constexpr std::int32_t maxCodeNumber = 4095;

struct CodeSet {
  CodeNumber codeNumber;           // 1..4095
  std::int16_t categoryIndex = 0;  // index into categoryNames
};

// One record that takes part: its model key and a valid code set.
struct CodeSetEntry {
  std::int32_t modelKey = 0;
  CodeSet codeSet;
};

// The entry of one record, or nothing when its selector is not 0 or 1 or its
// code-set number lies outside 1..4095.
std::optional<CodeSetEntry> codeSetEntry(std::span<const std::uint8_t, codeSetRecordLength> record);

// Scans every record: one qualifies when its key is modelKey and its selector
// is 0 or 1; the last qualifying record with 0 < code-set number < 4096 wins.
// None when no record qualifies; key 0 finds none.
std::optional<CodeSet> lookupCodeSet(std::span<const std::uint8_t> file, std::int32_t modelKey);

// The same, reading zelr8.dat from dataDir.
DataFileResult<std::optional<CodeSet>> lookupCodeSet(const std::filesystem::path& dataDir,
                                                     std::int32_t modelKey);

}  // namespace tavo
