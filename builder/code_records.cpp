// Reducing the key entries to at most six distinct code records in at most
// three libraries, and the code record table of the image.
#include <algorithm>

#include "builder/bintavo.h"
#include "database/Module2.h"

namespace tavo {

namespace {
constexpr std::size_t maxRecords = 6;
constexpr std::size_t maxLibraries = 3;
constexpr std::size_t tableSize = 24;
// Library whose code values enter the table less 1.
constexpr std::uint8_t offsetLibrary = 114;
}  // namespace

bintavo::Bytes bintavo::collectCodeRecords(const std::vector<KeyEntry>& keyEntries,
                                           std::vector<Bytes>& codeRecords, Bytes& codeRecordTable) {
  codeRecords.clear();
  Bytes libraryList;
  for (const auto& entry : keyEntries) {
    const Bytes record = codeRecordOf(entry);
    const std::uint8_t library = record[0];
    const std::uint8_t value = record[1];
    if (value == 0 || Module2::findInList(codeRecords, record) >= 0) continue;
    if (codeRecords.size() == maxRecords) {
      failure_ = BuildFailure::tooManyCodeRecords;
      return {};
    }
    codeRecords.push_back(record);
    auto slot = static_cast<std::size_t>(std::find(libraryList.begin(), libraryList.end(), library) -
                                         libraryList.begin());
    if (slot == libraryList.size()) {
      libraryList.push_back(library);
      if (libraryList.size() > maxLibraries) {
        failure_ = BuildFailure::tooManyLibraries;
        return {};
      }
    }
    const auto code = static_cast<std::uint8_t>(library == offsetLibrary ? value - 1 : value);
    codeRecordTable.insert(codeRecordTable.end(), {record[3], record[2], static_cast<std::uint8_t>(slot), code});
  }
  if (codeRecords.empty()) {
    failure_ = BuildFailure::noCodedKey;
    return {};
  }
  const Bytes last(codeRecordTable.end() - 4, codeRecordTable.end());
  while (codeRecordTable.size() < tableSize) codeRecordTable.insert(codeRecordTable.end(), last.begin(), last.end());
  return libraryList;
}

}  // namespace tavo
