// Gathering the 84 key entries of a code set from zelr22.dat and zelr4.dat.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "database/data_files.h"

namespace tavo {

namespace {
// Of the 13 bytes, counted from 0, the scan uses the key number in 1, the code number in 2 (high)
// and 7 (low), the code record number in 10 (high) and 5 (low), and two bytes of the entry itself
// in 11 and 12.
constexpr std::size_t keyRecordSize = 13;
constexpr std::size_t codeRecordSize = 6;
}  // namespace

// Picks the loader by the kind of source. Only the code file branch is handed featureBlock; for a
// database code set it stays as the caller passed it. A further kind of source would need its own
// branch, since std::get throws for it.
Result<ImageBuilder::KeyEntries, BuildFailure> ImageBuilder::loadKeyEntries(const CodeSource& source,
                                                                            Bytes& featureBlock) const {
  if (const auto* file = std::get_if<CodeFile>(&source)) {
    if (!file->codeFilePath) return fail(BuildFailure::codeFileNotNamed);
    return loadCodeFile(*file->codeFilePath, featureBlock);
  }
  return loadDatabaseKeys(std::get<DatabaseCodeSet>(source).codeNumber().value());
}

// Works in two passes: the scan sets bytes 0 to 2 of each entry and notes its code record number,
// then attachCodeRecords fills the other six bytes. The notes are needed because KeyEntry has no
// place for that number.
Result<ImageBuilder::KeyEntries, BuildFailure> ImageBuilder::loadDatabaseKeys(std::int16_t codeNumber) const {
  // zelr22.dat has no index: every record is looked at, a block at a time.
  KeyEntries keyEntries(keyCount, KeyEntry{});
  std::vector<std::uint16_t> recordNumbers(keyCount, 0);
  long count = 0;
  const auto scanned =
      scanRecords(dataDir_, "zelr22.dat", keyRecordSize, INT64_MAX,
                  [&](std::span<const std::uint8_t> block, std::int64_t) {
                    for (std::size_t r = 0; r + keyRecordSize <= block.size(); r += keyRecordSize) {
                      const std::uint8_t* b = block.data() + r;
                      // The high and low bytes stand apart in the record: b[2] = 1 and b[7] = 44
                      // give code number 300.
                      if (b[2] * 256 + b[7] != codeNumber) continue;
                      const int k = b[1];
                      // Keys count from 1 and entries from 0, so this check keeps the index below
                      // within both vectors. A record it skips is not counted either.
                      if (k < 1 || k > keyCount) continue;
                      const auto i = static_cast<std::size_t>(k - 1);
                      keyEntries[i] = KeyEntry{b[1], b[11], b[12], 0, 0, 0, 0, 0, 0};
                      recordNumbers[i] = static_cast<std::uint16_t>(b[10] * 256 + b[5]);
                      ++count;
                    }
                    return true;
                  });
  if (!scanned.ok()) return fail(BuildFailure::keyRecordsMissing);
  if (count == 0) return fail(BuildFailure::noSuchCodeSet);
  if (count != keyCount) return fail(BuildFailure::wrongKeyCount);
  if (auto attached = attachCodeRecords(keyEntries, recordNumbers); !attached) return fail(attached.error());
  return keyEntries;
}

// Fills bytes 3..8 of each entry with its record of zelr4.dat (record 0: none).
Status<BuildFailure> ImageBuilder::attachCodeRecords(KeyEntries& keyEntries,
                                                     const std::vector<std::uint16_t>& recordNumbers) const {
  std::ifstream codes;
  // Stays 0 until zelr4.dat is opened, which happens at the first record needed: a code set whose
  // record numbers are all 0 does not need that file.
  std::size_t available = 0;
  for (std::size_t i = 0; i < keyEntries.size(); ++i) {
    const std::uint16_t r = recordNumbers[i];
    if (r == 0) continue;
    // The keys share a few code records: each is read once.
    const auto same =
        std::find(recordNumbers.begin(), recordNumbers.begin() + static_cast<std::ptrdiff_t>(i), r);
    // When no earlier key has this number, find returns position i and the record is read below.
    // Otherwise entry j is already complete, because the loop goes upwards and returns at the
    // first failure.
    if (const auto j = static_cast<std::size_t>(same - recordNumbers.begin()); j < i) {
      std::copy_n(keyEntries[j].begin() + 3, codeRecordSize, keyEntries[i].begin() + 3);
      continue;
    }
    if (!codes.is_open()) {
      const auto codeFile = findDataFile(dataDir_, "zelr4.dat");
      std::error_code ec;
      const auto size = codeFile.empty() ? 0 : std::filesystem::file_size(codeFile, ec);
      if (!codeFile.empty() && !ec) codes.open(codeFile, std::ios::binary);
      if (!codes.is_open()) return fail(BuildFailure::codeRecordsMissing);
      // Whole records only: a file of 20 bytes has 3, and its last 2 bytes are out of reach.
      available = static_cast<std::size_t>(size) / codeRecordSize;
    }
    // A record that is not there must not become six zero bytes in an image.
    if (r > available) return fail(BuildFailure::codeRecordMissing);
    // Record numbers start at 1, so record 5 begins at byte 24. The skip of record 0 above keeps
    // the subtraction from wrapping round.
    codes.seekg(static_cast<std::streamoff>((r - 1u) * codeRecordSize));
    if (!codes.read(reinterpret_cast<char*>(keyEntries[i].data() + 3), codeRecordSize))
      return fail(BuildFailure::codeRecordsMissing);
  }
  return Done{};
}

ImageBuilder::Bytes ImageBuilder::codeRecordOf(const KeyEntry& entry) {
  return Bytes(entry.begin() + 3, entry.end());
}

}  // namespace tavo
