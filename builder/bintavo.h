// The programming image builder: turns one code set into the 448-byte image
// that the remote stores.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Why the last build gave no image.
enum class BuildFailure {
  none,
  noCodeNumber,        // code number 0
  noSuchCodeSet,       // no key record of that code number
  keyCount,            // key records found, but not exactly 84
  dataFileMissing,     // a data file of the database cannot be found or read
  codeFileUnreadable,  // code number 4000 and the code file cannot be read
  codeFileBadKey,      // a code file record with key index 0 or above 84
  codeRecordMissing,   // a key record points past the end of zelr4.dat
  tooManyCodeRecords,  // more than 6 distinct code records
  tooManyLibraries,    // more than 3 distinct libraries
  noCodedKey,          // no key has a code
  libraryNotEnabled,   // newlib.dat holds the library with enable flag 0
  libraryMissing,      // newlib.dat or newzel.lib has no usable line for the library
  timingSetMissing,    // newzel.tim has no usable line for the timing set
  bitPatternMissing,   // newzel.bit has no usable line for a bit pattern
  valueOutOfRange,     // a library table value does not fit its byte or timing word
  featureBlockSize,    // the feature block is not 12 bytes
};

// One line for the user, e.g. "no such code set".
std::string_view describe(BuildFailure f);

class bintavo {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // dataDir holds the data files (zelr22.dat, zelr4.dat and the library tables).
  explicit bintavo(std::filesystem::path dataDir = ".");

  // 448 bytes, or empty when the build fails; strfeature (12 bytes) keeps what the
  // code file's header changed. mtm ("r8" or "r9") does not change the image.
  // codice 4000 reads the code file fileload, 0 selects nothing, any other value
  // is looked up in zelr22.dat.
  std::vector<std::uint8_t> creabin(std::string_view mtm, std::int16_t codice,
                                    const std::filesystem::path& fileload,
                                    std::vector<std::uint8_t>& strfeature);

  BuildFailure lastFailure() const;

 private:
  // Key entry: key index, key data byte, key type code, then the 6-byte code record
  // (library number, code value, four code bytes). A key index that the source does
  // not supply keeps nine bytes 0x00.
  using KeyEntry = std::array<std::uint8_t, 9>;
  static Bytes codeRecordOf(const KeyEntry& entry);

  std::int16_t loadKeyEntries(std::int16_t codice, const std::filesystem::path& fileload,
                              std::vector<KeyEntry>& keyEntries, Bytes& strfeature);
  std::int16_t loadCodeFile(const std::filesystem::path& fileload, std::vector<KeyEntry>& keyEntries,
                            Bytes& strfeature);
  std::int16_t loadDatabaseKeys(std::int16_t codice, std::vector<KeyEntry>& keyEntries);
  bool attachCodeRecords(std::vector<KeyEntry>& keyEntries, const std::vector<std::uint16_t>& recordNumbers);
  // The distinct library numbers in order of first use; empty on failure.
  Bytes collectCodeRecords(const std::vector<KeyEntry>& keyEntries, std::vector<Bytes>& codeRecords,
                           Bytes& codeRecordTable);

  // Leaves the line of key in lineFields (all empty when there is none).
  void findTableLine(std::int16_t key, std::string_view tableName);
  // The 80-byte record of a library; empty on failure.
  Bytes buildLibraryRecord(std::uint8_t library);
  bool lookUpBitPattern(std::int16_t key, std::span<std::uint8_t> block);

  void packKeyPage(Bytes& image, std::string& keyTypeBits, const std::vector<KeyEntry>& keyEntries,
                   const std::vector<Bytes>& codeRecords, int bankOffset) const;
  static void setRecordSelector(int slot, const Bytes& codeRecord, const std::vector<Bytes>& codeRecords,
                                std::array<std::string, 3>& selectorPlanes);
  static void appendChecksum(Bytes& image);

  Bytes fail(BuildFailure f);

  std::filesystem::path dataDir_;
  std::vector<std::string> lineFields;  // fields 0..20 of the last line found
  bool tableUnreadable_ = false;        // the last lookup could not read its table
  BuildFailure failure_ = BuildFailure::none;
};

}  // namespace tavo
