#include "database/database_check.h"

#include <set>
#include <system_error>

#include "core/data_lookup.h"
#include "database/brand_table.h"
#include "database/category_names.h"
#include "database/data_files.h"
#include "database/model_records.h"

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
  if (name == "zelr4.dat") return 6;
  if (name == "zelr8.dat") return 24;
  if (name == "zelr22.dat") return 13;
  return 0;
}

void countContents(std::string_view name, std::span<const std::uint8_t> bytes, DatabaseCheck& check,
                   CheckedFile& file) {
  if (name == "zelr3.dat") {
    check.brands = parseBrandTable(bytes).brandCount;
    if (check.brands == 0) file.state = FileState::noRecord;
  } else if (name == "zelr1.dat") {
    for (std::size_t at = 0; at + modelRecordLength <= bytes.size(); at += modelRecordLength)
      if (!isEmptyModel(ModelRecordView(bytes.data() + at, modelRecordLength))) ++check.models;
  } else if (name == "zelr22.dat") {
    std::set<int> numbers;
    for (std::size_t at = 0; at + 13 <= bytes.size(); at += 13)
      numbers.insert(bytes[at + 2] * 256 + bytes[at + 7]);
    check.codeSets = static_cast<int>(numbers.size());
  } else if (name == "zelr2.dat") {
    for (const auto& category : parseCategoryNames(bytes))
      if (!category.empty()) ++check.categories;
  } else if (recordLengthOf(name) == 0 && bytes.empty()) {
    file.state = FileState::noRecord;  // a library table without even its header line
  }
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
    file.path = findDataFile(dir, name);
    if (file.path.empty()) {
      file.problem = file.name + " is missing";
      check.files.push_back(std::move(file));
      continue;
    }
    std::error_code ec;
    file.size = std::filesystem::file_size(file.path, ec);
    const auto bytes = readWholeFile(file.path);
    if (ec || !bytes) {
      file.state = FileState::unreadable;
      file.problem = file.name + " cannot be read";
      check.files.push_back(std::move(file));
      continue;
    }
    file.state = FileState::found;
    file.size = bytes->size();
    if (name == "zelr1.dat") check.date = std::filesystem::last_write_time(file.path, ec);
    const std::size_t length = recordLengthOf(name);
    if (length != 0 && bytes->size() % length != 0) {
      file.state = FileState::partial;
      file.problem = file.name + " is not whole records of " + std::to_string(length) + " bytes (" +
                     std::to_string(bytes->size()) + " bytes)";
    }
    countContents(name, *bytes, check, file);
    if (file.state == FileState::noRecord) file.problem = file.name + " holds no record";
    check.files.push_back(std::move(file));
  }
  return check;
}

}  // namespace tavo
