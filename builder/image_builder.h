// The programming image builder: turns one code set into the 448-byte image
// that the remote stores (builder/image_format.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/code_source.h"
#include "builder/image_format.h"
#include "core/result.h"

namespace tavo {

// Why a build gave no image.
enum class BuildFailure {
  none,                // no failure
  noCodeNumber,        // no code source chosen (code number 0): given by the callers
  noSuchCodeSet,       // no key record of that code number
  wrongKeyCount,       // key records found, but not exactly 84
  keyRecordsMissing,   // a data file of the database cannot be found or read:
  codeRecordsMissing,  //   each names its file
  libraryIndexMissing,
  libraryTableMissing,
  timingTableMissing,
  bitPatternTableMissing,
  codeFileNotNamed,       // the code number 4000 chose a code file, and none is named
  codeFileUnreadable,     // the code file cannot be read
  codeFileBadKey,         // a code file record with key index 0 or above 84
  codeRecordMissing,      // a key record points past the end of zelr4.dat
  tooManyCodeRecords,     // more than 6 distinct code records
  tooManyLibraries,       // more than 3 distinct libraries
  noCodedKey,             // no key has a code
  libraryNotEnabled,      // newlib.dat holds the library with enable flag 0
  libraryMissing,         // newlib.dat or newzel.lib has no usable line for the library
  timingSetMissing,       // newzel.tim has no usable line for the timing set
  bitPatternMissing,      // newzel.bit has no usable line for a bit pattern
  valueOutOfRange,        // a library table value does not fit its byte or timing word
  wrongFeatureBlockSize,  // the feature block is not 12 bytes
};

// One line for the user, e.g. "no such code set".
std::string_view describe(BuildFailure f);

// A data file of the code database is missing or cannot be read.
bool isMissingDataFile(BuildFailure f);

// The data file a failure of isMissingDataFile names, e.g. "zelr22.dat"; empty
// for the others.
std::string_view dataFileOf(BuildFailure f);

class ImageBuilder {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // dataDir holds the data files (zelr22.dat, zelr4.dat and the library tables).
  explicit ImageBuilder(std::filesystem::path dataDir = ".");

  // The 448-byte image of a code set or code file, or why there is none. A code
  // set is looked up in zelr22.dat. featureBlock
  // (12 bytes) goes into the image and keeps what the code file's header
  // changed, whether the build succeeds or not.
  Result<Bytes, BuildFailure> build(const CodeSource& source, FeatureBlock& featureBlock) const;

 private:
  // Key entry: key index, key data byte, key type code, then the 6-byte code record
  // (library number, code value, four code bytes). A key index that the source does
  // not supply keeps nine bytes 0x00.
  using KeyEntry = std::array<std::uint8_t, 9>;
  using KeyEntries = std::vector<KeyEntry>;
  static Bytes codeRecordOf(const KeyEntry& entry);

  // The distinct code records of a code set, their libraries in order of first
  // use and the code record table of the image.
  struct CodeRecords {
    std::vector<Bytes> records;
    Bytes libraries;
    Bytes table;
  };

  // All 84 key entries, or why not.
  Result<KeyEntries, BuildFailure> loadKeyEntries(const CodeSource& source, Bytes& featureBlock) const;
  Result<KeyEntries, BuildFailure> loadCodeFile(const std::filesystem::path& codeFilePath,
                                                Bytes& featureBlock) const;
  Result<KeyEntries, BuildFailure> loadDatabaseKeys(std::int16_t codeNumber) const;
  Status<BuildFailure> attachCodeRecords(KeyEntries& keyEntries,
                                         const std::vector<std::uint16_t>& recordNumbers) const;
  static Result<CodeRecords, BuildFailure> collectCodeRecords(const KeyEntries& keyEntries);

  // Fields 0..20 of the line of key in a library table; whenAbsent when the
  // table cannot be read, whenMissing when it has no such line.
  Result<std::vector<std::string>, BuildFailure> findTableLine(std::int16_t key, std::string_view tableName,
                                                               BuildFailure whenAbsent,
                                                               BuildFailure whenMissing) const;
  // The 80-byte record of a library.
  Result<Bytes, BuildFailure> buildLibraryRecord(std::uint8_t library) const;
  Status<BuildFailure> lookUpBitPattern(std::int16_t key, std::span<std::uint8_t> block) const;

  static void packKeyPage(Bytes& image, std::string& keyTypeBits, const KeyEntries& keyEntries,
                          const std::vector<Bytes>& codeRecords, int bankOffset);
  static void setRecordSelector(int slot, const Bytes& codeRecord, const std::vector<Bytes>& codeRecords,
                                std::array<std::string, 3>& selectorPlanes);

  std::filesystem::path dataDir_;
};

}  // namespace tavo
