#include "database/code_sets.h"

namespace tavo {

std::optional<CodeSetEntry> codeSetEntry(std::span<const std::uint8_t, codeSetRecordLength> rec) {
  if (rec[1] >= 2) return std::nullopt;
  const std::int32_t c = rec[14] * 256 + rec[22];
  const auto number = CodeNumber::of(c);
  if (!number || c > maxCodeNumber) return std::nullopt;
  return CodeSetEntry{rec[2] * 256 + rec[0], {*number, rec[8]}};
}

namespace {
// Lets the qualifying records of a block, in order, overwrite found.
void scanCodeSets(std::span<const std::uint8_t> records, std::int32_t modelKey,
                  std::optional<CodeSet>& found) {
  for (std::size_t at = 0; at + codeSetRecordLength <= records.size(); at += codeSetRecordLength) {
    const auto entry = codeSetEntry(records.subspan(at).first<codeSetRecordLength>());
    if (entry && entry->modelKey == modelKey) found = entry->codeSet;
  }
}
}  // namespace

std::optional<CodeSet> lookupCodeSet(std::span<const std::uint8_t> file, std::int32_t modelKey) {
  std::optional<CodeSet> found;
  if (modelKey == 0) return found;
  const auto count = recordCount(file.size(), codeSetRecordLength, maxCodeSetRecords);
  scanCodeSets(file.first(static_cast<std::size_t>(count) * codeSetRecordLength), modelKey, found);
  return found;
}

DataFileResult<std::optional<CodeSet>> lookupCodeSet(const std::filesystem::path& dataDir,
                                                     std::int32_t modelKey) {
  std::optional<CodeSet> found;
  const auto scanned = scanRecords(dataDir, "zelr8.dat", codeSetRecordLength, maxCodeSetRecords,
                                   [&](std::span<const std::uint8_t> block, std::int64_t) {
                                     if (modelKey != 0) scanCodeSets(block, modelKey, found);
                                     return true;
                                   });
  if (!scanned) return fail(scanned.error());
  return found;
}

}  // namespace tavo
