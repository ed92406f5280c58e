/*
 * Fetches one model record as a fixed-size array and derives display values from such bytes. The
 * accessors take a view and keep no state, so they work equally on a loaded record or on a slice
 * of a larger block.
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
  std::ranges::copy(*bytes, record.begin());
  return record;
}

std::string modelName(ModelRecordView rec) { return tavo::unpackText6(modelRecord::name.of(rec)); }

std::uint8_t modelCategory(ModelRecordView rec) { return modelRecord::category.of(rec); }

std::int32_t modelKeyOf(ModelRecordView rec) { return modelRecord::modelKey.of(rec); }

std::int16_t categoryLabelMessage(ModelRecordView rec) { return modelRecord::flags.of(rec) < 128 ? 10 : 11; }

std::string suffixLetter(ModelRecordView rec) {
  // The mask drops bits 6 and 7: flags 161 gives 33, and 33 + 64 is 97, 'a'; 58 gives 'z'.
  const int v = modelRecord::flags.of(rec) & 63;
  if (v < 33 || v > 58) return {};
  return std::string(1, static_cast<char>(v + 64));
}

}  // namespace tavo
