/*
 * Builds the 448-byte image of one code set from the tables in the data folder or from a code
 * file. creabin appends the parts strictly in order, since every position follows from the lengths
 * before it: header, feature block, three library records, code number, two key pages with their
 * type bits, code record table and checksum. A step that fails ends the build with an empty
 * result, and lastFailure() gives the reason, which describe() turns into text.
 */
#include "builder/bintavo.h"

#include <algorithm>

#include "builder/key_bank.h"
#include "builder/text_table.h"

namespace tavo {

namespace {
constexpr std::size_t imageSize = 448;
// The sum of the parts before it: 4 header + 12 feature + 3 * 80 library + 3 code number + 128 for
// the two key pages + 23 bytes of type bits = 410.
constexpr std::size_t recordTableOffset = 410;
constexpr std::size_t libraryRecordSize = 80;
}  // namespace

bintavo::bintavo(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)), lineFields(table::fieldCount) {}

BuildFailure bintavo::lastFailure() const { return failure_; }

// Stores the reason and returns the empty image, so a caller can do both in one return statement.
bintavo::Bytes bintavo::fail(BuildFailure f) {
  failure_ = f;
  return {};
}

std::vector<std::uint8_t> bintavo::creabin(std::string_view /*mtm*/, std::int16_t codice,
                                           const std::filesystem::path& fileload,
                                           std::vector<std::uint8_t>& strfeature) {
  // Cleared first so that a reason from an earlier build cannot pass for one of this build.
  failure_ = BuildFailure::none;
  std::vector<KeyEntry> keyEntries;
  const std::int16_t count = loadKeyEntries(codice, fileload, keyEntries, strfeature);
  if (count != 84) {
    // A more exact reason set while loading is kept. Otherwise 0 records means an unknown code
    // set, and any other count, such as 83, a wrong number of keys.
    if (failure_ == BuildFailure::none) failure_ = count == 0 ? BuildFailure::noSuchCodeSet : BuildFailure::keyCount;
    return {};
  }

  Bytes image{0x0F, 0x04, 0x01, 0x50};
  image.reserve(imageSize);
  // Copied only after loadKeyEntries, which is also handed the block, so the image takes it as it
  // stands after loading.
  image.insert(image.end(), strfeature.begin(), strfeature.end());

  std::vector<Bytes> codeRecords;
  Bytes codeRecordTable;
  const Bytes libraryList = collectCodeRecords(keyEntries, codeRecords, codeRecordTable);
  if (libraryList.empty()) return {};

  // Three library slots; a code set with fewer libraries repeats the last record.
  Bytes record;
  // The record outlives each pass, which makes the repeat work: libraries A and B fill the slots
  // as A, B, B.
  for (std::size_t slot = 0; slot < 3; ++slot) {
    if (slot < libraryList.size()) {
      record = buildLibraryRecord(libraryList[slot]);
      if (record.size() != libraryRecordSize) return {};
    }
    image.insert(image.end(), record.begin(), record.end());
  }

  // The number is stored as its last three decimal digits, low byte first, and then its thousands:
  // 2345 gives 345, so 89 and 1, followed by 2.
  int c = codice;
  while (c > 999) c -= 1000;
  image.push_back(static_cast<std::uint8_t>(c % 256));
  image.push_back(static_cast<std::uint8_t>(c / 256));
  image.push_back(static_cast<std::uint8_t>(codice / 1000));

  // Both key pages write into this one string, so it is appended only after the second: 184 bits
  // make 23 bytes.
  std::string keyTypeBits(184, '0');
  packKeyPage(image, keyTypeBits, keyEntries, codeRecords, 0);
  packKeyPage(image, keyTypeBits, keyEntries, codeRecords, keybank::bank2Offset);
  keybank::appendBits(image, keyTypeBits);

  // These 28 bytes reserve offsets 410 to 437, and the code record table is then copied over their
  // start. The eight bytes after them are appended later, so the table cannot reach them.
  image.insert(image.end(), 24, 0xFF);
  image.insert(image.end(), 4, 0x00);
  if (image.size() >= recordTableOffset + codeRecordTable.size())
    std::copy(codeRecordTable.begin(), codeRecordTable.end(), image.begin() + recordTableOffset);
  image.insert(image.end(), 8, 0xFF);

  // The checksum adds the last two bytes, so 446 are due here. A feature block of 13 bytes would
  // give 447 and shift everything behind it.
  if (image.size() != imageSize - 2) return fail(BuildFailure::featureBlockSize);
  appendChecksum(image);
  return image;
}

std::string_view describe(BuildFailure f) {
  switch (f) {
    case BuildFailure::none: return "no failure";
    case BuildFailure::noCodeNumber: return "no code set chosen (code number 0)";
    case BuildFailure::noSuchCodeSet: return "no such code set";
    case BuildFailure::keyCount: return "the code set does not have exactly 84 key records";
    case BuildFailure::dataFileMissing: return "a data file of the code database is missing or unreadable";
    case BuildFailure::codeFileUnreadable: return "the code file cannot be read or holds no whole record";
    case BuildFailure::codeFileBadKey: return "the code file has a key index outside 1 to 84";
    case BuildFailure::codeRecordMissing: return "a key points to a code record that zelr4.dat does not hold";
    case BuildFailure::tooManyCodeRecords: return "too many code records (more than 6)";
    case BuildFailure::tooManyLibraries: return "too many code libraries (more than 3)";
    case BuildFailure::noCodedKey: return "no key of the code set has a code";
    case BuildFailure::libraryNotEnabled: return "library not enabled";
    case BuildFailure::libraryMissing: return "library not found in the library tables";
    case BuildFailure::timingSetMissing: return "timing set not found in newzel.tim";
    case BuildFailure::bitPatternMissing: return "bit pattern not found in newzel.bit";
    case BuildFailure::valueOutOfRange: return "a library table value does not fit the image";
    case BuildFailure::featureBlockSize: return "the feature block is not 12 bytes long";
  }
  // Reached only by a value that is none of the enumerators; the switch has no default, so
  // compilers can warn when a new one is not handled.
  return "unknown failure";
}

}  // namespace tavo
