// The zelr1.dat reader: model records and their fields.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/format_limits.h"
#include "database/record_formats.h"

namespace tavo {

// zelr1.dat: records of modelRecord::size bytes, numbered from 1
// (database/record_formats.h).
inline constexpr std::size_t modelRecordLength = modelRecord::size;

using ModelRecordView = std::span<const std::uint8_t, modelRecordLength>;

// Reads the single record recordNumber of zelr1.dat.
DataFileResult<std::array<std::uint8_t, modelRecordLength>> readModelRecord(
    const std::filesystem::path& dataDir, std::int32_t recordNumber);

// The name's last byte 255: an empty record, skipped by every scan.
inline bool isEmptyModel(ModelRecordView rec) { return modelRecord::emptyMark.of(rec) == modelRecord::empty; }
// The stored name unpacked, separators kept.
std::string modelName(ModelRecordView rec);
inline std::int32_t modelBrandNumber(ModelRecordView rec) { return modelRecord::brand.of(rec); }
// Index into categoryNames.
std::uint8_t modelCategory(ModelRecordView rec);
std::int32_t modelKeyOf(ModelRecordView rec);
// Message number of the category label: 10 when the flags are below 128, else 11.
std::int16_t categoryLabelMessage(ModelRecordView rec);
// The suffix letter 'a'..'z' when v = flags AND 63 lies in 33..58, else "".
std::string suffixLetter(ModelRecordView rec);

}  // namespace tavo
