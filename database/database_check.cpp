#include "database/database_check.h"

#include <system_error>

#include "core/data_lookup.h"
#include "database/brand_table.h"
#include "database/category_names.h"
#include "database/data_files.h"
#include "database/model_records.h"
#include "database/record_formats.h"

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

// Reads the file a block at a time, counting what the check reports; the
// memory used does not grow with the file.
void readContents(std::string_view name, const std::filesystem::path& dir, DatabaseCheck& check,
                  CheckedFile& file) {
  const std::size_t length = recordLengthOf(name);
  const std::size_t blockBytes = length != 0 ? length * 8192 : 256 * 1024;
  std::vector<bool> codeSets(name == "zelr22.dat" ? 65536 : 0);
  const auto read = readInBlocks(file.path, blockBytes, [&](std::span<const std::uint8_t> block) {
    file.size += block.size();
    if (name == "zelr1.dat") {
      for (std::size_t at = 0; at + modelRecordLength <= block.size(); at += modelRecordLength)
        if (!isEmptyModel(ModelRecordView(block.data() + at, modelRecordLength))) ++check.models;
    } else if (name == "zelr22.dat") {
      for (std::size_t at = 0; at + keyRecord::size <= block.size(); at += keyRecord::size) {
        const std::size_t number = keyRecord::codeNumber.of(block.subspan(at));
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
  file.state = FileState::found;
  std::error_code ec;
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
  } else if (length == 0 && file.size == 0) {
    file.state = FileState::noRecord;  // a library table without even its header line
  }
  if (file.state == FileState::noRecord) file.problem = file.path.string() + " holds no record";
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
    check.files.push_back(std::move(file));
  }
  return check;
}

}  // namespace tavo
