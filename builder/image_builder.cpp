#include "builder/image_builder.h"

#include <algorithm>

#include "builder/image_format.h"
#include "builder/key_bank.h"

namespace tavo {

namespace {
constexpr std::size_t recordTableOffset = 410;
constexpr std::size_t librarySlots = 3;
}  // namespace

ImageBuilder::ImageBuilder(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

Result<ImageBuilder::Bytes, BuildFailure> ImageBuilder::build(const CodeSource& source,
                                                              FeatureBlock& featureBlock) const {
  // Must come before featureBlock is copied into the image, because loading a code file can change
  // the block.
  const auto keyEntries = loadKeyEntries(source, featureBlock);
  if (!keyEntries) return fail(keyEntries.error());

  Bytes image{0x0F, 0x04, 0x01, 0x50};
  image.reserve(imageSize);
  image.insert(image.end(), featureBlock.begin(), featureBlock.end());

  const auto codeRecords = collectCodeRecords(*keyEntries);
  if (!codeRecords) return fail(codeRecords.error());

  // Three library slots; a code set with fewer libraries repeats the last record.
  Bytes record;
  for (std::size_t slot = 0; slot < librarySlots; ++slot) {
    // record keeps its bytes between turns: with one library, slots 1 and 2 insert what slot 0
    // built. collectCodeRecords gives at least one library on success, so the first turn fills it.
    if (slot < codeRecords->libraries.size()) {
      auto built = buildLibraryRecord(codeRecords->libraries[slot]);
      if (!built) return fail(built.error());
      record = std::move(built).value();
    }
    image.insert(image.end(), record.begin(), record.end());
  }

  const std::int16_t codeNumber = codeNumberOf(source);
  // The last three digits go in low byte first, then the thousands: 2345 leaves c = 345 and gives
  // 89, 1, 2; a code file's 4000 gives 0, 0, 4.
  int c = codeNumber;
  while (c > 999) c -= 1000;
  image.push_back(static_cast<std::uint8_t>(c % 256));
  image.push_back(static_cast<std::uint8_t>(c / 256));
  image.push_back(static_cast<std::uint8_t>(codeNumber / 1000));

  // Four characters for each of 42 slots take 168; the other 16 stay '0', and the whole packs to
  // 23 bytes. Both pages write to this one string, so it is appended only after the second.
  std::string keyTypeBits(184, '0');
  packKeyPage(image, keyTypeBits, *keyEntries, codeRecords->records, 0);
  packKeyPage(image, keyTypeBits, *keyEntries, codeRecords->records, keybank::bank2Offset);
  keybank::appendBits(image, keyTypeBits);

  const Bytes& table = codeRecords->table;
  // With a 12-byte feature block the image is 410 bytes long here (16 + 240 + 3 + 64 + 64 + 23),
  // so these 24 bytes are the ones the table overwrites.
  image.insert(image.end(), 24, 0xFF);
  image.insert(image.end(), 4, 0x00);
  // An empty feature block leaves only 426 bytes where the copy needs 434; the copy is then
  // skipped and the size check below reports the failure.
  if (image.size() >= recordTableOffset + table.size())
    std::copy(table.begin(), table.end(), image.begin() + recordTableOffset);
  image.insert(image.end(), 8, 0xFF);

  // The other parts have fixed lengths, so a total other than 446 points to the feature block.
  if (image.size() != imageSize - 2) return fail(BuildFailure::wrongFeatureBlockSize);
  appendChecksum(image);
  return image;
}

// Rests on dataFileOf: a new missing-file failure needs a case there, or this answers false for
// it.
bool isMissingDataFile(BuildFailure f) { return !dataFileOf(f).empty(); }

std::string_view dataFileOf(BuildFailure f) {
  switch (f) {
    case BuildFailure::keyRecordsMissing:
      return "zelr22.dat";
    case BuildFailure::codeRecordsMissing:
      return "zelr4.dat";
    case BuildFailure::libraryIndexMissing:
      return "newlib.dat";
    case BuildFailure::libraryTableMissing:
      return "newzel.lib";
    case BuildFailure::timingTableMissing:
      return "newzel.tim";
    case BuildFailure::bitPatternTableMissing:
      return "newzel.bit";
    default:
      return {};
  }
}

std::string_view describe(BuildFailure f) {
  switch (f) {
    case BuildFailure::none:
      return "no failure";
    case BuildFailure::noCodeNumber:
      return "no code set chosen (code number 0)";
    case BuildFailure::noSuchCodeSet:
      return "no such code set";
    case BuildFailure::wrongKeyCount:
      return "the code set does not have exactly 84 key records";
    case BuildFailure::keyRecordsMissing:
      return "zelr22.dat is missing or cannot be read";
    case BuildFailure::codeRecordsMissing:
      return "zelr4.dat is missing or cannot be read";
    case BuildFailure::libraryIndexMissing:
      return "newlib.dat is missing or cannot be read";
    case BuildFailure::libraryTableMissing:
      return "newzel.lib is missing or cannot be read";
    case BuildFailure::timingTableMissing:
      return "newzel.tim is missing or cannot be read";
    case BuildFailure::bitPatternTableMissing:
      return "newzel.bit is missing or cannot be read";
    case BuildFailure::codeFileNotNamed:
      return "code number 4000 stands for a code file, and none is named";
    case BuildFailure::codeFileUnreadable:
      return "the code file cannot be read or holds no whole record";
    case BuildFailure::codeFileBadKey:
      return "the code file has a key index outside 1 to 84";
    case BuildFailure::codeRecordMissing:
      return "a key points to a code record that zelr4.dat does not hold";
    case BuildFailure::tooManyCodeRecords:
      return "too many code records (more than 6)";
    case BuildFailure::tooManyLibraries:
      return "too many code libraries (more than 3)";
    case BuildFailure::noCodedKey:
      return "no key of the code set has a code";
    case BuildFailure::libraryNotEnabled:
      return "library not enabled";
    case BuildFailure::libraryMissing:
      return "library not found in the library tables";
    case BuildFailure::timingSetMissing:
      return "timing set not found in newzel.tim";
    case BuildFailure::bitPatternMissing:
      return "bit pattern not found in newzel.bit";
    case BuildFailure::valueOutOfRange:
      return "a library table value does not fit the image";
    case BuildFailure::wrongFeatureBlockSize:
      return "the feature block is not 12 bytes long";
  }
  return "unknown failure";
}

}  // namespace tavo
