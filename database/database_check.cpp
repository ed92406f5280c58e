#include "database/database_check.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "core/data_lookup.h"
#include "database/brand_table.h"
#include "database/category_names.h"
#include "database/code_sets.h"
#include "database/data_files.h"
#include "database/model_records.h"
#include "database/record_formats.h"
#include "database/table_lines.h"
#include "database/text_lines.h"

namespace tavo {

std::string_view describe(FileState state) {
  switch (state) {
    case FileState::found:
      return "found";
    case FileState::missing:
      return "missing";
    case FileState::unreadable:
      return "unreadable";
    case FileState::partial:
      return "not whole records";
    case FileState::noRecord:
      return "holds no record";
    case FileState::tooLarge:
      return "too large";
  }
  return "?";
}

namespace {

// Record length of the fixed-record files; 0 for the text files.
std::size_t recordLengthOf(std::string_view name) {
  if (name == "zelr1.dat") return modelRecordLength;
  if (name == "zelr3.dat") return brandRecordLength;
  if (name == "zelr4.dat") return codeRecord::size;
  if (name == "zelr8.dat") return codeSetRecord::size;
  if (name == "zelr22.dat") return keyRecord::size;
  return 0;
}

// The most a file may hold: the records the format can number, or the bytes
// a text file may have.
std::uintmax_t sizeLimitOf(std::string_view name) {
  const auto records = [](std::int64_t count, std::size_t length) {
    return static_cast<std::uintmax_t>(count) * length;
  };
  if (name == "zelr1.dat") return records(maxModelRecords, modelRecord::size);
  if (name == "zelr3.dat") return records(maxBrandRecords, brandRecord::size);
  if (name == "zelr4.dat") return records(maxCodeRecords, codeRecord::size);
  if (name == "zelr8.dat") return records(maxCodeSetRecords, codeSetRecord::size);
  if (name == "zelr22.dat") return records(maxKeyRecords, keyRecord::size);
  if (name == "zelr2.dat") return maxCategoryBytes;
  return maxTableBytes;
}

// A record that some reader can use: a model that is not empty, a code set
// that takes part, a key of a code set; every brand and code record counts.
bool usableRecord(std::string_view name, std::span<const std::uint8_t> record) {
  if (name == "zelr1.dat") return !isEmptyModel(ModelRecordView(record.data(), modelRecordLength));
  if (name == "zelr8.dat") return codeSetEntry(record.first<codeSetRecordLength>()).has_value();
  if (name == "zelr22.dat") {
    const std::uint8_t key = keyRecord::keyIndex.of(record);
    return key >= 1 && key <= keyCount;
  }
  return true;
}

// What a file that holds nothing to use lacks.
std::string nothingToUse(std::string_view name) {
  if (name == "zelr1.dat") return "holds no model record that is not empty";
  if (name == "zelr8.dat") return "holds no code-set record that takes part";
  if (name == "zelr22.dat") return "holds no key record of a key 1 to " + std::to_string(keyCount);
  if (recordLengthOf(name) != 0 || name == "zelr3.dat") return "holds no record";
  return "holds no line that a lookup can find";
}

// Whether a library table's text holds a line that a lookup can find: past
// the header, one whose required field is not empty.
bool holdsUsableLine(std::string_view text) {
  const auto lines = splitLines(text);
  for (std::size_t l = 1; l < lines.size(); ++l)
    if (lineCounts(lines[l])) return true;
  return false;
}

// Reads the file a block at a time, counting what the check reports; the
// memory used does not grow with a record file, a library table's text is kept
// for its lines, and a file over its limit is not read at all.
void readContents(std::string_view name, const std::filesystem::path& dir, DatabaseCheck& check,
                  CheckedFile& file) {
  const std::size_t length = recordLengthOf(name);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file.path, ec);
  if (!ec && size > sizeLimitOf(name)) {
    file.size = size;
    file.state = FileState::tooLarge;
    file.problem = file.path.string() + " is larger than " + std::to_string(sizeLimitOf(name)) +
                   " bytes, the most " + std::string(name) + " may hold (" + std::to_string(size) + " bytes)";
    return;
  }
  const std::size_t blockBytes = length != 0 ? length * 8192 : 256 * 1024;
  std::vector<bool> codeSets(name == "zelr22.dat" ? 65536 : 0);
  std::int64_t usable = 0;
  const bool libraryTable = length == 0 && name != "zelr2.dat";
  std::string text;
  const auto read = readInBlocks(file.path, blockBytes, [&](std::span<const std::uint8_t> block) {
    file.size += block.size();
    if (libraryTable && text.size() < maxTableBytes)
      text.append(reinterpret_cast<const char*>(block.data()),
                  std::min(block.size(), maxTableBytes - text.size()));
    for (std::size_t at = 0; length != 0 && at + length <= block.size(); at += length) {
      const auto record = block.subspan(at, length);
      if (usableRecord(name, record)) ++usable;
      if (name == "zelr22.dat") {
        const std::size_t number = keyRecord::codeNumber.of(record);
        if (!codeSets[number]) ++check.codeSets;
        codeSets[number] = true;
      }
    }
    return true;
  });
  if (!read) {
    file.state = FileState::unreadable;
    file.problem = read.reason();
    return;
  }
  if (name == "zelr1.dat") check.models = static_cast<int>(std::min<std::int64_t>(usable, INT32_MAX));
  file.state = FileState::found;
  if (name == "zelr1.dat") check.date = std::filesystem::last_write_time(file.path, ec);
  if (length != 0 && file.size % length != 0) {
    file.state = FileState::partial;
    file.problem = file.path.string() + " is not whole records of " + std::to_string(length) + " bytes (" +
                   std::to_string(file.size) + " bytes)";
  }
  if (name == "zelr3.dat") {
    const auto brands = loadBrandTable(dir);
    check.brands = brands ? brands->brandCount : 0;
    if (check.brands == 0) file.state = FileState::noRecord;
  } else if (name == "zelr2.dat") {
    const auto names = loadCategoryNames(dir);
    if (!names) {
      file.state = FileState::unreadable;
      file.problem = names.reason();
      return;
    }
    for (const auto& category : *names)
      if (!category.empty()) ++check.categories;
  } else if (libraryTable ? !holdsUsableLine(text) : usable == 0) {
    file.state = FileState::noRecord;
  }
  if (file.state == FileState::noRecord) file.problem = file.path.string() + " " + nothingToUse(name);
}

}  // namespace

bool DatabaseCheck::sound() const {
  for (const auto& f : files)
    if (f.state != FileState::found) return false;
  return true;
}

DatabaseCheck checkDatabase(const std::filesystem::path& dir) {
  DatabaseCheck check;
  for (std::string_view name : databaseFileNames) {
    CheckedFile file;
    file.name = name;
    if (const auto found = locateDataFile(dir, name); !found) {
      const FileTrouble trouble = found.error().trouble;
      const bool missing = trouble == FileTrouble::missing || trouble == FileTrouble::noFolder;
      file.state = missing ? FileState::missing : FileState::unreadable;
      file.problem = found.reason();
    } else {
      file.path = *found;
      readContents(name, dir, check, file);
    }
    // A file that was not found gets an entry as well, which keeps the entries the same in number
    // and order for any folder. installDatabase compares two checks index by index and depends on
    // that.
    check.files.push_back(std::move(file));
  }
  return check;
}

}  // namespace tavo
