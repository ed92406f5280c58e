#include "database/code_sets.h"

#include <vector>

namespace tavo {

CodeSet lookupCodeSet(std::span<const std::uint8_t> file, std::int32_t modelKey) {
  CodeSet found;
  if (modelKey == 0) return found;
  const auto count = recordCount(file.size(), codeSetRecordLength, maxCodeSetRecords);
  for (std::int64_t r = 0; r < count; ++r) {
    const auto* rec = file.data() + r * static_cast<std::int64_t>(codeSetRecordLength);
    const std::int32_t key = rec[2] * 256 + rec[0];
    if (key != modelKey || rec[1] >= 2) continue;
    const std::int32_t c = rec[14] * 256 + rec[22];
    if (c > 0 && c <= maxCodeNumber) {
      found.codeNumber = static_cast<std::int16_t>(c);
      found.categoryIndex = rec[8];
    }
  }
  return found;
}

DataFileStatus lookupCodeSet(const std::filesystem::path& dataDir, std::int32_t modelKey,
                             CodeSet& found) {
  std::vector<std::uint8_t> bytes;
  auto status = loadDataFile(dataDir, "zelr8.dat", bytes);
  if (status.ok()) found = lookupCodeSet(bytes, modelKey);
  return status;
}

}  // namespace tavo
