#include "builder/image_builder.h"

#include <algorithm>

#include "builder/image_format.h"
#include "builder/key_bank.h"

namespace tavo {

ImageBuilder::ImageBuilder(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

Result<ImageBuilder::Bytes, BuildFailure> ImageBuilder::build(const CodeSource& source,
                                                              FeatureBlock& featureBlock) const {
  namespace layout = imageLayout;
  const auto keyEntries = loadKeyEntries(source, featureBlock);
  if (!keyEntries) return fail(keyEntries.error());
  const auto codeRecords = collectCodeRecords(*keyEntries);
  if (!codeRecords) return fail(codeRecords.error());

  Bytes image(imageSize, 0x00);
  const auto field = [&image](layout::Field f) { return layout::bytesOf(image, f); };
  std::ranges::copy(layout::headerBytes, field(layout::header).begin());
  std::ranges::copy(featureBlock, field(layout::featureBlock).begin());

  // Three library slots; a code set with fewer libraries repeats the last record.
  Bytes record;
  for (std::size_t slot = 0; slot < layout::libraryRecords.size(); ++slot) {
    if (slot < codeRecords->libraries.size()) {
      auto built = buildLibraryRecord(codeRecords->libraries[slot]);
      if (!built) return fail(built.error());
      record = std::move(built).value();
    }
    std::ranges::copy(record, field(layout::libraryRecords[slot]).begin());
  }

  const std::int16_t codeNumber = codeNumberOf(source);
  int c = codeNumber;
  while (c > 999) c -= 1000;
  const auto number = field(layout::codeNumber);
  number[0] = static_cast<std::uint8_t>(c % 256);
  number[1] = static_cast<std::uint8_t>(c / 256);
  number[2] = static_cast<std::uint8_t>(codeNumber / 1000);

  std::string keyTypeBits(8 * layout::keyTypes.size, '0');
  packKeyPage(field(layout::keyBanks[0]), keyTypeBits, *keyEntries, codeRecords->records, 0);
  packKeyPage(field(layout::keyBanks[1]), keyTypeBits, *keyEntries, codeRecords->records,
              keybank::bank2Offset);
  keybank::writeBits(field(layout::keyTypes), keyTypeBits);

  std::ranges::copy(codeRecords->table, field(layout::recordTable).begin());
  std::ranges::fill(field(layout::zeroFill), 0x00);
  std::ranges::fill(field(layout::onesFill), 0xFF);
  writeChecksum(image);
  return image;
}

static_assert(maxTableBytes == 4194304, "the messages of the TooLarge failures name the limit");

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
    case BuildFailure::libraryIndexTooLarge:
      return "newlib.dat is larger than 4 MiB (4194304 bytes), the most a library table may hold";
    case BuildFailure::libraryTableTooLarge:
      return "newzel.lib is larger than 4 MiB (4194304 bytes), the most a library table may hold";
    case BuildFailure::timingTableTooLarge:
      return "newzel.tim is larger than 4 MiB (4194304 bytes), the most a library table may hold";
    case BuildFailure::bitPatternTableTooLarge:
      return "newzel.bit is larger than 4 MiB (4194304 bytes), the most a library table may hold";
  }
  return "unknown failure";
}

}  // namespace tavo
