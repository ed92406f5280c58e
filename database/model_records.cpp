/*
 * Reads one model record from disk and decodes single fields from its raw bytes, each
 * independently of the others.
 */
#include "database/model_records.h"

#include <algorithm>

#include "database/packed_text.h"

namespace tavo {

DataFileResult<std::array<std::uint8_t, modelRecordLength>> readModelRecord(
    const std::filesystem::path& dataDir, std::int32_t recordNumber) {
  const auto bytes = loadRecord(dataDir, "zelr1.dat", modelRecordLength, recordNumber);
  if (!bytes) return fail(bytes.error());
  std::array<std::uint8_t, modelRecordLength> record{};
  // The copy is bounded only by its source, so loadRecord must not return more than
  // modelRecordLength bytes.
  std::ranges::copy(*bytes, record.begin());
  return record;
}

// Unpacking starts at byte 29, so 255 there also makes modelName empty: its first group is 63.
bool isEmptyModel(ModelRecordView rec) { return rec[29] == 255; }

std::string modelName(ModelRecordView rec) { return tavo::unpackText6(rec.first(30)); }

std::int32_t modelBrandNumber(ModelRecordView rec) { return rec[33] * 256 + rec[30]; }

std::uint8_t modelCategory(ModelRecordView rec) { return rec[31]; }

std::int32_t modelKeyOf(ModelRecordView rec) { return rec[32] * 256 + rec[35]; }

std::int16_t categoryLabelMessage(ModelRecordView rec) { return rec[34] < 128 ? 10 : 11; }

std::string suffixLetter(ModelRecordView rec) {
  // The mask drops the bit categoryLabelMessage tests: byte 161 gives v = 33, so 'a', and message
  // 11.
  const int v = rec[34] & 63;
  if (v < 33 || v > 58) return {};
  return std::string(1, static_cast<char>(v + 64));
}

}  // namespace tavo
