// Reducing the key entries to at most six distinct code records in at most
// three libraries, and the code record table of the image.
#include <algorithm>

#include "builder/image_builder.h"
#include "builder/image_layout.h"
#include "database/packed_text.h"

namespace tavo {

namespace {
constexpr std::size_t maxRecords = 6;
constexpr std::size_t maxLibraries = 3;
constexpr std::size_t tableSize = imageLayout::recordTable.size;
// Library whose code values enter the table less 1.
constexpr std::uint8_t offsetLibrary = 114;
}  // namespace

Result<ImageBuilder::CodeRecords, BuildFailure> ImageBuilder::collectCodeRecords(
    const KeyEntries& keyEntries) {
  CodeRecords found;
  for (const auto& entry : keyEntries) {
    const Bytes record = codeRecordOf(entry);
    const std::uint8_t library = record[0];
    const std::uint8_t value = record[1];
    if (value == 0 || tavo::findInList(found.records, record) >= 0) continue;
    if (found.records.size() == maxRecords) return fail(BuildFailure::tooManyCodeRecords);
    found.records.push_back(record);
    Bytes& libraries = found.libraries;
    auto slot =
        static_cast<std::size_t>(std::find(libraries.begin(), libraries.end(), library) - libraries.begin());
    if (slot == libraries.size()) {
      libraries.push_back(library);
      if (libraries.size() > maxLibraries) return fail(BuildFailure::tooManyLibraries);
    }
    const auto code = static_cast<std::uint8_t>(library == offsetLibrary ? value - 1 : value);
    found.table.insert(found.table.end(), {record[3], record[2], static_cast<std::uint8_t>(slot), code});
  }
  if (found.records.empty()) return fail(BuildFailure::noCodedKey);
  const Bytes last(found.table.end() - 4, found.table.end());
  while (found.table.size() < tableSize) found.table.insert(found.table.end(), last.begin(), last.end());
  return found;
}

}  // namespace tavo
