// Where the 84 keys of an image come from: a code set of the database, by its
// number, or a code file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <variant>

namespace tavo {

// A code set of zelr22.dat; code number 0 selects none (the build fails).
struct DatabaseCodeSet {
  std::int16_t codeNumber = 0;
  bool operator==(const DatabaseCodeSet&) const = default;
};

// A code file (*.zel): 9-byte key records, perhaps after a header.
struct CodeFile {
  std::filesystem::path codeFilePath;
  bool operator==(const CodeFile&) const = default;
};

using CodeSource = std::variant<DatabaseCodeSet, CodeFile>;

// A code number as zelr8.dat and tavo's CODE give it: 4000 stands for a code
// file, here none named (the build then fails); any other number is a code set
// of the database.
CodeSource codeSourceOfNumber(std::int16_t codeNumber);

// The code number the screens show and the image carries: a code file's is 4000.
std::int16_t codeNumberOf(const CodeSource& source);

}  // namespace tavo
