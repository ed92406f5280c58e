// The 80-byte library record, built from the four library tables.
#include <algorithm>

#include "builder/image_builder.h"
#include "builder/image_layout.h"
#include "builder/text_table.h"
#include "database/data_files.h"
#include "database/table_lines.h"

namespace tavo {

namespace {
namespace layout = imageLayout;

// The failure for a table over maxTableBytes, by the failure for one that is missing.
BuildFailure tooLarge(BuildFailure whenAbsent) {
  // The switch names three of the tables; the default serves the fourth, newzel.bit. A new table
  // needs its own case, or it would be reported as that one.
  switch (whenAbsent) {
    case BuildFailure::libraryIndexMissing:
      return BuildFailure::libraryIndexTooLarge;
    case BuildFailure::libraryTableMissing:
      return BuildFailure::libraryTableTooLarge;
    case BuildFailure::timingTableMissing:
      return BuildFailure::timingTableTooLarge;
    default:
      return BuildFailure::bitPatternTableTooLarge;
  }
}
// Two hexadecimal digits make one byte, so the data field takes twice its size in characters.
constexpr std::size_t dataChars = 2 * layout::libraryData.size;
constexpr std::size_t blockSize = layout::libraryPatternBlockSize;
constexpr std::size_t patternSlots = layout::libraryPatterns.size / blockSize;
}  // namespace

// Callers pass two failures so that a table that cannot be read and a line that is not in it stay
// distinct. A table over the size limit gets a third, derived from whenAbsent.
Result<std::vector<std::string>, BuildFailure> ImageBuilder::findTableLine(std::int16_t key,
                                                                           std::string_view tableName,
                                                                           BuildFailure whenAbsent,
                                                                           BuildFailure whenMissing) const {
  // No table is cached: each lookup reads its table from the top, and no
  // table larger than maxTableBytes is read.
  const auto path = findDataFile(dataDir_, tableName);
  if (path.empty()) return fail(whenAbsent);
  const auto text = readFileWhole(path, maxTableBytes);
  if (!text) return fail(text.error().trouble == FileTrouble::tooLarge ? tooLarge(whenAbsent) : whenAbsent);
  auto fields =
      table::findLine(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), key);
  // findLine reports no usable line by emptying all the fields, so the key field alone tells
  // whether there is one.
  if (fields[0].empty()) return fail(whenMissing);
  return fields;
}

// Fills an 8-byte bit pattern block from the newzel.bit line of key: its four
// words, two hexadecimal digit pairs each.
Status<BuildFailure> ImageBuilder::lookUpBitPattern(std::int16_t key, std::span<std::uint8_t> block) const {
  const auto line =
      findTableLine(key, "newzel.bit", BuildFailure::bitPatternTableMissing, BuildFailure::bitPatternMissing);
  if (!line) return fail(line.error());
  const BitPattern pattern = bitPatternOf(*line);
  for (std::size_t w = 0; w < pattern.words.size(); ++w) {
    const std::string_view digits = pattern.words[w];
    // The word "1A2B" gives 0x1A and 0x2B. A short word is not an error: "1A2" gives 0x1A and
    // 0x02, and "1A" gives 0x1A and 0x00.
    block[2 * w] = table::hexValue(digits.substr(0, std::min<std::size_t>(2, digits.size())));
    block[2 * w + 1] = table::hexValue(digits.size() > 2 ? digits.substr(2, 2) : std::string_view{});
  }
  return Done{};
}

// The newlib.dat line decides whether the library may be used at all, so it is read first. The
// newzel.lib line then supplies the values and the keys into newzel.tim and newzel.bit. Any
// failure returns before the record does, so the caller gets a complete record or none.
Result<ImageBuilder::Bytes, BuildFailure> ImageBuilder::buildLibraryRecord(std::uint8_t library) const {
  const auto enabled =
      findTableLine(library, "newlib.dat", BuildFailure::libraryIndexMissing, BuildFailure::libraryMissing);
  if (!enabled) return fail(enabled.error());
  // An empty field or one without a leading number reads as 0 and so counts as not enabled.
  if (table::numericValue(libraryIndexEntryOf(*enabled).enabled) == 0.0)
    return fail(BuildFailure::libraryNotEnabled);

  const auto libLine =
      findTableLine(library, "newzel.lib", BuildFailure::libraryTableMissing, BuildFailure::libraryMissing);
  if (!libLine) return fail(libLine.error());
  const LibraryDefinition lib = libraryDefinitionOf(*libLine);
  const std::string& f8 = lib.data;

  // The two fields are decimal numbers, not hexadecimal digits: 2 and 5 give 2 x 16 + 5 = 37. The
  // range is checked on the sum, not on each part.
  const auto header =
      table::byteValue(table::numericValue(lib.headerHigh) * 16 + table::numericValue(lib.headerLow));
  const auto timing1 = table::timingWord(table::numericValue(lib.timing1));
  const auto timing2 = table::timingWord(table::numericValue(lib.timing2));
  const auto timingKey = table::byteValue(table::numericValue(lib.timingSet));
  const auto patternKey = table::byteValue(table::numericValue(lib.bitPattern));
  // The length byte holds the size of F8 plus 15, so F8 may have at most 240 characters. Testing
  // the optionals here is what allows them to be dereferenced below.
  if (f8.size() + 15 > 255 || !header || !timing1 || !timing2 || !timingKey || !patternKey)
    return fail(BuildFailure::valueOutOfRange);

  // Starts as zeros, so a byte that no field below covers stays 0.
  Bytes record(layout::libraryRecordSize, 0x00);
  const auto field = [&record](layout::Field f) { return layout::bytesOf(record, f); };
  // Counts the characters of F8 as the table gives them, before padding: 10 characters give 25.
  field(layout::libraryLength)[0] = static_cast<std::uint8_t>(f8.size() + 15);
  field(layout::libraryHeader)[0] = *header;
  const std::uint16_t words[] = {*timing1, *timing2};
  for (std::size_t i = 0; i < layout::libraryTimingWords.size(); ++i) {
    const auto word = field(layout::libraryTimingWords[i]);
    // Low byte first: a timing value of 10 becomes the word 0x4014, stored as 0x14, 0x40.
    word[0] = static_cast<std::uint8_t>(words[i] & 0xFF);
    word[1] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  field(layout::libraryTimingSetKey)[0] = *timingKey;
  field(layout::libraryBitPatternKey)[0] = *patternKey;
  // Library data: F8 padded with "F", two hexadecimal digits a byte.
  const std::string digits = (f8 + std::string(dataChars, 'F')).substr(0, dataChars);
  const auto data = field(layout::libraryData);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = table::hexValue(std::string_view(digits).substr(2 * i, 2));

  const auto timing = findTableLine(*timingKey, "newzel.tim", BuildFailure::timingTableMissing,
                                    BuildFailure::timingSetMissing);
  if (!timing) return fail(timing.error());
  const auto timingBytes = field(layout::libraryTimingBytes);
  const TimingSet timingSet = timingSetOf(*timing);
  // The loop below runs over the bytes of the table line but writes into the record's field, so
  // the two sizes must agree.
  static_assert(timingLine::byteCount == layout::libraryTimingBytes.size);
  for (std::size_t i = 0; i < timingSet.bytes.size(); ++i) {
    const auto value = table::byteValue(table::numericValue(timingSet.bytes[i]));
    if (!value) return fail(BuildFailure::valueOutOfRange);
    timingBytes[i] = *value;
  }

  // Each slot first gets the library's own bit pattern; the directives then replace single slots.
  // A slot that no directive names therefore keeps the default.
  std::array<std::uint8_t, blockSize * patternSlots> patterns{};
  std::array<std::uint8_t, blockSize> block{};
  if (auto found = lookUpBitPattern(*patternKey, block); !found) return fail(found.error());
  for (std::size_t s = 0; s < patternSlots; ++s)
    std::copy(block.begin(), block.end(), patterns.begin() + s * blockSize);

  // Pattern directives: up to four groups "Dxx" at the start of F8; xx mod 64 is
  // the bit pattern key, xx div 64 the slot. Only an upper-case D counts.
  for (std::size_t p = 0; p < 4 * 3; p += 3) {
    // Directives must follow one another without a gap: the first group that does not start with D
    // ends the search, even if another D comes later. The size test also keeps substr from
    // starting beyond the end of F8, where it would throw.
    if (f8.size() < p + 1 || f8[p] != 'D') break;
    // The two characters are hexadecimal: "D41" is 65, so pattern key 1 goes into slot 1. A byte
    // divided by 64 gives slots 0 to 3, so the patterns field must have room for four blocks. If
    // two directives name the same slot, the later one stands.
    const std::uint8_t f = table::hexValue(std::string_view(f8).substr(p + 1, 2));
    if (auto found = lookUpBitPattern(static_cast<std::int16_t>(f % 64), block); !found)
      return fail(found.error());
    std::copy(block.begin(), block.end(), patterns.begin() + (f / 64) * blockSize);
  }
  std::ranges::copy(patterns, field(layout::libraryPatterns).begin());
  return record;
}

}  // namespace tavo
