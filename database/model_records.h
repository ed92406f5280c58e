// The zelr1.dat reader: model records and their fields.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "database/data_files.h"

namespace tavo {

// zelr1.dat: 36-byte records, numbered from 1. Bytes count from 0.
inline constexpr std::size_t modelRecordLength = 36;
// The record count is a 32-bit signed number: records past it are ignored.
inline constexpr std::int64_t maxModelRecords = 2147483647;

using ModelRecordView = std::span<const std::uint8_t, modelRecordLength>;

// Reads the single record recordNumber of zelr1.dat.
DataFileResult<std::array<std::uint8_t, modelRecordLength>> readModelRecord(
    const std::filesystem::path& dataDir, std::int32_t recordNumber);

// Byte 29 = 255: an empty record, skipped by every scan.
bool isEmptyModel(ModelRecordView rec);
// The stored name, bytes 0-29 unpacked, separators kept.
std::string modelName(ModelRecordView rec);
// Byte 33 x 256 + byte 30.
std::int32_t modelBrandNumber(ModelRecordView rec);
// Byte 31: index into categoryNames.
std::uint8_t modelCategory(ModelRecordView rec);
// Byte 32 x 256 + byte 35.
std::int32_t modelKeyOf(ModelRecordView rec);
// Message number of the category label: 10 when byte 34 is below 128, else 11.
std::int16_t categoryLabelMessage(ModelRecordView rec);
// The suffix letter 'a'..'z' when v = byte 34 AND 63 lies in 33..58, else "".
std::string suffixLetter(ModelRecordView rec);

}  // namespace tavo
